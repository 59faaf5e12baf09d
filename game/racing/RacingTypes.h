#pragma once

// Registers the racing layer's dump sections and script commands, and those of
// the layers below it first.
void RegisterRacingTypes();

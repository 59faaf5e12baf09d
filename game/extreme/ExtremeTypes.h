#pragma once

// Registers the extreme layer's dump sections and script commands, and those of
// the layers below it first.
void RegisterExtremeTypes();

#pragma once

// Registers the gameplay layer's dump sections and script commands, and those of
// the layers below it first.
void RegisterGameplayTypes();

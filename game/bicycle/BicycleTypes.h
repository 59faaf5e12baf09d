#pragma once

// Registers the bicycle's dump sections and script commands, and those of
// the layers below it first.
void RegisterBicycleTypes();

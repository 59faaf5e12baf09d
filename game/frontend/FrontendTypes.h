#pragma once

// Registers the frontend layer's dump sections and script commands, and those of
// the layers below it first.
void RegisterFrontendTypes();

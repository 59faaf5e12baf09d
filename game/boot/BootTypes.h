#pragma once

// Registers what the boot layer adds (nothing of its own yet), and the
// layers below it first.
void RegisterBootTypes();

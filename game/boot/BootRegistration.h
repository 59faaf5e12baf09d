#pragma once

// Registers what the boot layer adds (nothing of its own yet); called once at start-up, from the
// ordered list of every layer.
void RegisterBootSectionsAndWords();

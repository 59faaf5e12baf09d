#pragma once

// Registers the dump sections and script commands of every game layer, each
// once, from the bottom up (the dump's sections come in this order), then
// the one word a layer takes over from another.
void RegisterGameSectionsAndWords();

#pragma once

// Registers the racing layer's dump sections and script commands; called once at start-up, from the
// ordered list of every layer.
void RegisterRacingSectionsAndWords();

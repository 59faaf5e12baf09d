#pragma once

// Registers the bicycle's dump sections and script commands; called once at start-up, from the
// ordered list of every layer.
void RegisterBicycleSectionsAndWords();

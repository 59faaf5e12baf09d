#pragma once

// Registers the gameplay layer's dump sections and script commands; called once at start-up, from
// the ordered list of every layer.
void RegisterGameplaySectionsAndWords();

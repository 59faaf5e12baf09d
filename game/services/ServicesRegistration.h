#pragma once

// Registers the services' dump sections; called once at start-up, from the
// ordered list of every layer.
void RegisterServicesSectionsAndWords();

#pragma once

// Registers the extreme layer's dump sections and script commands; called once at start-up, from
// the ordered list of every layer.
void RegisterExtremeSectionsAndWords();

// Takes the script word "autopilot" over from the bicycle layer, which
// registered it first: called right after both, where the order is written.
void OverrideBicycleAutopilotWord();

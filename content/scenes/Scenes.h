#pragma once

#include <string>
#include <vector>

namespace content {

// The builders of the scenes that have no class of their own; each lives in
// the file named after its scene. content/ContentRegistration.cpp registers them.
void BuildDemoScene();
void BuildExtremeMode();
// The developer scene of the touch-steered cycle.
void BuildTouchCycle();
void BuildMyConsentScreen();
void BuildMyGamePlay();
void BuildMyLevelSelection();
void BuildMyMainMenu();
void BuildMyPlayerSelection();
void BuildMySplashScreen();
void BuildOffRoadLevels();
void BuildRacingGamplay();
void BuildServicesCheck();

// The script command "controls buttons|keys|sticks" of the bicycle test
// track: which input component drives the bicycle.
bool SelectControls(const std::vector<std::string>& args, std::string& error);

}  // namespace content

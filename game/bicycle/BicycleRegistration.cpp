// Everything the bicycle adds to the engine's registries, in one place: a new
// dump section or script command of this layer is one line here.
#include "game/bicycle/BicycleRegistration.h"

#include "engine/core/Automation.h"
#include "engine/core/Diagnostics.h"
#include "game/bicycle/BicycleAutomation.h"
#include "game/bicycle/BikeCameraAutomation.h"
#include "game/bicycle/RiderDiagnostics.h"

void RegisterBicycleSectionsAndWords() {
  engine::Diagnostics::AddSection("bike", &BikeSection);
  engine::Diagnostics::AddSection("camera", &CameraSection);
  engine::Diagnostics::AddSection("rider", &RiderSection);
  engine::Automation::AddCommand("autopilot", &AutopilotCommand);
  engine::Automation::AddCommand("roll", &RollCommand);
}

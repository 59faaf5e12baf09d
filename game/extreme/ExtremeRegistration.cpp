// Everything the extreme layer adds to the engine's registries, in one place: a
// new dump section or script command of this layer is one line here.
#include "game/extreme/ExtremeRegistration.h"

#include "engine/core/Automation.h"
#include "engine/core/Diagnostics.h"
#include "game/extreme/ExtremeDiagnostics.h"

void RegisterExtremeSectionsAndWords() {
  engine::Diagnostics::AddSection("extreme", &ExtremeSection);
}

void OverrideBicycleAutopilotWord() {
  // The extreme scene's rider has an autopilot of its own; outside that
  // scene the word goes on to the bicycle's.
  engine::Automation::AddCommand("autopilot", &ExtremeAutopilotCommand);
}

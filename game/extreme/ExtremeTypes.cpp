// Everything the extreme layer adds to the engine's registries, in one place: a
// new dump section or script command of this layer is one line here.
#include "game/extreme/ExtremeTypes.h"

#include "engine/core/Automation.h"
#include "engine/core/Diagnostics.h"
#include "game/extreme/ExtremeDiagnostics.h"
#include "game/gameplay/GameplayTypes.h"

void RegisterExtremeTypes() {
  RegisterGameplayTypes();
  engine::Diagnostics::AddSection("extreme", &ExtremeSection);
  // Replaces the bicycle's command, which it hands on to outside this scene.
  engine::Automation::AddCommand("autopilot", &ExtremeAutopilotCommand);
}

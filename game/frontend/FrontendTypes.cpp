// Everything the frontend layer adds to the engine's registries, in one place: a
// new dump section or script command of this layer is one line here.
#include "game/frontend/FrontendTypes.h"

#include "engine/core/Automation.h"
#include "engine/core/Diagnostics.h"
#include "game/frontend/FrontendDiagnostics.h"
#include "game/gameplay/GameplayTypes.h"

void RegisterFrontendTypes() {
  RegisterGameplayTypes();
  engine::Diagnostics::AddSection("menu", &MenuSection);
  engine::Automation::AddCommand("lowmemory", &LowMemoryCommand);
}

// Everything the session state adds to the engine's registries, in one place:
// a new dump section or script command of this layer is one line here.
#include "game/state/StateRegistration.h"

#include "engine/core/Diagnostics.h"
#include "game/state/StateDiagnostics.h"

void RegisterStateSectionsAndWords() {
  engine::Diagnostics::AddSection("game", &GameSection);
  engine::Diagnostics::AddSection("save", &SaveSection);
}

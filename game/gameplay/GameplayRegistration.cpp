// Everything the gameplay layer adds to the engine's registries, in one place: a
// new dump section or script command of this layer is one line here.
#include "game/gameplay/GameplayRegistration.h"

#include "game/gameplay/GameplayAutomation.h"
#include "game/gameplay/replay/ReplayAutomation.h"

void RegisterGameplaySectionsAndWords() {
  RegisterGameplayAutomation();
  RegisterReplayAutomation();
}

// Everything the gameplay layer adds to the engine's registries, in one place: a
// new dump section or script command of this layer is one line here.
#include "game/gameplay/GameplayTypes.h"

#include "game/bicycle/BicycleTypes.h"
#include "game/boot/BootTypes.h"
#include "game/gameplay/GameplayAutomation.h"
#include "game/gameplay/replay/ReplayAutomation.h"

void RegisterGameplayTypes() {
  RegisterBicycleTypes();
  RegisterBootTypes();
  RegisterGameplayAutomation();
  RegisterReplayAutomation();
}

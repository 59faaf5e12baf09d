// Everything the extreme layer adds to the engine's registries, in one place: a
// new dump section or script command of this layer is one line here.
#include "game/extreme/ExtremeTypes.h"

#include "game/gameplay/GameplayTypes.h"

void RegisterExtremeTypes() {
  RegisterGameplayTypes();
}

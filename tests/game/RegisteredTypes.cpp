// The dump sections and commands of every game layer, as the game has them:
// each layer once, from the bottom up, then the one word taken over.
#include "game/bicycle/BicycleTypes.h"
#include "game/boot/BootTypes.h"
#include "game/extreme/ExtremeTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/racing/RacingTypes.h"
#include "game/services/ServicesTypes.h"
#include "game/state/StateTypes.h"
#include "tests/support/TypesEnvironment.h"

namespace {

void RegisterGameTypes() {
  RegisterStateTypes();
  RegisterServicesTypes();
  RegisterBicycleTypes();
  RegisterBootTypes();
  RegisterGameplayTypes();
  RegisterRacingTypes();
  RegisterFrontendTypes();
  RegisterExtremeTypes();
  OverrideBicycleAutopilotWord();
}

const auto* const kTypes =
    testing::AddGlobalTestEnvironment(new spokes::test::TypesEnvironment(&RegisterGameTypes));

}  // namespace

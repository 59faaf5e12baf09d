// The dump sections and commands of every game layer, as the game has them:
// each layer once, from the bottom up, then the one word taken over.
#include "game/bicycle/BicycleRegistration.h"
#include "game/boot/BootRegistration.h"
#include "game/extreme/ExtremeRegistration.h"
#include "game/frontend/FrontendRegistration.h"
#include "game/gameplay/GameplayRegistration.h"
#include "game/racing/RacingRegistration.h"
#include "game/services/ServicesRegistration.h"
#include "game/state/StateRegistration.h"
#include "tests/support/TypesEnvironment.h"

namespace {

void RegisterGameTypes() {
  RegisterStateSectionsAndWords();
  RegisterServicesSectionsAndWords();
  RegisterBicycleSectionsAndWords();
  RegisterBootSectionsAndWords();
  RegisterGameplaySectionsAndWords();
  RegisterRacingSectionsAndWords();
  RegisterFrontendSectionsAndWords();
  RegisterExtremeSectionsAndWords();
  OverrideBicycleAutopilotWord();
}

const auto* const kTypes =
    testing::AddGlobalTestEnvironment(new spokes::test::TypesEnvironment(&RegisterGameTypes));

}  // namespace

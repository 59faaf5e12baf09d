// The dump sections and commands of every game layer, as the game has them.
#include "game/extreme/ExtremeTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/racing/RacingTypes.h"
#include "tests/support/TypesEnvironment.h"

namespace {

void RegisterGameTypes() {
  RegisterRacingTypes();
  RegisterExtremeTypes();
  RegisterFrontendTypes();
}

const auto* const kTypes =
    testing::AddGlobalTestEnvironment(new spokes::test::TypesEnvironment(&RegisterGameTypes));

}  // namespace

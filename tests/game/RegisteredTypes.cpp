// The dump sections and commands of every game layer, as the game has them.
#include "game/registration/GameRegistration.h"
#include "tests/support/TypesEnvironment.h"

namespace {

const auto* const kTypes = testing::AddGlobalTestEnvironment(
    new spokes::test::TypesEnvironment(&RegisterGameSectionsAndWords));

}  // namespace

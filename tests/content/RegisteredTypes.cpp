// Every scene, section and command of the game, as both executables have them.
#include "content/ContentRegistration.h"
#include "tests/support/TypesEnvironment.h"

namespace {

const auto* const kTypes = testing::AddGlobalTestEnvironment(
    new spokes::test::TypesEnvironment(&content::RegisterScenesSectionsAndWords));

}  // namespace

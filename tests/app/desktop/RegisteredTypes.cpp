// Every scene, section and command of the game, as both executables have them.
#include "content/ContentTypes.h"
#include "tests/support/TypesEnvironment.h"

namespace {

const auto* const kTypes = testing::AddGlobalTestEnvironment(
    new spokes::test::TypesEnvironment(&content::RegisterContentTypes));

}  // namespace

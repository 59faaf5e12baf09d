// Everything the racing layer adds to the engine's registries, in one place: a
// new dump section or script command of this layer is one line here.
#include "game/racing/RacingRegistration.h"

#include "engine/core/Diagnostics.h"
#include "game/racing/kit/RaceDiagnostics.h"

void RegisterRacingSectionsAndWords() {
  engine::Diagnostics::AddSection("race", &RaceSection);
}

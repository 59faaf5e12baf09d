// Everything the boot layer adds to the engine's registries, in one place: a
// new dump section or script command of this layer is one line here.
#include "game/boot/BootRegistration.h"

void RegisterBootSectionsAndWords() {
  // Nothing of its own yet.
}

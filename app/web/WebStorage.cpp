#include "app/web/WebStorage.h"

#include "engine/platform/KeyValueStore.h"

// In library_spokes.js.
extern "C" void spokes_saved();

namespace web {

void KeepSavesInBrowser() {
  engine::KeyValueStore::SetCommittedListener([] { spokes_saved(); });
}

}  // namespace web

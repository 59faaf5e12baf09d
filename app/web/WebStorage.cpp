/*
 * Forwards two events, a committed save and the end of a run, to functions the page's JavaScript
 * supplies.
 */
#include "app/web/WebStorage.h"

#include "engine/platform/KeyValueStore.h"

// In library_spokes.js.
extern "C" void spokes_saved();
extern "C" void spokes_script_finished(int code);

namespace web {

void KeepSavesInBrowser() {
  engine::KeyValueStore::SetCommittedListener([] { spokes_saved(); });
}

void Ended(int code) {
  spokes_script_finished(code);
}

}  // namespace web

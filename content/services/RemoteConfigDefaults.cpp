// Points the remote-configuration stand-in at the packaged defaults, the
// document it serves when no other configuration is given.
#include "game/services/remote_config/sdk/RemoteConfigService.h"

namespace content {
namespace {

const bool registered = [] {
  sdk::RemoteConfigService::SetDefaultsFile(SPOKES_CONTENT_DIR "/data/remote_config_defaults.json");
  return true;
}();

}  // namespace
}  // namespace content

#include "content/services/RemoteConfigDefaults.h"

#include "game/services/remote_config/sdk/RemoteConfigService.h"

namespace content {

void UseRemoteConfigDefaults() {
  sdk::RemoteConfigService::SetDefaultsFile(SPOKES_CONTENT_DIR "/data/remote_config_defaults.json");
}

}  // namespace content

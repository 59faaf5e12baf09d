/*
 * Joins the content folder with the defaults file's relative path and hands the result to the
 * service.
 */
#include "content/services/RemoteConfigDefaults.h"

#include "content/data/ContentFolder.h"
#include "game/services/remote_config/sdk/RemoteConfigService.h"

namespace content {

void UseRemoteConfigDefaults() {
  sdk::RemoteConfigService::SetDefaultsFile(ContentFolder() + "/data/remote_config_defaults.json");
}

}  // namespace content

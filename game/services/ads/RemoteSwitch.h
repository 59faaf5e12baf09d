#pragma once

#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/remote_config/RemoteConfigManager.h"

// How the ad components read the remote switches: a switch read while the
// remote configuration is absent reads as off, so the step it guards does
// nothing.
namespace ads_switch {

inline RemoteConfigManager* Remote() {
  return RemoteConfigManager::Instance();
}
inline bool On(AD_Placeholders key) {
  RemoteConfigManager* rc = Remote();
  return rc && rc->GetRemoteConfigBoolValue(key);
}
// The kill switch is off and there is a configuration to say so.
inline bool AdsAllowed() {
  return Remote() && !On(AD_Placeholders::HideAllAds);
}
inline bool Online() {
  return Tovra_AdsManager::IsInternetAvailable();
}

}  // namespace ads_switch

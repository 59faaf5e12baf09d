#include "game/services/ads/Tovra_AdsManager.h"

// No ad network is wired in yet, so there is nothing to take down.
void Tovra_AdsManager::RemoveAdvertisements() {}

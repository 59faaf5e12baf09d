/*
 * Gathers the state of the whole ad system into one ordered JSON object. It starts from the
 * facade's own dump and adds the configuration, both managers, the overlays on screen and the
 * recent requests and revenue reports.
 */
#include "game/services/ads/AdsDump.h"

#include "engine/core/Find.h"
#include "game/services/ads/AdmobAdsManager.h"
#include "game/services/ads/AdsConfigManager.h"
#include "game/services/ads/MaxMediationManager.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/ads/sdk/AdOverlay.h"
#include "game/services/ads/sdk/AdSimSettings.h"
#include "game/services/ads/sdk/AttributionService.h"
#include "game/services/ads/sdk/LocalAdNetwork.h"
#include "game/services/ads/sdk/MaxSdk.h"
#include "game/services/ads/sdk/MobileAds.h"

// Key order follows the order of insertion, so moving a block here changes the output.
nlohmann::ordered_json AdsDump() {
  using json = nlohmann::ordered_json;
  json j = Tovra_AdsManager::Dump();
  // With no engine there are no components to look up, so the later keys are absent rather than
  // null.
  if (!engine::Engine::HasCurrent()) return j;
  // The lookup behind Instance can register a component it finds and keep it across scene loads,
  // so asking for a dump may have that side effect. A manager that is not found is written as
  // null.
  AdsConfigManager* config = AdsConfigManager::Instance();
  j["config"] = config ? config->Dump() : json(nullptr);
  AdmobAdsManager* admob = AdmobAdsManager::Instance();
  j["admob"] = admob ? admob->Dump() : json(nullptr);
  MaxMediationManager* max = MaxMediationManager::Instance();
  j["max"] = max ? max->Dump() : json(nullptr);
  json onScreen = json::array();
  for (sdk::AdOverlay* o : engine::FindObjectsOfType<sdk::AdOverlay>())
    onScreen.push_back(o->gameObject()->name);
  j["onScreen"] = std::move(onScreen);
  j["mediationDebugger"] = sdk::max::MaxSdk::mediationDebuggerShown();
  j["settings"] = sdk::AdSimSettings::Source();
  json requests = json::array();
  // Renames some fields on the way out: kind becomes "format" and time becomes "t".
  for (const sdk::LocalAdNetwork::Record& r : sdk::LocalAdNetwork::Recent())
    requests.push_back({{"t", r.time},
                        {"network", r.network},
                        {"format", r.kind},
                        {"unit", r.unit},
                        {"outcome", r.outcome}});
  j["requests"] = std::move(requests);
  json revenue = json::array();
  for (const sdk::AdRevenue& r : sdk::AttributionService::Recent())
    revenue.push_back(r.ToJson());
  j["revenue"] = std::move(revenue);
  return j;
}

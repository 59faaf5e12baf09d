// The runner's dump sections of the ad, remote-configuration and analytics
// services: what was sent, what the switches say, what the facade did.
#include "game/services/ServicesDump.h"

#include "engine/core/Diagnostics.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/analytics/FirebaseAnalytics.h"
#include "game/services/analytics/sdk/AnalyticsService.h"
#include "game/services/remote_config/RemoteConfigManager.h"

namespace {

using json = nlohmann::ordered_json;

}  // namespace

// Everything here is read through static members, so the section needs no service object to exist.
// Events keep the order in which Recent() gives them.
json AnalyticsSection() {
  json j;
  j["isReady"] = FirebaseAnalytics::isReady;
  j["resolutionFailed"] = FirebaseAnalytics::resolutionFailed;
  j["store"] = sdk::AnalyticsService::StorePath();
  json events = json::array();
  for (const sdk::AnalyticsRecord& r : sdk::AnalyticsService::Recent())
    events.push_back(r.ToJson());
  j["events"] = std::move(events);
  return j;
}

// With no manager, present and isInitialized are both false and values is an empty object, so the
// same three keys appear in every dump. The null test comes first in each use of rc.
json RemoteSection() {
  json j;
  RemoteConfigManager* rc = RemoteConfigManager::Instance();
  j["present"] = rc != nullptr;
  j["isInitialized"] = rc && rc->isInitialized;
  json values = json::object();
  if (rc) {
    for (const RemoteConfigVariable& v : rc->remoteConfigVariables) {
      std::string key(ToString(v.placeholderName));
      if (values.contains(key)) continue;  // readers see the first entry only
      // The variable's type decides which field is read, so a switch is dumped as a JSON boolean,
      // number or string to match. A type without a case here would leave its key out.
      switch (v.variableType) {
        case RemoteConfigVariableType::BoolType:
          values[key] = v.boolValue;
          break;
        case RemoteConfigVariableType::IntegerType:
          values[key] = v.integerValue;
          break;
        case RemoteConfigVariableType::FloatType:
          values[key] = v.floatValue;
          break;
        case RemoteConfigVariableType::StringType:
          values[key] = v.stringValue;
          break;
      }
    }
  }
  j["values"] = std::move(values);
  return j;
}

#pragma once

#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace sdk {

// One ad-revenue report as the attribution SDK takes it.
struct AdRevenue {
  std::string source;  // "admob_sdk", "applovin_max_sdk"
  double revenue = 0;
  std::string currency;
  std::string adRevenueNetwork;
  std::string adRevenueUnit;
  std::string adRevenuePlacement;
  nlohmann::ordered_json ToJson() const;
};

// Local stand-in for the attribution SDK's ad-revenue reports. Nothing
// leaves the machine: each report is appended as one JSON line to
// ad_revenue.jsonl in the data folder and kept for the runner's dump.
class AttributionService : public engine::EngineSystem {
 public:
  static constexpr const char* kFileName = "ad_revenue.jsonl";

  static void TrackAdRevenue(const AdRevenue& record);
  static std::vector<AdRevenue> Recent();
  static std::string StorePath();

 private:
  std::deque<AdRevenue> recent_;
  bool warnedWrite_ = false;
};

}  // namespace sdk

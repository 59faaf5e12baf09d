/*
 * Records ad revenue reports locally, appending each to a file and keeping the latest in memory.
 * The two stores are independent, so a missing folder or failed write still leaves a report
 * available through Recent.
 */
#include "game/services/ads/sdk/AttributionService.h"

#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace sdk {

namespace {
constexpr std::size_t kRecentKept = 50;
}

nlohmann::ordered_json AdRevenue::ToJson() const {
  nlohmann::ordered_json j;
  j["source"] = source;
  j["revenue"] = revenue;
  j["currency"] = currency;
  // Optional fields are left out when empty; the first three are written regardless.
  if (!adRevenueNetwork.empty()) j["adRevenueNetwork"] = adRevenueNetwork;
  if (!adRevenueUnit.empty()) j["adRevenueUnit"] = adRevenueUnit;
  if (!adRevenuePlacement.empty()) j["adRevenuePlacement"] = adRevenuePlacement;
  return j;
}

std::string AttributionService::StorePath() {
  const std::string& folder = engine::Application::persistentDataPath();
  if (folder.empty()) return {};
  return (std::filesystem::path(folder) / kFileName).string();
}

void AttributionService::TrackAdRevenue(const AdRevenue& record) {
  auto& s = engine::Engine::Current().GetSystem<AttributionService>();
  if (std::string path = StorePath(); !path.empty()) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default would
    // throw.
    out << record.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << '\n';
    out.flush();
    // Warns once, not for every report.
    if (!out && !s.warnedWrite_) {
      s.warnedWrite_ = true;
      engine::Log::Warning("Attribution: cannot append to " + path +
                           "; reports kept in memory only");
    }
  }
  s.recent_.push_back(record);
  while (s.recent_.size() > kRecentKept)
    s.recent_.pop_front();
}

std::vector<AdRevenue> AttributionService::Recent() {
  if (!engine::Engine::HasCurrent()) return {};
  // Looks the system up without creating it, so asking before any report gives an empty list.
  auto* s = engine::Engine::Current().FindSystem<AttributionService>();
  if (!s) return {};
  return {s->recent_.begin(), s->recent_.end()};
}

}  // namespace sdk

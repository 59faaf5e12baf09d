#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace sdk {

// Answer of the dependency check, as the analytics SDK reports it.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther
};
const char* ToString(DependencyStatus status);

// One event parameter: a string or a number.
struct Parameter {
  std::string name;
  nlohmann::ordered_json value;
  Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
};

// One logged event as it was stored.
struct AnalyticsRecord {
  std::string time;  // UTC, ISO 8601 with milliseconds
  std::string name;
  nlohmann::ordered_json parameters;  // name -> value, in the order sent
  nlohmann::ordered_json ToJson() const;
};

// Local stand-in for the analytics SDK. Nothing leaves the machine: every
// event is appended as one JSON line to analytics_events.jsonl in the data
// folder, so a developer can read what the game sent with standard tools.
// The dependency check answers on the main thread a moment later, as the
// real one does; its answer can be chosen for tests.
class AnalyticsService : public engine::EngineSystem {
 public:
  static constexpr const char* kFileName = "analytics_events.jsonl";

  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  static void SetAnalyticsCollectionEnabled(bool enabled);
  static void LogEvent(const std::string& name, const std::string& parameterName,
                       const std::string& parameterValue);
  static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
  static void SetUserProperty(const std::string& name, const std::string& property);

  // -- the stand-in's own controls --
  // What the next checks answer, after how many real seconds, and whether
  // starting one fails outright.
  static void SetDependencyAnswer(DependencyStatus status, double delaySeconds = 1.0);
  static void SetCheckThrows(bool throws);
  // Where events go: the data folder's file, empty for memory only.
  static std::string StorePath();
  // The latest events of this run, oldest first.
  static std::vector<AnalyticsRecord> Recent();
  static nlohmann::ordered_json UserProperties();
  static bool collectionEnabled();

  void Update() override;

 private:
  struct PendingCheck {
    double due = 0;
    DependencyStatus status = DependencyStatus::Available;
    std::function<void(DependencyStatus)> done;
  };
  static AnalyticsService& Get();
  void Store(AnalyticsRecord record);

  bool collectionEnabled_ = false;
  std::vector<PendingCheck> pending_;
  std::deque<AnalyticsRecord> recent_;
  nlohmann::ordered_json userProperties_ = nlohmann::ordered_json::object();
  bool warnedWrite_ = false;
};

}  // namespace sdk

/*
 * Plays the analytics SDK locally: it answers dependency checks after a delay and writes events to
 * a file and a short in-memory history. A check is queued with its due time and answered from
 * Update, while an event passes the collection switch, becomes a record and goes to Store.
 * Collection starts off, so events count only after SetAnalyticsCollectionEnabled(true). The
 * queue, history and user properties belong to the engine's service object, but the chosen check
 * behaviour is kept outside it.
 */
#include "game/services/analytics/sdk/AnalyticsService.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace sdk {

namespace {

constexpr std::size_t kRecentKept = 100;

// Lives in a function-local static rather than in the service, so it can be set before an engine
// exists and is not tied to one engine's life.
struct Settings {
  DependencyStatus answer = DependencyStatus::Available;
  double delay = 1.0;
  bool throws = false;
};

Settings& Config() {
  static Settings s;
  return s;
}

std::string UtcNow() {
  using namespace std::chrono;
  // Seconds and milliseconds both come from this one reading, so they describe the same instant.
  // At 5042 ms since the epoch, secs is 5 and ms is 42, printed as 05.042Z.
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[64];
  // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

}  // namespace

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "UnavailableOther";
}

nlohmann::ordered_json AnalyticsRecord::ToJson() const {
  nlohmann::ordered_json j;
  j["time"] = time;
  j["name"] = name;
  j["parameters"] = parameters;
  return j;
}

AnalyticsService& AnalyticsService::Get() {
  return engine::Engine::Current().GetSystem<AnalyticsService>();
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // Thrown before anything is queued, so a failed start never calls done.
  if (Config().throws) throw std::runtime_error("analytics dependency check could not start");
  AnalyticsService& s = Get();
  // The answer and due time are fixed here: a check made at 12.0 s with a delay of 1.0 is due at
  // 13.0 s, and a later SetDependencyAnswer affects only later checks.
  s.pending_.push_back(
      {engine::Engine::Current().realTime() + Config().delay, Config().answer, std::move(done)});
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
  Get().collectionEnabled_ = enabled;
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue) {
  LogEvent(name, std::vector<Parameter>{Parameter(parameterName, parameterValue)});
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  AnalyticsService& s = Get();
  // The real SDK silently discards events while collection is off.
  if (!s.collectionEnabled_) return;
  AnalyticsRecord r;
  r.time = UtcNow();
  r.name = name;
  // Starting from an object makes an event without parameters store {} instead of null. If a name
  // occurs twice, the later value replaces the earlier one.
  r.parameters = nlohmann::ordered_json::object();
  for (const Parameter& p : parameters)
    r.parameters[p.name] = p.value;
  s.Store(std::move(r));
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& property) {
  // Kept in memory only, and accepted even while collection is off.
  Get().userProperties_[name] = property;
}

void AnalyticsService::SetDependencyAnswer(DependencyStatus status, double delaySeconds) {
  Config().answer = status;
  Config().delay = delaySeconds;
}

void AnalyticsService::SetCheckThrows(bool throws) {
  Config().throws = throws;
}

std::string AnalyticsService::StorePath() {
  const std::string& folder = engine::Application::persistentDataPath();
  if (folder.empty()) return {};
  return (std::filesystem::path(folder) / kFileName).string();
}

std::vector<AnalyticsRecord> AnalyticsService::Recent() {
  // Reads through FindSystem rather than Get, so asking for the history without an engine or
  // service gives an empty list.
  if (!engine::Engine::HasCurrent()) return {};
  auto* s = engine::Engine::Current().FindSystem<AnalyticsService>();
  if (!s) return {};
  return {s->recent_.begin(), s->recent_.end()};
}

nlohmann::ordered_json AnalyticsService::UserProperties() {
  return Get().userProperties_;
}

bool AnalyticsService::collectionEnabled() {
  return Get().collectionEnabled_;
}

void AnalyticsService::Update() {
  double now = engine::Engine::Current().realTime();
  // Answers may start further checks; take the due ones out first.
  std::vector<PendingCheck> due;
  // erase returns the next element, so the iterator is advanced by hand only when nothing was
  // removed. Due checks keep the order in which they were requested.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // A check started inside one of these callbacks lands in pending_ and is answered by a later
  // Update, even with a delay of zero.
  for (PendingCheck& p : due)
    if (p.done) p.done(p.status);
}

void AnalyticsService::Store(AnalyticsRecord record) {
  std::string path = StorePath();
  if (!path.empty()) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // An indent of -1 keeps each record on one line, which the file format relies on. The replace
    // handler substitutes invalid UTF-8, where the default would throw.
    out << record.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << '\n';
    out.flush();
    // Tested after the flush so that both a failed open and a failed write show up. The flag
    // limits the warning to one per service object.
    if (!out && !warnedWrite_) {
      warnedWrite_ = true;
      engine::Log::Warning("Analytics: cannot append to " + path + "; events kept in memory only");
    }
  }
  // The move must follow the dump above, which still needs the record's contents. The 101st record
  // then pushes out the first.
  recent_.push_back(std::move(record));
  while (recent_.size() > kRecentKept)
    recent_.pop_front();
}

}  // namespace sdk

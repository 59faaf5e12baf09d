/*
 * Plays the ad networks' server side: it answers load requests after a delay with a made-up
 * creative or an error. Load picks the delay from the settings and queues the answer through
 * After; Update runs it once its time has come, so answers depend on the frame loop and arrive in
 * real time. Outcomes are noted in a short history that Recent hands out.
 */
#include "game/services/ads/sdk/LocalAdNetwork.h"

#include <algorithm>
#include <array>

#include "engine/platform/Application.h"
#include "engine/platform/LaunchOptions.h"

namespace sdk {

namespace {

constexpr std::size_t kRecentKept = 40;

bool Online() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

struct Advertiser {
  const char* name;
  const char* tagline;
  engine::Color colour;
};

// Made-up titles the local networks advertise.
constexpr std::array<Advertiser, 6> kAdvertisers = {{
    {"Harbour Tiles", "Match the tides. Free to play.", engine::Color::FromBytes(0, 121, 107)},
    {"Comet Courier", "Deliver across the galaxy!", engine::Color::FromBytes(69, 39, 160)},
    {"Lantern Farm", "Grow a village by lamplight", engine::Color::FromBytes(230, 81, 0)},
    {"Orbit Chef", "Cook in zero gravity", engine::Color::FromBytes(173, 20, 87)},
    {"Pebble Golf", "One putt. One thumb.", engine::Color::FromBytes(46, 125, 50)},
    {"Snow Sprint", "Downhill at full speed", engine::Color::FromBytes(21, 101, 192)},
}};

// The networks a mediated fill may come from, as MAX reports them.
constexpr std::array<const char*, 3> kMediated = {"AppLovin", "Google AdMob", "Unity Ads"};

}  // namespace

// The fill draws are a stream of their own, so ads never shift the game's dice.
LocalAdNetwork::LocalAdNetwork()
    : random_(engine::LaunchOptions::Current().seed.value_or(20240601u)) {}

LocalAdNetwork& LocalAdNetwork::Get() {
  return engine::Engine::Current().GetSystem<LocalAdNetwork>();
}

void LocalAdNetwork::After(double seconds, std::function<void()> fn) {
  LocalAdNetwork& s = Get();
  s.timers_.push_back({engine::Engine::Current().realTime() + seconds, std::move(fn)});
}

void LocalAdNetwork::Load(const std::string& network, AdKind kind, const std::string& unit,
                          Answer answer) {
  // Taken at request time, so changing the settings later doesn't affect a load already waiting.
  const AdUnitBehaviour b = AdSimSettings::For(network, kind);
  Record record{engine::Engine::Current().realTime(), network, ToString(kind), unit, ""};
  // Offline, a request fails at once, as the real SDKs do without a route.
  const bool timesOut = b.loadSeconds > b.timeoutSeconds;
  // With loadSeconds 12 and timeoutSeconds 10 the load fails after 10 s; with 0.5 and 10 it
  // answers after 0.5 s. The connection is checked again when the timer fires, and that second
  // check decides the outcome.
  const double wait = !Online() ? 0.1 : timesOut ? b.timeoutSeconds : b.loadSeconds;
  After(wait, [network, kind, unit, b, timesOut, answer = std::move(answer), record]() mutable {
    LocalAdNetwork& net = Get();
    LoadAnswer a;
    if (!Online()) {
      a.errorCode = kNetworkError;
      a.error = "Network error: no connection";
    } else if (timesOut) {
      a.errorCode = kTimeout;
      a.error = "Request timed out";
    } else if (b.fillRate < 1 &&
               std::uniform_real_distribution<double>(0, 1)(net.random_) >= b.fillRate) {
      // A draw at or above the rate is a miss: at 0.3, a draw of 0.45 fails and 0.2 fills. A rate
      // of 1 takes no draw from random_.
      a.errorCode = kNoFill;
      a.error = "No fill";
    } else {
      a.filled = true;
      a.creative = net.MakeCreative(network, kind, b.revenue);
    }
    record.outcome = a.filled ? "filled" : a.error;
    net.Note(record);
    if (answer) answer(a);
  });
}

bool LocalAdNetwork::DisplayFails(const std::string& network, AdKind kind) {
  return AdSimSettings::For(network, kind).displayFails;
}

AdCreative LocalAdNetwork::MakeCreative(const std::string& network, AdKind kind, double revenue) {
  const Advertiser& a = kAdvertisers[random_() % kAdvertisers.size()];
  AdCreative c;
  c.network = network;
  c.source = network == "max" ? kMediated[random_() % kMediated.size()] : "Google AdMob";
  // The running count makes the id unique within the run; the seventh fill could be
  // "max-interstitial-7".
  c.creativeId = network + "-" + ToString(kind) + "-" + std::to_string(++fills_);
  c.advertiser = a.name;
  c.tagline = a.tagline;
  c.colour = a.colour;
  c.revenue = revenue;
  return c;
}

void LocalAdNetwork::Note(Record record) {
  recent_.push_back(std::move(record));
  // Drops the oldest entry once a 41st arrives.
  if (recent_.size() > kRecentKept) recent_.erase(recent_.begin());
}

std::vector<LocalAdNetwork::Record> LocalAdNetwork::Recent() {
  if (!engine::Engine::HasCurrent()) return {};
  auto* s = engine::Engine::Current().FindSystem<LocalAdNetwork>();
  return s ? s->recent_ : std::vector<Record>{};
}

void LocalAdNetwork::Update() {
  const double now = engine::Engine::Current().realTime();
  // A callback may set further timers; take the due ones out first.
  std::vector<Timer> due;
  // Timers still to come stay in front and the due ones gather at the end. At now = 10, dues of
  // 9.5, 12 and 10 leave 12 waiting and run 9.5, then 10.
  auto split = std::stable_partition(timers_.begin(), timers_.end(),
                                     [now](const Timer& t) { return t.due > now; });
  std::move(split, timers_.end(), std::back_inserter(due));
  timers_.erase(split, timers_.end());
  // The stable sort runs timers with equal due times in the order they were set. A timer added by
  // a callback waits for a later Update, even with no delay.
  std::stable_sort(due.begin(), due.end(),
                   [](const Timer& a, const Timer& b) { return a.due < b.due; });
  for (Timer& t : due)
    if (t.fn) t.fn();
}

}  // namespace sdk

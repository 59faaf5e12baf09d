#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/services/ads/sdk/AdOverlay.h"
#include "game/services/ads/sdk/AdSimSettings.h"

namespace sdk {

// What a load comes back with: an ad, or the reason there is none.
struct LoadAnswer {
  bool filled = false;
  AdCreative creative;
  int errorCode = 0;
  std::string error;
};

// The ad server both network stand-ins talk to. Nothing leaves the machine:
// a load answers after the configured latency, in real seconds, filled or not
// as the settings say (AdSimSettings), with a creative made up here. A load
// that finds the device offline, or that outlives its timeout, fails the way
// a real request would.
class LocalAdNetwork : public engine::EngineSystem {
 public:
  // Error codes the answers carry.
  static constexpr int kNoFill = 3;
  static constexpr int kNetworkError = 2;
  static constexpr int kTimeout = -1001;

  LocalAdNetwork();

  using Answer = std::function<void(const LoadAnswer&)>;
  // Asks for one ad; `answer` runs on a later frame.
  static void Load(const std::string& network, AdKind kind, const std::string& unit, Answer answer);
  // Runs `fn` after `seconds` of real time (SDK notifications come late).
  static void After(double seconds, std::function<void()> fn);
  // A full-screen show either plays or reports a display failure.
  static bool DisplayFails(const std::string& network, AdKind kind);

  // What was asked and answered lately, for the runner's dump.
  struct Record {
    double time = 0;
    std::string network;
    std::string kind;
    std::string unit;
    std::string outcome;  // "filled", or the error
  };
  static std::vector<Record> Recent();

  void Update() override;

 private:
  struct Timer {
    double due = 0;
    std::function<void()> fn;
  };
  static LocalAdNetwork& Get();
  AdCreative MakeCreative(const std::string& network, AdKind kind, double revenue);
  void Note(Record record);

  std::vector<Timer> timers_;
  std::vector<Record> recent_;
  std::mt19937 random_;
  uint64_t fills_ = 0;
};

}  // namespace sdk

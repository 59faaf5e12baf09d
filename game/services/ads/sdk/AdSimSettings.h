#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

// The ad formats the local networks serve.
enum class AdKind { Banner, MRec, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* ToString(AdKind kind);

// How one network answers for one format.
struct AdUnitBehaviour {
  double fillRate = 1.0;       // share of loads that come back with an ad, 0..1
  double loadSeconds = 0.5;    // real seconds until a load answers
  double timeoutSeconds = 10;  // a load slower than this fails as a timeout
  bool displayFails = false;   // a show reports a display failure instead
  double revenue = 0;          // USD paid per impression
};

// How the full-screen ads play.
struct AdPlayTimes {
  double interstitialCloseAfter = 3;  // seconds before the close button shows
  double rewardedSeconds = 5;         // length of a rewarded video
  double appOpenCloseAfter = 1;
};

// Settings of the local ad networks, so a developer or a test can make loads
// fail, time out or succeed. Read from `--ads FILE`, else ads.json in the
// data folder, else the defaults (every load fills after half a second).
// The file is one JSON object; top-level values hold for both networks, a
// "banner", "mrec", "interstitial", "rewarded", "rewardedInterstitial" or
// "appOpen" object for one format of both, "admob" and "max" objects for
// one network, and their format objects for one format of one network:
//   {"loadSeconds": 0.5, "max": {"interstitial": {"fillRate": 0}}}
// A bad value is logged with its file and field and the default kept.
class AdSimSettings {
 public:
  static constexpr const char* kDataFileName = "ads.json";

  static AdUnitBehaviour For(const std::string& network, AdKind kind);
  static const AdPlayTimes& Times();
  // Where the settings came from: a path, or empty for the defaults.
  static const std::string& Source();

  // Reads the settings again; they are otherwise read once, on first use.
  static void Reload();
  // Settings from a document instead of a file, for tests; a null document
  // goes back to reading files.
  static void SetForTests(nlohmann::json document);
  // The settings under which no full-screen ad ever fills, for rides that
  // must run unattended: a crash then takes the free revive at once.
  static nlohmann::json NoFullScreenFill();
  // Changes one value for the rest of the run, by its dotted path
  // ("max.interstitial.fillRate"); false with `error` set when the path or
  // the value does not fit.
  static bool Set(const std::string& path, const std::string& value, std::string& error);
};

}  // namespace sdk

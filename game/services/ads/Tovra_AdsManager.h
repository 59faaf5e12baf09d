#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/remote_config/AD_Placeholders.h"

// The one door to ads for every screen. Each call decides afresh whether an
// ad may show (online, no remove-ads, the remote switches) and which network
// manager serves it; nothing is cached, so a later fetch counts at once.
class Tovra_AdsManager {
 public:
  Tovra_AdsManager() = delete;

  // Set by the pause menus' resume: the next interstitial's close restores
  // the standard banner rather than the adaptive one.
  static inline bool forceStopAdaptive = false;
  // Set by each interstitial shown: its placement was a pause, failure or
  // completion, where the adaptive banner follows.
  static inline bool ShowAdaptiveAfterInter = false;

  static bool IsInternetAvailable();
  static bool IsRemoveAds();

  static void ShowBanner();
  static void HideBanner();
  static void ShowAdaptiveBanner();
  static void HideAdaptiveBanner();
  static void ShowInterstitial(AD_Placeholders sequenceID);
  static bool IsVideoAvailable();
  static void ShowRewardedVideo(std::function<void()> rewardedFuction,
                                std::function<void()> OnClaimBtn = {});
  static bool IsRewardedInterstitialAvailable();
  static void ShowRewardedInterstitial(std::function<void()> rewardedFuction,
                                       std::function<void()> SkipFunction);
  static bool IsAppOpenReady();
  static void ShowAppOpen();
  // Any network's full-screen ad covers the screen: a ride waits under it.
  static bool IsFullScreenAdShowing();
  static void RemoveAdvertisements();
  static void CheckNetworkConnection();

  // What the facade did lately, oldest first: each call with "forwarded" and
  // the manager operation, or "refused" and why. For the runner's dump.
  struct CallRecord {
    std::string call;
    std::string outcome;
    std::string detail;
  };
  static std::vector<CallRecord> RecentCalls();
  static nlohmann::ordered_json Dump();

  // Clears the flags and the call record, for tests.
  static void ResetForTests();
};

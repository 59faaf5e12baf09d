#pragma once

#include <string>

#include "engine/core/Event.h"

// Local stand-in for the AppLovin MAX SDK: the static calls and the
// per-format notifications the mediation manager uses, served by the local
// ad network and drawn in the game's window. Notifications arrive on the
// main thread, on a later frame, as the real SDK delivers them.
namespace sdk::max {

enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};
// The MRec's positions share the banner's.
using AdViewPosition = BannerPosition;
const char* ToString(BannerPosition position);

struct AdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;
  std::string NetworkName;
  std::string NetworkPlacement;
  std::string Placement;
  std::string CreativeIdentifier;
  double Revenue = 0;  // USD
  std::string RevenuePrecision = "estimated";
};

struct ErrorInfo {
  int Code = 0;
  std::string Message;
};

struct Reward {
  std::string Label = "reward";
  int Amount = 1;
};

struct SdkConfiguration {
  bool IsSuccessfullyInitialized = true;
};

// The notifications of one format; each one names the unit it is about.
struct AdEvents {
  engine::Event<std::string, AdInfo> OnAdLoadedEvent;
  engine::Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
  engine::Event<std::string, AdInfo> OnAdDisplayedEvent;
  engine::Event<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
  engine::Event<std::string, AdInfo> OnAdClickedEvent;
  engine::Event<std::string, AdInfo> OnAdRevenuePaidEvent;
  engine::Event<std::string, AdInfo> OnAdHiddenEvent;
  engine::Event<std::string, AdInfo> OnAdExpandedEvent;
  engine::Event<std::string, AdInfo> OnAdCollapsedEvent;
  engine::Event<std::string, Reward, AdInfo> OnAdReceivedRewardEvent;
};

class MaxSdkCallbacks {
 public:
  static engine::Event<SdkConfiguration>& OnSdkInitializedEvent();
  static AdEvents& Banner();
  static AdEvents& MRec();
  static AdEvents& Interstitial();
  static AdEvents& Rewarded();
  static AdEvents& AppOpen();
};

class MaxSdk {
 public:
  static void SetSdkKey(const std::string& sdkKey);
  static void InitializeSdk();
  static bool IsInitialized();
  static void ShowMediationDebugger();
  static bool mediationDebuggerShown();

  static void CreateBanner(const std::string& adUnitId, BannerPosition position);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);

  static void CreateMRec(const std::string& adUnitId, AdViewPosition position);
  static void LoadMRec(const std::string& adUnitId);
  static void ShowMRec(const std::string& adUnitId);
  static void HideMRec(const std::string& adUnitId);

  static void LoadInterstitial(const std::string& adUnitId);
  static bool IsInterstitialReady(const std::string& adUnitId);
  static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                               const std::string& customData = {});

  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                             const std::string& customData = {});

  static void LoadAppOpenAd(const std::string& adUnitId);
  static bool IsAppOpenAdReady(const std::string& adUnitId);
  static void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = {},
                            const std::string& customData = {});

  // The last ad a unit loaded or showed; empty fields when none.
  static AdInfo GetAdInfo(const std::string& adUnitId);
};

}  // namespace sdk::max

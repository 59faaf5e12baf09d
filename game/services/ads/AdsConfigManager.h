#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/ads/AdsConfigInterface.h"
#include "game/services/ads/AdsType.h"
#include "game/services/ads/sdk/MobileAds.h"

class AdmobAdsManager;
class MaxMediationManager;

// The ad settings of the build: test or live units, the formats in use, the
// unit identifiers of both networks and where the banners sit. Copies them
// into both managers when created, shows an app-open ad shortly after start
// and on every return to the foreground, and keeps the blocking no-internet
// panel up while a gameplay scene finds the device offline.
class AdsConfigManager : public AdsConfigInterface {
 public:
  AdsType adType = AdsType::TestAds;
  std::string AdmobTestAppId = "ca-app-pub-3940256099942544~3347511713";
  std::string MaxSDKId;
  std::string AdmobAppId;
  bool useAppOpenAd = false;
  bool showAppOpenOnStart = false;
  bool showAppOpenOnResume = false;
  std::string maxAppOpenId, admobAppOpenId;
  engine::Ref<engine::GameObject> appOpenForegroundLoadingScreen;
  bool useBannerAd = false;
  BannerPositions bannerPosition = BannerPositions::TopCenter;
  std::string maxBannerId, admobBannerId;
  engine::Ref<engine::GameObject> bannerBg;
  bool useAdaptiveAd = false;
  BannerPositions adaptivePosition = BannerPositions::BottomLeft;
  std::string maxAdaptiveId, admobAdaptiveId;
  bool useInterstitialAd = false;
  std::string maxInterstitialId;
  bool useRewardedInterstitialAd = false;
  std::string admobRewardedInterstitialId;
  bool useRewardedVideoAd = false;
  std::string maxRewardedVideoId;
  bool useNativeAd = false;
  std::string AdmobNativeAdId;
  bool useNoInternetPanel = false;
  engine::Ref<engine::GameObject> noInternetPanel;
  engine::Ref<AdmobAdsManager> admobAdsManager;
  engine::Ref<MaxMediationManager> maxMediationManager;
  static constexpr double delay_0_2 = 0.2;
  static constexpr double delay_0_6 = 0.6;
  // Seconds the loading screen stays up while an app-open ad opens.
  static constexpr double kForegroundLoadingSeconds = 3.5;

  static AdsConfigManager* Instance();
  bool showAppLoading() const { return useAppOpenAd && showAppOpenOnResume; }

  void CheckNetworkConnection() override;
  void OnAppStateChanged(sdk::admob::AppState state);
  void EnableDisableNoInternetPopup(bool status);
  void InitializedRemoteConfig();
  void InitializedMaxMediation();
  void InitializedAdmobAds();
  void SetupAdsPlacementBGs();

  nlohmann::ordered_json Dump() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetupInstance();
  void SetupAdmobAdsManagerReference();
  void SetupMaxMediationManagerReference();
  engine::Routine StartRoutineSequence();
  engine::Routine ConnectivityLoop();
  engine::Routine HideLoadingScreen();
  bool FullScreenAdShowing() const;

  bool isInstance_ = false;
  int appStateHandler_ = 0;
  int connectivityLoops_ = 0;
};

#pragma once

#include <array>
#include <optional>
#include <string_view>

// The remote switches. A member's name is its key both on the remote side and
// in the key-value store; members 8 to 13 also name interstitial placements.
enum class AD_Placeholders : int {
  BannerShow = 0,
  ShowAdmobBannerAd = 1,
  ShowMaxBannerAd = 2,
  AppOpenShow = 3,
  ShowAppOpenAd = 4,
  useMaxAppOpen = 5,
  useAppOpenAdmob = 6,
  ShowAppOpenOnResume = 7,
  MainMenu = 8,
  LevelSelection = 9,
  PlayerSelection = 10,
  OnPause = 11,
  OnFailed = 12,
  OnComplete = 13,
  ShowRewardedInterstitial = 14,
  AdaptiveBanner = 15,
  ShowAdmobAdaptivceAd = 16,
  ShowMaxMercAd = 17,
  HideAllAds = 18,
  InterstitialCappingTime = 19,
  useNoInternetPopup = 20,
  VersionForUpdate = 21,
  CanShowUpdateNotification = 22,
  CanShowInternetConnectionFailure = 23,
  ResetCappingTimeAfterVideoAd = 24,
};

inline constexpr int kAD_PlaceholdersCount = 25;

// The member's name ("" for a value outside the enum).
std::string_view ToString(AD_Placeholders placeholder);
std::optional<AD_Placeholders> AD_PlaceholdersFromString(std::string_view name);
// Every member in value order.
const std::array<AD_Placeholders, kAD_PlaceholdersCount>& AllAD_Placeholders();

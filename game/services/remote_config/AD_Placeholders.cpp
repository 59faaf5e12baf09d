/*
 * Converts the remote switches between enum values and their key strings through one table indexed
 * by value. All three functions rely on the values running from 0 without gaps up to the count.
 */
#include "game/services/remote_config/AD_Placeholders.h"

namespace {

// The order must follow the enum. Too many names will not compile, but a missing one leaves an
// empty string at the end without an error.
constexpr std::array<std::string_view, kAD_PlaceholdersCount> kNames = {
    "BannerShow",
    "ShowAdmobBannerAd",
    "ShowMaxBannerAd",
    "AppOpenShow",
    "ShowAppOpenAd",
    "useMaxAppOpen",
    "useAppOpenAdmob",
    "ShowAppOpenOnResume",
    "MainMenu",
    "LevelSelection",
    "PlayerSelection",
    "OnPause",
    "OnFailed",
    "OnComplete",
    "ShowRewardedInterstitial",
    "AdaptiveBanner",
    "ShowAdmobAdaptivceAd",
    "ShowMaxMercAd",
    "HideAllAds",
    "InterstitialCappingTime",
    "useNoInternetPopup",
    "VersionForUpdate",
    "CanShowUpdateNotification",
    "CanShowInternetConnectionFailure",
    "ResetCappingTimeAfterVideoAd",
};

}  // namespace

// Value 13 gives "OnComplete"; 25 or a negative number is rejected before it can index past the
// table.
std::string_view ToString(AD_Placeholders placeholder) {
  int i = static_cast<int>(placeholder);
  if (i < 0 || i >= kAD_PlaceholdersCount) return {};
  return kNames[static_cast<std::size_t>(i)];
}

// The match is exact, including case and the spelling used in the table.
std::optional<AD_Placeholders> AD_PlaceholdersFromString(std::string_view name) {
  for (int i = 0; i < kAD_PlaceholdersCount; ++i)
    if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<AD_Placeholders>(i);
  return std::nullopt;
}

// Built on the first call and kept for the whole run, so callers may hold the reference.
const std::array<AD_Placeholders, kAD_PlaceholdersCount>& AllAD_Placeholders() {
  static const auto all = [] {
    std::array<AD_Placeholders, kAD_PlaceholdersCount> a{};
    for (int i = 0; i < kAD_PlaceholdersCount; ++i)
      a[static_cast<std::size_t>(i)] = static_cast<AD_Placeholders>(i);
    return a;
  }();
  return all;
}

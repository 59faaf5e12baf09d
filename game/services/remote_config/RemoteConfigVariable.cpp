/*
 * Builds the scene's starting list of remote switches, one entry for each key with its type and
 * first-run value. Two small helpers set the type tag together with the matching field, so the two
 * cannot disagree.
 */
#include "game/services/remote_config/RemoteConfigVariable.h"

namespace {

// The other value fields keep the struct's defaults and carry no meaning for this entry.
RemoteConfigVariable Bool(AD_Placeholders key, bool value) {
  RemoteConfigVariable v;
  v.placeholderName = key;
  v.variableType = RemoteConfigVariableType::BoolType;
  v.boolValue = value;
  return v;
}

// boolValue stays at its default of true, so an integer entry must not be read as a boolean.
RemoteConfigVariable Int(AD_Placeholders key, int value) {
  RemoteConfigVariable v;
  v.placeholderName = key;
  v.variableType = RemoteConfigVariableType::IntegerType;
  v.integerValue = value;
  return v;
}

}  // namespace

// Returns a fresh vector on each call. RemoteConfigManager loads, applies and saves only the keys
// in its list, so a switch left out here would read as off or zero whatever the service sends. A
// type changed here also changes which kind of value is expected in the document and in the store.
std::vector<RemoteConfigVariable> SceneRemoteConfigVariables() {
  using P = AD_Placeholders;
  // Banners and interstitials through the mediation network, AdMob for
  // nothing until the service says otherwise; the update prompt stays quiet.
  return {
      Bool(P::BannerShow, true),
      Bool(P::ShowAdmobBannerAd, false),
      Bool(P::ShowMaxBannerAd, true),
      Bool(P::AppOpenShow, true),
      Bool(P::ShowAppOpenAd, true),
      Bool(P::useMaxAppOpen, true),
      Bool(P::useAppOpenAdmob, false),
      Bool(P::ShowAppOpenOnResume, true),
      Bool(P::MainMenu, true),
      Bool(P::LevelSelection, true),
      Bool(P::PlayerSelection, true),
      Bool(P::OnPause, true),
      Bool(P::OnFailed, true),
      Bool(P::OnComplete, true),
      Bool(P::ShowRewardedInterstitial, true),
      Bool(P::AdaptiveBanner, true),
      Bool(P::ShowAdmobAdaptivceAd, false),
      Bool(P::ShowMaxMercAd, true),
      Bool(P::HideAllAds, false),
      Int(P::InterstitialCappingTime, 30),
      Bool(P::useNoInternetPopup, false),
      Int(P::VersionForUpdate, 1),
      Bool(P::CanShowUpdateNotification, false),
      Bool(P::CanShowInternetConnectionFailure, false),
      Bool(P::ResetCappingTimeAfterVideoAd, true),
  };
}

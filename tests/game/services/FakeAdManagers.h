/*
 * Replaces the two ad network managers with recorders, so a test can check which network was asked
 * for what, and in which order. Show and hide requests append their own method name to calls,
 * while availability questions return plain flags that the test sets and leave no entry. Both
 * fakes register themselves in Awake, as the interface's current manager.
 */
#pragma once

#include <string>
#include <vector>

#include "game/services/ads/AdmobAdsInterface.h"
#include "game/services/ads/MaxMediationInterface.h"

namespace services_test {

// Network managers that only note what they were asked.
class FakeAdmob : public AdmobAdsInterface {
 public:
  std::vector<std::string> calls;
  void RequestAndShowAdmobBanner() override { calls.push_back("RequestAndShowAdmobBanner"); }
  void HideAdmobBanner() override { calls.push_back("HideAdmobBanner"); }
  void RequestAndShowAdaptiveBanner() override { calls.push_back("RequestAndShowAdaptiveBanner"); }
  void HideAdaptiveBanner() override { calls.push_back("HideAdaptiveBanner"); }
  void ShowOpenAppAdIfAvailable() override { calls.push_back("ShowOpenAppAdIfAvailable"); }
  // The reward runs before this returns, so its effects can be checked at once; skip is never
  // called.
  void ShowRewardedInterstitialAd(std::function<void()> reward,
                                  std::function<void()> skip) override {
    calls.push_back("ShowRewardedInterstitialAd");
    if (reward) reward();
  }

 protected:
  void Awake() override { Register(); }
};

// The flags are independent of the requests: showing an ad neither checks nor changes them, so a
// test must set fullScreenShowing itself to imitate an open ad.
class FakeMax : public MaxMediationInterface {
 public:
  std::vector<std::string> calls;
  bool interstitialReady = false;
  bool videoReady = false;
  bool appOpenReady = false;
  bool fullScreenShowing = false;
  void RequestAndShowBanner() override { calls.push_back("RequestAndShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void ShowMRec() override { calls.push_back("ShowMRec"); }
  void HideMRec() override { calls.push_back("HideMRec"); }
  bool IsInterstitialAvailable() override { return interstitialReady; }
  void ShowInterstitialAd() override { calls.push_back("ShowInterstitialAd"); }
  bool IsRewardedVideoAvailable() override { return videoReady; }
  // Always ends in a reward; the other two callbacks are left unnamed and never run.
  void ShowRewardedVideo(std::function<void()> reward, std::function<void()>,
                         std::function<void()>) override {
    calls.push_back("ShowRewardedVideo");
    if (reward) reward();
  }
  void ShowAppOpenAdIfReady() override { calls.push_back("ShowAppOpenAdIfReady"); }
  bool IsMaxAppopenReady() override { return appOpenReady; }
  bool FullScreenAdShowing() const override { return fullScreenShowing; }

 protected:
  void Awake() override { Register(); }
};

}  // namespace services_test

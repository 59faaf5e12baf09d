// A developer's scene: the services alone, each ad format a button away.
#include <functional>
#include <memory>
#include <string>

#include "content/prefabs/Services.h"
#include "content/scenes/BackToMenu.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/ads/Tovra_AdsManager.h"

namespace content {

namespace {
using engine::GameObject;
namespace th = theme;
}  // namespace

// The services on their own, with a button for every ad the game asks for:
// a developer sees each format drawn over a screen and what it paid out.
void BuildServicesCheck() {
  engine::BuildScope scope;
  CreateServices();
  GameObject* canvas = ui::MakeCanvas("Canvas", th::kBackground);
  ui::MakeText("ServicesTitle", canvas, "Services", th::kHeadingSize, {0, 330}, {1200, 90},
               th::kAccent);
  // The ad callbacks can run long after this function returns, so they hold the labels as Refs and
  // test them before writing.
  engine::Ref<engine::Text> status =
      ui::MakeText("AdsStatus", canvas, "Ads load a moment after start.", th::kBodySize, {0, 250},
                   {1500, 60}, th::kText);
  engine::Ref<engine::Text> rewards = ui::MakeText(
      "AdsRewards", canvas, "Rewards: 0", th::kBodySize, {0, 190}, {1500, 60}, th::kBarFill);
  // The reward lambda is copied into several callbacks; sharing the counter by pointer makes all
  // the copies add to one total.
  auto paid = std::make_shared<int>(0);
  auto say = [status](const std::string& text) {
    if (status) status->text = text;
  };
  // The count goes up even when the label is gone, so only the display depends on the widget.
  auto reward = [rewards, paid, say](const std::string& what) {
    ++*paid;
    if (rewards) rewards->text = "Rewards: " + std::to_string(*paid);
    say(what + " paid out");
  };

  struct Entry {
    const char* name;
    const char* caption;
    std::function<void()> act;
  };
  const Entry entries[] = {
      {"ShowBannerBtn", "Banner", [] { Tovra_AdsManager::ShowBanner(); }},
      {"ShowAdaptiveBtn", "Rectangle", [] { Tovra_AdsManager::ShowAdaptiveBanner(); }},
      {"HideBannersBtn", "Hide banners",
       [] {
         Tovra_AdsManager::HideBanner();
         Tovra_AdsManager::HideAdaptiveBanner();
       }},
      {"InterstitialBtn", "Interstitial",
       [] { Tovra_AdsManager::ShowInterstitial(AD_Placeholders::OnPause); }},
      {"RewardedVideoBtn", "Rewarded video",
       [say, reward] {
         // The early return leaves the reason in the status line and asks for no ad. The count
         // changes only inside the reward callback, not on the press.
         if (!Tovra_AdsManager::IsVideoAvailable()) return say("Rewarded Video Not Available !");
         Tovra_AdsManager::ShowRewardedVideo([reward] { reward("Rewarded video"); });
       }},
      {"RewardedInterBtn", "Rewarded interstitial",
       [say, reward] {
         if (!Tovra_AdsManager::IsRewardedInterstitialAvailable())
           return say("Rewarded interstitial not available");
         // Two outcomes: the first callback counts a reward, the second only reports the skip.
         Tovra_AdsManager::ShowRewardedInterstitial(
             [reward] { reward("Rewarded interstitial"); },
             [say] { say("Rewarded interstitial skipped"); });
       }},
      {"AppOpenBtn", "App open", [] { Tovra_AdsManager::ShowAppOpen(); }},
      {"CheckNetworkBtn", "Check network", [] { Tovra_AdsManager::CheckNetworkConnection(); }},
  };
  // The bound is the number of entries and has to grow with the table. Even indices go left and
  // odd ones right, a new row every two: index 5 lands at x 330, y 70 - 240 = -170.
  for (int i = 0; i < 8; ++i) {
    const float x = i % 2 == 0 ? -330.0f : 330.0f;
    const float y = 70.0f - 120.0f * static_cast<float>(i / 2);
    // The table is local, so its actions capture what they need by value and stay usable after
    // this function ends.
    ui::MakeButton(entries[i].name, canvas, entries[i].caption, {x, y}, {600, 96}, th::kButton,
                   entries[i].act);
  }
  CreateCrossPromotion(canvas, {-620, -420});
  CreatePromotionRotator(canvas, {790, -310});
  BackToMenu::Add(canvas);
}

}  // namespace content

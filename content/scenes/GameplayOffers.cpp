/*
 * Adds the video offers to result panels that are already built, and so needs the panels and coin
 * texts in ui to be set beforehand. Each completion panel gets a doubling button backed by its own
 * Tovra_OfferWall. The level-complete panel also gets a full-screen countdown driven by
 * InterstitialRewardedWork, whose complete event pays the bonus into the save and into the coin
 * lines on show. Button callbacks hold Refs and test them at each press, since a button may
 * outlast the component it calls.
 */
#include "content/scenes/GameplayOffers.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/Helper.h"
#include "game/frontend/EnableDisableEventHandler.h"
#include "game/frontend/InterstitialRewardedWork.h"
#include "game/frontend/Tovra_OfferWall.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Text;
namespace th = theme;

// What the bonus video after a level pays.
constexpr int kBonusCoins = 250;

// The card of a result panel, which its lines and buttons stand on.
GameObject* BoxOf(const Ref<GameObject>& panel) {
  // The card is looked up by name, so a panel called LevelCompletePanel needs a
  // LevelCompletePanelCard below it. Without one the panel itself takes the contents.
  if (GameObject* card = Helper::FindChildByName(panel.get(), panel->name + "Card")) return card;
  return panel.get();
}

// The doubling offer on one completion panel, shown once a video is at hand.
void DoubleCoinsOffer(const Ref<GameObject>& panel, const std::string& name) {
  if (!panel) return;
  auto* offers = panel->AddComponent<Tovra_OfferWall>();
  Ref<Tovra_OfferWall> self = offers;
  engine::Button* b = ui::MakeRoundButton(
      name, BoxOf(panel), "Double coins (video)", {0, -130}, {560, 96}, th::kLink, [self] {
        if (self) self->ShowRewardedVideo(Tovra_OfferWall::kDoubleCoins);
      });
  // Hidden until the offers see a video at hand.
  b->gameObject()->SetActive(false);
  // Registering the button hands its showing and hiding to the offer component; left out, it would
  // stay hidden.
  offers->OfferWalls.push_back(b->gameObject());
}

// Builds the countdown and the granted panel side by side on one dark screen and hands them to the
// component on the level-complete panel. Without that panel there is nothing to hang the component
// on, so nothing is built.
void BonusVideo(GameObject* canvas, Gameplay_UI& ui) {
  if (!ui.levelCompletePanel) return;
  GameObject* screen =
      ui::MakePanel("RewardedInterstitialScreen", canvas, {}, {}, engine::Color(0, 0, 0, 0.7f));
  ui::Rect(screen)->Stretch();
  GameObject* countdown =
      ui::MakeRoundPanel("RewardedCountDownPanel", screen, {}, {900, 560}, th::kCard);
  ui::Bold(ui::MakeText("RewardedCountDownTitle", countdown, "BONUS VIDEO", th::kHeadingSize,
                        {0, 190}, {860, 80}, th::kAccent));
  ui::MakeText("RewardedCountDownText", countdown,
               "A short video pays " + std::to_string(kBonusCoins) + " coins more. Starts in",
               th::kBodySize, {0, 90}, {860, 60}, th::kText);
  auto* work = ui.levelCompletePanel->AddComponent<InterstitialRewardedWork>();
  work->countDownText = ui::MakeText("RewardedCountDown", countdown, "03", th::kTitleSize, {0, -20},
                                     {300, 120}, th::kBarFill);
  Ref<InterstitialRewardedWork> self = work;
  ui::MakeRoundButton("RewardedSkipBtn", countdown, "No thanks", {0, -190}, {340, 96},
                      th::kButtonQuiet, [self] {
                        if (self) self->onSkipButtonClick();
                      });
  GameObject* granted = ui::MakeRoundPanel("RewardGrantedPanel", screen, {}, {900, 460}, th::kCard);
  ui::Bold(ui::MakeText("RewardGrantedTitle", granted, "BONUS!", th::kHeadingSize, {0, 140},
                        {860, 80}, th::kAccent));
  work->rewardText =
      ui::MakeText("RewardGrantedText", granted, "+" + std::to_string(kBonusCoins) + " coins",
                   th::kHeadingSize, {0, 20}, {860, 80}, th::kBarFill);
  ui::MakeRoundButton("RewardGrantedOkBtn", granted, "OK", {0, -140}, {300, 96}, th::kButton,
                      [self] {
                        if (self) self->onRewardGrantedPanelOkClcik();
                      });
  // The granted panel is hidden by itself, the countdown only through its parent, so showing the
  // screen brings up the countdown alone.
  granted->SetActive(false);
  screen->SetActive(false);
  work->interstitailScreen = screen;
  work->rewardInterstitialCountDownPanel = countdown;
  work->rewardedPanel = granted;
  // The same constant feeds the texts, this amount and the payout below, so what is promised and
  // what is paid cannot drift apart.
  work->currentRewardAmount = kBonusCoins;
  Ref<Text> total = ui.totalCoins;
  // The panel's own coins line says what the level paid, the bonus included.
  std::vector<Ref<Text>> paid = {ui.levelCompleteCoins, ui.freeMode_levelCompleteCoins,
                                 ui.gameCompleteCoins};
  work->oncompleteEvent.AddListener([total, paid] {
    for (const Ref<Text>& line : paid) {
      // Only the panel in use has its coins line filled in. An empty text would parse as 0 and end
      // at once, and so would wrongly show 250.
      if (!line || line->text.empty()) continue;
      char* end = nullptr;
      const long long shown = std::strtoll(line->text.c_str(), &end, 10);
      // Changes the line only when all of it was a number: 120 becomes 370, while a text with
      // anything after the digits stays as it is.
      if (*end == '\0')
        line->text = std::to_string(std::min<long long>(shown + kBonusCoins, INT_MAX));
    }
    SaveData& save = SaveData::Instance();
    // The sum is made in long long and capped before it is narrowed, so a nearly full purse stops
    // at INT_MAX and does not overflow.
    save.Coins = static_cast<int>(
        std::min<long long>(static_cast<long long>(save.Coins) + kBonusCoins, INT_MAX));
    // Saved after the coins are added, so the bonus is part of the progress written.
    Tovra_SaveLoad::SaveProgress();
    if (total) total->text = std::to_string(save.Coins);
  });
  // The component must follow the panel's showing and hiding, so both are passed on to it as
  // events.
  auto* events = ui.levelCompletePanel->AddComponent<EnableDisableEventHandler>();
  events->onEnableEvent.AddListener([self] {
    if (self) self->OnEnableCongratzPanel();
  });
  events->onDisableEvent.AddListener([self] {
    if (self) self->OnDisableCongratzPanel();
  });
}

}  // namespace

// A panel that is not set is skipped, so one call serves rides that lack some of them.
void AddGameplayOffers(GameObject* canvas, Gameplay_UI& ui, Tovra_GameController* controller) {
  DoubleCoinsOffer(ui.levelCompletePanel, "DoubleCoinsBtn");
  DoubleCoinsOffer(ui.freeMode_LevelComplete, "FreeDoubleCoinsBtn");
  DoubleCoinsOffer(ui.gameCompletePanel, "GameCompleteDoubleCoinsBtn");
  BonusVideo(canvas, ui);
}

}  // namespace content

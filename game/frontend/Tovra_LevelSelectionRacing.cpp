// The racing track cards of the level selection screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/boot/Helper.h"
#include "game/frontend/MRS_Manager.h"
#include "game/frontend/ShineEffect.h"
#include "game/frontend/Tovra_LevelSelection.h"
#include "game/services/analytics/LogEvents.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

namespace {

// A card without the named child, or a child without any Text, is left alone, so the fields of a
// card are optional.
void SetText(engine::GameObject* card, const char* child, const std::string& text) {
  if (engine::GameObject* g = Helper::FindChildByName(card, child))
    if (auto* t = g->GetComponentInChildren<engine::Text>(true)) t->text = text;
}

// A float as the platform writes it by default: the shortest form that
// reads back, without a trailing ".0".
std::string FloatText(float v) {
  // The stream's default format keeps up to six significant digits: 3.0 gives "3" and 2.50 gives
  // "2.5".
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

// Rebuilds the whole saved list from the tracks in memory, so memory wins over the record. Run
// before loadAllReadySaveRacingLevekInfo, it would replace saved locks and best times with the
// scene's values. onBuyClick relies on it to carry a new unlock into the record.
void Tovra_LevelSelection::SaveFirstTimeRacinglevelsData() {
  bool forced = GameManager::Instance().isForcedUnlockedLevels;
  std::vector<RacingLevelProps> list;
  for (size_t i = 0; i < racingLevelProps.size(); ++i) {
    RacingLevelsTracksData& track = racingLevelProps[i];
    // Forced unlocking changes the track itself as well as the saved copy, so cards built later
    // from the same list agree with the record.
    if (forced) track.isLocked = false;
    list.push_back({static_cast<int>(i), track.isLocked, track.levelBestTime});
  }
  SaveData::Instance().RacingLevelsData = std::move(list);
  Tovra_SaveLoad::SaveProgress();
}

// Copies locks and best times back by place in the list. With no record yet the scene's values
// stand. When the two lengths differ only the shared part is copied: with 3 saved entries and 5
// tracks, tracks 3 and 4 keep what the scene gave them.
void Tovra_LevelSelection::loadAllReadySaveRacingLevekInfo() {
  const auto& saved = SaveData::Instance().RacingLevelsData;
  if (!saved) return;
  for (size_t i = 0; i < racingLevelProps.size() && i < saved->size(); ++i) {
    racingLevelProps[i].isLocked = (*saved)[i].islooked;
    racingLevelProps[i].levelBestTime = (*saved)[i].levelBestTime;
  }
}

// Gives minutes, seconds and hundredths, cut off and not rounded: 83.456 becomes 1, 83 % 60 = 23
// and 8345 % 100 = 45, so "01:23:45". Negative, infinite and NaN times are shown as "00:00:00".
std::string Tovra_LevelSelection::FormatTime(float time) {
  if (!std::isfinite(time) || time < 0) time = 0;
  int minutes = static_cast<int>(std::floor(time / 60));
  int seconds = static_cast<int>(time) % 60;
  int hundredths = static_cast<int>(time * 100) % 100;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", minutes, seconds, hundredths);
  return text;
}

// Fills every card from its track and wires its buttons. The listeners keep the index and look the
// track up again when pressed, so they act on the lock as it is then, not as it was when the card
// was drawn.
void Tovra_LevelSelection::SetUpRacingLevelCards() {
  engine::Ref<Tovra_LevelSelection> self = this;
  const bool racingInBuild = engine::SceneManager::IsRegistered(kRacingScene);
  for (size_t j = 0; j < racingLevelProps.size(); ++j) {
    RacingLevelsTracksData& track = racingLevelProps[j];
    engine::GameObject* card = track.levelCard.get();
    if (!card) continue;
    int index = static_cast<int>(j);
    auto* button = card->GetComponent<engine::Button>();
    auto* shine = card->GetComponent<ShineEffect>();
    engine::GameObject* lock = Helper::FindChildByName(card, "Lock");
    if (track.isLocked) {
      if (lock) {
        lock->SetActive(true);
        if (auto* buy = lock->GetComponent<engine::Button>()) {
          // Old listeners go first, otherwise a second setup would run the purchase and its sound
          // twice for one press.
          buy->onClick.RemoveAllListeners();
          buy->onClick.AddListener([self, index] {
            if (!self) return;
            self->onBuyClick(index);
            if (self->soundProps.buyingBtnSFX) self->soundProps.buyingBtnSFX->Play();
          });
        }
      }
      SetText(card, "Price", std::to_string(track.levelPrice) + "           BUY");
      if (shine) shine->SetEnabled(false);
      if (button) button->SetInteractable(false);
    } else {
      if (lock) lock->SetActive(false);
      // A card whose race is not in this build cannot be started.
      if (button) button->SetInteractable(racingInBuild);
    }
    SetText(card, "LevelNo", "Level No " + std::to_string(j + 1));
    SetText(card, "LapCount",
            "Lap Count                             " + std::to_string(track.lapCount));
    SetText(card, "RaceType",
            "Race Type                          " + std::string(EnumName(track.raceType)));
    SetText(card, "LevelBestTime",
            "Lap Best Time               " + FormatTime(track.levelBestTime));
    SetText(card, "LevelReward",
            "Level Reward                         " + std::to_string(track.levelReward));
    SetText(card, "AiDifficulty",
            "Ai Difficulty                        " + std::string(EnumName(track.aiDifficulty)));
    SetText(card, "AiCount",
            "Ai Racers                              " + std::to_string(track.aiCount));
    SetText(card, "TrackLength",
            "Track Length                       " + FloatText(track.trackLength) + " KM");
    // Locked cards get this listener too. Their button is only not interactable, so after a
    // purchase onBuyClick just has to enable it and the card works without a new setup.
    if (button) {
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([self, index] {
        if (self) self->onRacingLevelCardClick(index);
      });
    }
  }
}

void Tovra_LevelSelection::onRacingLevelCardClick(int index) {
  if (leaving() || index < 0 || index >= static_cast<int>(racingLevelProps.size())) return;
  const RacingLevelsTracksData& track = racingLevelProps[static_cast<size_t>(index)];
  // The lock and the scene are checked again here, so the click does not depend on the button's
  // state alone.
  if (track.isLocked || !engine::SceneManager::IsRegistered(kRacingScene)) return;
  if (soundProps.nextBtnSFX) soundProps.nextBtnSFX->Play();
  GameManager& gm = GameManager::Instance();
  // The race's settings go into GameManager before LoadScene, because the track list belongs to
  // this screen.
  gm.totalRacers = track.aiCount;
  gm.lapCount = track.lapCount;
  gm.raceType = track.raceType;
  gm.aiDifficulty = track.aiDifficulty;
  gm.levelreward = track.levelReward;
  gm.selectedLevel = index;
  std::string name = "racing_selected_lvl" + std::to_string(index) + "1";
  if (LogEvents* events = LogEvents::Instance()) events->Event(name, name, "racing_lvl_select");
  LoadScene(kRacingScene);
}

void Tovra_LevelSelection::onBuyClick(int index) {
  if (index < 0 || index >= static_cast<int>(racingLevelProps.size())) return;
  RacingLevelsTracksData& track = racingLevelProps[static_cast<size_t>(index)];
  // Bought already (a second tap before the card redraws) costs nothing.
  if (!track.isLocked) return;
  SaveData& save = SaveData::Instance();
  engine::Text* message = levelSelectionUI.notEnoughCoins.get();
  // Having exactly the price is enough: 500 coins buy a track of 500 and leave 0. On a shortfall
  // the method returns before anything is changed or saved.
  if (save.Coins < track.levelPrice) {
    ShowNotEnough(kNotEnoughCoins);
    return;
  }
  engine::GameObject* card = track.levelCard.get();
  auto* button = card ? card->GetComponent<engine::Button>() : nullptr;
  if (button) button->SetInteractable(engine::SceneManager::IsRegistered(kRacingScene));
  // PurchaseWithCoins turns this same text red when coins run short, so the color is set again
  // before the good news is shown.
  if (message) message->color = engine::Color(0, 0, 0, 1);
  ShowNotEnough(kUnlocked);
  if (engine::GameObject* lock = Helper::FindChildByName(card, "Lock")) lock->SetActive(false);
  // Both the payment and the unlock must be in memory before the save below, which copies the lock
  // out of the track and writes the record. Saving between the two would store one without the
  // other.
  save.Coins -= track.levelPrice;
  track.isLocked = false;
  SaveFirstTimeRacinglevelsData();
  Tovra_SaveLoad::SaveProgress();
  if (levelSelectionUI.totalCoins) levelSelectionUI.totalCoins->text = std::to_string(save.Coins);
}

// Stops at both ends without wrapping: with 5 cards, a step of 1 from card 4 clamps 5 back to 4
// and returns with no sound. The empty list has to leave first, since clamp needs an upper bound
// that is not below the lower one.
void Tovra_LevelSelection::MoveCardSelection(int step) {
  if (racingLevelProps.empty()) return;
  int next = std::clamp(selectedCard_ + step, 0, static_cast<int>(racingLevelProps.size()) - 1);
  if (next == selectedCard_) return;
  if (soundProps.selectionBtnSFX) soundProps.selectionBtnSFX->Play();
  HighlightCard(next);
  ScrollCardIntoView(next);
}

void Tovra_LevelSelection::PressChosenCard() {
  if (selectedCard_ < 0 || selectedCard_ >= static_cast<int>(racingLevelProps.size())) return;
  engine::GameObject* card = racingLevelProps[static_cast<size_t>(selectedCard_)].levelCard.get();
  if (!card) return;
  // What a tap on the card does: the padlock's offer while it is locked.
  engine::GameObject* lock = Helper::FindChildByName(card, "Lock");
  engine::Button* target = lock && lock->activeSelf() ? lock->GetComponent<engine::Button>()
                                                      : card->GetComponent<engine::Button>();
  // Without this test a card whose racing scene is not registered would still run its listeners
  // from the keys or pad.
  if (target && target->interactable()) target->onClick.Invoke();
}

// Passing an index that matches no card takes the highlight off all of them.
void Tovra_LevelSelection::HighlightCard(int index) {
  selectedCard_ = index;
  for (size_t i = 0; i < racingLevelProps.size(); ++i) {
    engine::GameObject* card = racingLevelProps[i].levelCard.get();
    if (!card) continue;
    const bool on = static_cast<int>(i) == index;
    if (auto* pulse = card->GetComponent<MRS_Manager>()) pulse->SetEnabled(on);
    // The component is switched off before the scale is reset, so a card does not keep whatever
    // size it had at that moment.
    if (!on) card->transform()->SetLocalScale(engine::Vector3::one());
    // The frame is looked up by the card's own name: a card called "Track2" needs a child
    // "Track2Chosen".
    if (engine::GameObject* frame = Helper::FindChildByName(card, card->name + "Chosen"))
      frame->SetActive(on);
  }
}

void Tovra_LevelSelection::ScrollCardIntoView(int index) {
  if (index < 0 || index >= static_cast<int>(racingLevelProps.size())) return;
  engine::GameObject* card = racingLevelProps[static_cast<size_t>(index)].levelCard.get();
  // The gap beside the card comes along, so it does not touch the edge.
  if (card) ScrollItemIntoView(card->transform(), Axis::Horizontal, 0.05f);
}

// The scroll view is found through the first card's parents, so nothing moves if that card is
// missing.
void Tovra_LevelSelection::ScrollCardsTo(float position) {
  if (racingLevelProps.empty()) return;
  engine::GameObject* card = racingLevelProps.front().levelCard.get();
  if (auto* scroll = card ? card->GetComponentInParent<engine::ScrollRect>() : nullptr) {
    // Motion left from a swipe is stopped first, or it could carry the list away from the new
    // position.
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(position);
  }
}

// Serves refusals and the unlocked notice alike, in the panel that events use for their offer.
void Tovra_LevelSelection::ShowNotEnough(const std::string& text) {
  // A message about a track, without an event's offer.
  ShowUnlockOffer(false);
  if (levelSelectionUI.unlockPanel) levelSelectionUI.unlockPanel->SetActive(true);
  if (engine::Text* message = levelSelectionUI.notEnoughCoins.get()) {
    // UnlockBtn and PurchaseWithCoins disable this component, so activating its object alone would
    // not bring the text back.
    message->SetEnabled(true);
    message->gameObject()->SetActive(true);
    message->text = text;
  }
}

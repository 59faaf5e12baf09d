/*
 * Shows the bicycles one at a time, sells the locked ones for coins and leads on to the ride or
 * back to the previous scene. Start merges the shop list with the saved Players, after which the
 * shop entries carry the saved stats and locks. Two indices matter from then on: playerCounter is
 * the bicycle on show, and GameManager's selectedPlayer is the one to be ridden. ChooseShown
 * copies the first to the second, but only for an unlocked bicycle. Select stores the game mode
 * that Play later reads, and leaving_ stops input once a scene load has begun.
 */
#include "game/frontend/Tovra_PlayerSelection.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/boot/DelayedCounter.h"
#include "game/boot/SceneLoading.h"
#include "game/frontend/SelectionScreen.h"
#include "game/frontend/Tovra_MainMenu.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/analytics/LogEvents.h"
#include "game/state/GameManager.h"
#include "game/state/Tovra_SaveLoad.h"

namespace {

using selection_screen::Log;
using selection_screen::Play;
using selection_screen::Show;

// Stats are read as parts of 100. A stat of 50 gives the bar 0.5 and the frame about 0.59; a stat
// of 85 gives 0.85 and 1.0.
void Fill(const engine::Ref<engine::Image>& bar, int stat) {
  if (!bar) return;
  bar->SetFillAmount(static_cast<float>(stat) / 100.0f);
  // The frame around the bar is full at 85, so a strong stat overflows it.
  if (engine::Transform* parent = bar->transform()->parent())
    if (auto* frame = parent->gameObject()->GetComponent<engine::Image>())
      frame->SetFillAmount(static_cast<float>(stat) / 85.0f);
}

// Leaves isLocked out on purpose of its callers: refreshing the stats of a saved bicycle must not
// lock one the player has bought.
void CopyStats(const PlayerProperties& from, PlayerProps& to) {
  to.playerName = from.playerName;
  to.playerHealth = from.playerHealth;
  to.playerDamage = from.playerDamage;
  to.playerRange = from.playerRange;
}

}  // namespace

void Tovra_PlayerSelection::Awake() {
  instance = this;
}

// Lets go of the shared reference only if it is still this screen's, so a screen that registered
// later keeps its entry.
void Tovra_PlayerSelection::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void Tovra_PlayerSelection::Start() {
  engine::Time::timeScale = 1;
  engine::AudioListener::pause = false;
  GameManager& gm = GameManager::Instance();
  // The record must be in memory before SetInitialValues, which merges the shop into it and saves
  // the result. The main menu shares this flag, so coming from there loads nothing again.
  if (!gm.Initialized) {
    gm.Initialized = true;
    Tovra_SaveLoad::LoadProgress();
  }
  Show(uIElements.leftBtn, false);
  Show(uIElements.rightBtn, playerProps.size() > 1);
  // Runs before the held choice is checked, because the shop entries get their saved locks here;
  // earlier, a bought bicycle could still look locked.
  SetInitialValues();
  // A choice held from before that is not an owned bicycle of this shop
  // falls back to the first.
  int held = gm.selectedPlayer;
  // The range is tested first, so the list is never read with a bad index; an empty shop also ends
  // up at 0.
  if (held < 0 || held >= static_cast<int>(playerProps.size()) ||
      playerProps[static_cast<size_t>(held)].isLocked)
    gm.selectedPlayer = 0;
  GetPlayerInfo();
  const SaveData& save = SaveData::Instance();
  UpdateAvailableCoins();
  // A player who never made a profile sees the name the menu shows.
  if (uIElements.profileName)
    uIElements.profileName->text =
        save.ProfileName.empty() ? Tovra_MainMenu::kDefaultProfileName : save.ProfileName;
  // An avatar index without a picture leaves the image as the scene has it.
  if (uIElements.profileImg && save.SelectedAvatar >= 0 &&
      save.SelectedAvatar < static_cast<int>(playerAvatars.size()))
    uIElements.profileImg->sprite = playerAvatars[static_cast<size_t>(save.SelectedAvatar)].get();
  Tovra_AdsManager::HideAdaptiveBanner();
  Log("player_selection_started", "started");
  Tovra_AdsManager::ShowInterstitial(AD_Placeholders::PlayerSelection);
}

void Tovra_PlayerSelection::Update() {
  if (leaving_) return;
  using engine::Input;
  using engine::KeyCode;
  // While the purchase popup is open it takes all the keys. The arrows must not move playerCounter
  // then, or BuyWithCoins would sell a different bicycle from the one whose price was shown.
  if (uIElements.buyingPopup && uIElements.buyingPopup->activeSelf()) {
    if (Input::GetKeyDown(KeyCode::Escape)) CancelPopup();
    return;
  }
  if (Input::GetKeyDown(KeyCode::RightArrow)) RightSeletionBtn();
  if (Input::GetKeyDown(KeyCode::LeftArrow)) LeftSelectionBtn();
  if (Input::GetKeyDown(KeyCode::Return)) Play();
  if (Input::GetKeyDown(KeyCode::Escape)) BackBtn();
}

// Brings the shop list and the saved list into line: saved entries missing at the end are added,
// entries marked updateNow get the shop's stats, and the result is copied back into the shop and
// saved.
void Tovra_PlayerSelection::SetInitialValues() {
  std::vector<PlayerProps>& saved = SaveData::Instance().Players;
  // Keeps a copy of the saved list as it was before the merge.
  for (const PlayerProps& p : saved)
    tempProps.push_back(p);
  GameManager& gm = GameManager::Instance();
  // With five bicycles in the shop and three saved, entries 0 to 2 are refreshed only if marked
  // updateNow, and 3 and 4 are added. Each push makes the saved list one longer, so the next index
  // is again just past its end and bicycles keep the same index in both lists.
  if (saved.size() < playerProps.size()) {
    for (size_t i = 0; i < playerProps.size(); ++i) {
      PlayerProperties& c = playerProps[i];
      if (c.updateNow && i < saved.size()) {
        CopyStats(c, saved[i]);
      } else if (i >= saved.size()) {
        // The forced unlock reaches only entries being added; a bicycle already in the record
        // keeps its saved lock.
        if (gm.isForcedUnlockedPlayers) c.isLocked = false;
        PlayerProps p;
        CopyStats(c, p);
        p.isLocked = c.isLocked;
        saved.push_back(p);
      }
    }
  } else if (!saved.empty()) {
    for (size_t i = 0; i < playerProps.size(); ++i)
      if (playerProps[i].updateNow) CopyStats(playerProps[i], saved[i]);
  }
  // From here the record decides. A stat changed in the shop without updateNow is overwritten by
  // the saved one, and the saved lock replaces the shop's.
  for (size_t i = 0; i < playerProps.size() && i < saved.size(); ++i) {
    PlayerProperties& c = playerProps[i];
    c.playerName = saved[i].playerName;
    c.playerRange = saved[i].playerRange;
    c.playerHealth = saved[i].playerHealth;
    c.playerDamage = saved[i].playerDamage;
    c.isLocked = saved[i].isLocked;
  }
  Tovra_SaveLoad::SaveProgress();
}

void Tovra_PlayerSelection::ChooseShown() {
  // Only a bicycle the player owns is ridden: browsing past a locked one and
  // leaving by another way (back, then the menu's levels) keeps the last
  // owned one.
  const PlayerProperties* p = Current();
  if (p && !p->isLocked) GameManager::Instance().selectedPlayer = playerCounter;
}

// Null when the shop is empty or the counter is out of range, so callers test it first. The
// pointer leads into playerProps itself, which is how a purchase can unlock the entry through it.
PlayerProperties* Tovra_PlayerSelection::Current() {
  if (playerCounter < 0 || playerCounter >= static_cast<int>(playerProps.size())) return nullptr;
  return &playerProps[static_cast<size_t>(playerCounter)];
}

void Tovra_PlayerSelection::GetPlayerInfo() {
  for (size_t i = 0; i < playerProps.size(); ++i) {
    PlayerProperties& p = playerProps[i];
    // Every other model is hidden on each pass, so the screen is right after a jump of several
    // places as well as after a single step.
    if (static_cast<int>(i) != playerCounter) {
      Show(p.playerObject, false);
      continue;
    }
    if (playerStats.playerName) playerStats.playerName->text = p.playerName;
    Fill(playerStats.healthFill, p.playerHealth);
    Fill(playerStats.damageFill, p.playerDamage);
    Fill(playerStats.rangeFill, p.playerRange);
    Show(p.playerObject, true);
    engine::GameObject* slot =
        uIElements.buyingCoinSlot ? uIElements.buyingCoinSlot->gameObject() : nullptr;
    if (p.isLocked) {
      if (slot && p.unlockType == PlayerProperties::UnlockType::withCoins) slot->SetActive(true);
      // The price is written to a Text on the slot's first child, so that child has to stay first
      // in the scene.
      if (slot && slot->transform()->childCount() > 0)
        if (auto* price =
                slot->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>())
          price->text = std::to_string(p.unlockCoins);
      // Buy and next take turns: a locked bicycle offers only the purchase, matching Play, which
      // refuses to go on with a locked one.
      if (uIElements.buyBtn) uIElements.buyBtn->gameObject()->SetActive(true);
      if (uIElements.nextBtn) uIElements.nextBtn->gameObject()->SetActive(false);
    } else {
      if (slot) slot->SetActive(false);
      if (uIElements.buyBtn) uIElements.buyBtn->gameObject()->SetActive(false);
      if (uIElements.nextBtn) uIElements.nextBtn->gameObject()->SetActive(true);
    }
  }
}

// The sound helper is called as ::Play because the plain name would find this class's own Play,
// which takes no argument.
void Tovra_PlayerSelection::RightSeletionBtn() {
  ::Play(soundProps.selectionBtnSFX);
  // The size is made signed before 1 is taken off, so an empty shop gives -1 instead of a huge
  // number.
  int last = static_cast<int>(playerProps.size()) - 1;
  if (playerCounter < last) {
    Show(uIElements.leftBtn, true);
    ++playerCounter;
    GetPlayerInfo();
  }
  // Tested after the step. With three bicycles, going from 1 to 2 reaches the last, so the right
  // arrow hides while the left one shows.
  if (playerCounter >= last) Show(uIElements.rightBtn, false);
  ChooseShown();
}

void Tovra_PlayerSelection::LeftSelectionBtn() {
  ::Play(soundProps.selectionBtnSFX);
  if (playerCounter > 0) {
    Show(uIElements.rightBtn, true);
    --playerCounter;
    GetPlayerInfo();
  }
  // The mirror of the right arrow: stepping from 1 to 0 hides the left arrow, and a press at 0
  // moves nothing.
  if (playerCounter <= 0) Show(uIElements.leftBtn, false);
  ChooseShown();
}

void Tovra_PlayerSelection::ScrollSelect(int selectIndex) {
  // An index past the list would show nothing and ride a bicycle that is not there.
  if (selectIndex < 0 || selectIndex >= static_cast<int>(playerProps.size())) return;
  ::Play(soundProps.selectionBtnSFX);
  playerCounter = selectIndex;
  // Jumping to a locked bicycle shows it with its price, but selectedPlayer stays on the last
  // owned one.
  ChooseShown();
  GetPlayerInfo();
}

void Tovra_PlayerSelection::BuyBtn() {
  PlayerProperties* p = Current();
  if (!p || !p->isLocked) return;
  ::Play(soundProps.defaultBtnSFX);
  if (uIElements.requiredCoins) uIElements.requiredCoins->text = std::to_string(p->unlockCoins);
  // The model is hidden while the popup is up; the GetPlayerInfo call in CancelPopup or
  // BuyWithCoins shows it again.
  Show(p->playerObject, false);
  // Clears a notice that may be left from an earlier try.
  if (uIElements.notEnoughCoins) uIElements.notEnoughCoins->SetEnabled(false);
  Show(uIElements.buyingPopup, true);
}

void Tovra_PlayerSelection::BuyWithCoins() {
  PlayerProperties* p = Current();
  if (!p) return;
  ::Play(soundProps.buyingBtnSFX);
  SaveData& save = SaveData::Instance();
  if (!p->isLocked) {
    // A second press of a purchase already made must not charge again.
    Show(uIElements.buyingPopup, false);
  } else if (save.Coins < p->unlockCoins) {
    if (uIElements.notEnoughCoins) uIElements.notEnoughCoins->SetEnabled(true);
    // Drops a timer still running from an earlier press, which would otherwise hide the new notice
    // too soon.
    CancelInvoke("disableNotEnough");
    Invoke(
        "disableNotEnough", [this] { disableNotEnough(); }, kNotEnoughSeconds);
  } else {
    Show(uIElements.buyingPopup, false);
    // Having exactly the price is enough, since the test above is a strict less-than: 300 coins
    // buy a bicycle of 300 and leave 0.
    save.Coins -= p->unlockCoins;
    if (playerCounter < static_cast<int>(save.Players.size()))
      save.Players[static_cast<size_t>(playerCounter)].isLocked = false;
    // The lock is lifted in both lists: the saved entry keeps the purchase for later visits, and
    // the shop entry is what this screen reads until then.
    p->isLocked = false;
    // Saved once both the coins and the lock have changed, so the stored record never holds one
    // without the other.
    Tovra_SaveLoad::SaveProgress();
    // Must follow the unlocking, as ChooseShown ignores a locked bicycle; the new purchase becomes
    // the one to ride.
    ChooseShown();
    GetPlayerInfo();
    UpdateAvailableCoins();
  }
  GetPlayerInfo();
}

void Tovra_PlayerSelection::disableNotEnough() {
  if (uIElements.notEnoughCoins) uIElements.notEnoughCoins->SetEnabled(false);
}

void Tovra_PlayerSelection::CancelPopup() {
  GetPlayerInfo();
  ::Play(soundProps.defaultBtnSFX);
  disableNotEnough();
  Show(uIElements.buyingPopup, false);
}

// Sets the final number before the counter starts, so the label is right without a counter too.
// After a purchase the count runs up from 0 again.
void Tovra_PlayerSelection::UpdateAvailableCoins() {
  engine::Text* coins = uIElements.totalCoins.get();
  if (!coins) return;
  coins->text = std::to_string(SaveData::Instance().Coins);
  if (auto* counter = coins->GetComponent<DelayedCounter>())
    counter->StartCounting(0, SaveData::Instance().Coins);
}

// Stores the choice without leaving the screen; Play picks up currentGameMode later. The racing
// modes need nothing beyond the mode itself.
void Tovra_PlayerSelection::Select(GameMode mode) {
  GameManager& gm = GameManager::Instance();
  ChooseShown();
  gm.currentGameMode = mode;
  switch (mode) {
    case GameMode::CAREER:
    case GameMode::TIME_TRIAL:
    case GameMode::Offroad:
    case GameMode::GT_Stunt:
      gm.SessionStatus = 1;
      break;
    case GameMode::FREE:
      gm.randomizeVehicleInFreeMode = false;
      break;
    default:
      break;
  }
}

void Tovra_PlayerSelection::SelectCareerMode() {
  Select(GameMode::CAREER);
}
void Tovra_PlayerSelection::SelectTimeTrialMode() {
  Select(GameMode::TIME_TRIAL);
}
void Tovra_PlayerSelection::SelectOffroadMode() {
  Select(GameMode::Offroad);
}
void Tovra_PlayerSelection::SelectGTStuntMode() {
  Select(GameMode::GT_Stunt);
}
void Tovra_PlayerSelection::SelectFreeMode() {
  Select(GameMode::FREE);
}
void Tovra_PlayerSelection::SelectRacingMode() {
  Select(GameMode::Racing);
}
void Tovra_PlayerSelection::SelectExtremeRacingMode() {
  Select(GameMode::ExtremeRacing);
}

// FREE goes straight to the gameplay scene, while the other modes go to NextScene. Having no
// default lets a compiler warn when a new mode is not handled.
std::string Tovra_PlayerSelection::SceneFor(GameMode mode) const {
  switch (mode) {
    case GameMode::FREE:
      return std::string(EnumName(Scenes::MyGamePlay));
    case GameMode::CAREER:
    case GameMode::TIME_TRIAL:
    case GameMode::GT_Stunt:
    case GameMode::Racing:
    case GameMode::ExtremeRacing:
    case GameMode::Offroad:
      return std::string(EnumName(NextScene));
  }
  return {};
}

void Tovra_PlayerSelection::Play() {
  if (leaving_) return;
  const PlayerProperties* p = Current();
  // The way on is only offered for a bicycle the player owns.
  if (p && p->isLocked) return;
  GameMode mode = GameManager::Instance().currentGameMode;
  // Stays null for a mode the switch does not list, and that is the test for an invalid mode
  // below. Play then returns before anything is logged as completed or loaded, so SceneFor is not
  // asked for a scene it cannot name.
  const char* event = nullptr;
  switch (mode) {
    case GameMode::CAREER:
      event = "career_mode";
      break;
    case GameMode::TIME_TRIAL:
      event = "time_trial_mode";
      break;
    case GameMode::GT_Stunt:
      event = "gt_stunt_mode";
      break;
    case GameMode::FREE:
      event = "free_mode";
      break;
    case GameMode::Racing:
      event = "racing_mode_sltd";
      break;
    case GameMode::ExtremeRacing:
      event = "extreme_racing_mode_sltd";
      break;
    case GameMode::Offroad:
      event = "offroad_mode";
      break;
  }
  if (!event) {
    engine::Log::Error("Invalid Game Mode Selected");
    return;
  }
  ChooseShown();
  Log("player_to_lvl_selection", "completed");
  Log(event, "selected");
  LoadScene(SceneFor(mode));
}

void Tovra_PlayerSelection::BackBtn() {
  if (leaving_) return;
  // Going back is allowed from a locked bicycle, unlike Play; the last owned one then stays
  // selected.
  ChooseShown();
  ::Play(soundProps.backBtnSFX);
  Log("player_selection_to_menu", "completed");
  LoadScene(std::string(EnumName(PreviousScene)));
}

void Tovra_PlayerSelection::LoadScene(const std::string& sceneName) {
  if (leaving_) return;
  // Set before the load starts, so the keys in Update and a second press of Play or Back do
  // nothing while it runs.
  leaving_ = true;
  LoadingWidgets widgets;
  widgets.loadingPanel = uIElements.loadingPanel;
  widgets.fillBar = uIElements.loadingFillBar;
  widgets.progressText = uIElements.loadProgressText;
  // Handed over with the widgets on each load, so a load begun by BackBtn carries it as well,
  // besides the back sound already played.
  widgets.nextButtonSound = soundProps.nextBtnSFX;
  SceneLoading::Start(this, LoadingScreen::PlayerSelection, widgets, sceneName);
}

void Tovra_PlayerSelection::ShowAds(AD_Placeholders id, const std::string&) {
  Tovra_AdsManager::ShowInterstitial(id);
}

void Tovra_PlayerSelection::showBanner() {
  Tovra_AdsManager::ShowBanner();
}

void Tovra_PlayerSelection::OpenURL(const std::string& url) {
  engine::Application::OpenURL(url);
}

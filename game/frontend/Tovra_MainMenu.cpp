/*
 * Runs the main menu: its panels, the player's profile, the settings, and the ways out to a ride
 * or a selection screen. Start brings time, sound and the saved record into order before anything
 * is drawn from them. Setting changes go into SaveData first, and SettingsAdjustment then applies
 * and saves the whole set. Most panel changes pass through ShowOnly, while Update turns the Back
 * key into one step outwards. Scene changes end in LoadScene, which sets leaving_ so that a second
 * load cannot begin.
 */
#include "game/frontend/Tovra_MainMenu.h"

#include <cctype>

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/InputField.h"
#include "game/boot/DelayedCounter.h"
#include "game/boot/Helper.h"
#include "game/boot/SceneLoading.h"
#include "game/frontend/RateUs.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/analytics/LogEvents.h"
#include "game/state/BgSoundController.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

namespace {

// Unassigned panels are skipped, so a scene may leave some of them out.
void Show(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

// Looks at the panel's own active flag, and an unassigned panel counts as closed.
bool Open(const engine::Ref<engine::GameObject>& g) {
  return g && g->activeSelf();
}

// The player leaves the menu for a ride or a selection screen.
void LogMenuCompleted() {
  if (LogEvents* events = LogEvents::Instance())
    events->Event("main_menu_completed", "main_menu_completed", "completed");
}

// A short buzz, so switching vibration on is felt at once.
constexpr int kVibrationFeedbackMs = 60;

}  // namespace

void Tovra_MainMenu::Awake() {
  instance = this;
}

// Clears the shared pointer only while it still points here. If another menu's Awake has already
// run, its registration must survive this one's end.
void Tovra_MainMenu::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void Tovra_MainMenu::Start() {
  // Gameplay may have left the game frozen or the sound paused.
  engine::Time::timeScale = 1;
  engine::AudioListener::pause = false;
  // Comes before SettingsAdjustment because it may point bgMusic at another source, and the music
  // setting has to act on the final one.
  SoundsInitialization();
  GameManager& gm = GameManager::Instance();
  if (!gm.Initialized) {
    gm.Initialized = true;
    // Started without the splash (--scene): the menu saves every setting, so
    // it must hold the stored record first, or the first toggle would write
    // a new game over the player's progress.
    Tovra_SaveLoad::LoadProgress();
  }
  // From here on the record must be loaded: the coin text is read from it, and SettingsAdjustment
  // writes it back even when no setting has changed.
  InitializeUI();
  SettingsAdjustment();
  ShowSavedProfile();
  RefreshSceneButtons();
  Tovra_AdsManager::HideAdaptiveBanner();
  Tovra_AdsManager::ShowBanner();
  if (gm.isShowMenuInAppPanel) {
    // The request is cleared as it is served, so the panel does not open again on the next visit
    // to the menu.
    gm.isShowMenuInAppPanel = false;
    Show(inAppPanel, true);
  }
}

// The checks run from the innermost layer outwards and each handles one press: rate prompt, exit
// dialogue, settings page, then the other panels. Once a load has begun Back does nothing.
void Tovra_MainMenu::Update() {
  if (leaving_ || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // Back steps out of whatever is open; on the main buttons it asks to quit.
  if (RateUs* prompt = RateUs::Instance.get(); prompt && prompt->gameObject()->activeSelf()) {
    prompt->ShowRateUs(false);
    return;
  }
  if (Open(menu_UI.ExitDialogue)) {
    HideExitDialogue();
    return;
  }
  // A settings page goes back to the settings panel, not to the main buttons, so a second press is
  // needed to reach the menu.
  for (const engine::Ref<engine::GameObject>& page : settingsPages)
    if (Open(page)) {
      ShowSettings();
      return;
    }
  if (Open(menu_UI.profilePanel) || Open(settingsPanel) || Open(modePanel) || Open(resetDialogue) ||
      Open(menu_UI.HelpScreen) || Open(inAppPanel)) {
    BackToMenu();
    return;
  }
  ShowExitDialogue();
}

void Tovra_MainMenu::SoundsInitialization() {
  BgSoundController::PlayScreenMusic(bgMusic.get(), sameBGMInNextScene, &bgMusicReferences);
  // Music carried over from an earlier screen is the music the settings
  // govern here; the menu's own stays silent beside it.
  BgSoundController* carried = BgSoundController::Instance.get();
  // The switch is made only with more than one music reference and a carried controller whose
  // source differs from the menu's. Otherwise bgMusic stays as the scene set it.
  if (bgMusicReferences.size() > 1 && carried)
    if (auto* source = carried->GetComponent<engine::AudioSource>();
        source && source != bgMusic.get())
      bgMusic = source;
}

void Tovra_MainMenu::InitializeUI() {
  Show(menu_UI.HelpScreen, false);
  Show(menu_UI.ExitDialogue, false);
  updateCoinText();
}

void Tovra_MainMenu::SetMixer(const char* parameter, float dB) {
  if (masterMixer) masterMixer->SetFloat(parameter, dB);
}

// Brings icons, mixer levels and music into line with SaveData, then saves. The setting buttons
// only change a flag and call this, so a new setting has to be applied here to take effect both at
// start and on a press.
void Tovra_MainMenu::SettingsAdjustment() {
  const SaveData& save = SaveData::Instance();
  const Settings_Props& p = settingsProps;
  // Each side has an on and an off picture, shown crosswise: with right controls chosen,
  // rightControlOn and leftControlOff are visible and the other two are hidden.
  Show(p.rightControlOn, save.isRightControls);
  Show(p.leftControlOff, save.isRightControls);
  Show(p.rightControlOff, !save.isRightControls);
  Show(p.leftControlOn, !save.isRightControls);

  Show(p.soundOn, save.isSound);
  Show(p.soundOff, !save.isSound);
  SetMixer("ui", save.isSound ? uiAudioMixerValue : kSilenceDb);
  SetMixer("sfx", save.isSound ? sfxAudioMixerValue : kSilenceDb);
  SetMixer("AiEngine", save.isSound ? aiEngineAudioMixerValue : kSilenceDb);

  if (save.isMusic) {
    // Play is called only if the source was disabled. Since this method runs for every setting, a
    // plain Play would restart the tune whenever sound or vibration is toggled.
    if (engine::AudioSource* music = bgMusic.get(); music && !music->enabled()) {
      music->SetEnabled(true);
      SetMixer("bgm", bgmAudioMixerValue);
      music->Play();
    }
  } else {
    if (bgMusic) bgMusic->SetEnabled(false);
    SetMixer("bgm", kSilenceDb);
  }
  Show(p.musicOn, save.isMusic);
  Show(p.musicOff, !save.isMusic);

  Show(p.vibrationOn, save.isVibration);
  Show(p.vibrationOff, !save.isVibration);
  Tovra_SaveLoad::SaveProgress();
}

void Tovra_MainMenu::UpdateAvailableCoins() {
  if (menu_UI.totalCoins) menu_UI.totalCoins->text = std::to_string(SaveData::Instance().Coins);
}

// The final amount is written first, so it stands if the text has no DelayedCounter. With one, the
// counter is started from 0 up to the same amount.
void Tovra_MainMenu::updateCoinText() {
  UpdateAvailableCoins();
  engine::Text* coins = menu_UI.totalCoins.get();
  if (!coins) return;
  if (auto* counter = coins->GetComponent<DelayedCounter>())
    counter->StartCounting(0, SaveData::Instance().Coins);
}

void Tovra_MainMenu::LoadScene(const std::string& sceneName) {
  if (leaving_) return;  // once a load has started the menu is left for good
  // Set before the load starts, so Back, ChooseMode and further calls here are refused while the
  // loading screen is up.
  leaving_ = true;
  LoadingWidgets widgets;
  widgets.loadingPanel = menu_UI.loadingPanel;
  widgets.fillBar = menu_UI.fillBar;
  widgets.progressText = menu_UI.loadProgressText;
  SceneLoading::Start(this, LoadingScreen::MainMenu, widgets, sceneName);
}

void Tovra_MainMenu::GoToPlayerSelection() {
  LogMenuCompleted();
  Show(menu_UI.loadingPanel, true);
  LoadScene(kPlayerSelection);
}

void Tovra_MainMenu::GoToLevelSelection() {
  LogMenuCompleted();
  Show(menu_UI.loadingPanel, true);
  LoadScene(kLevelSelection);
}

void Tovra_MainMenu::PlayBtn() {
  LoadScene(std::string(EnumName(NextScene)));
}

// The player selection comes first when its scene is registered. Otherwise the mode panel takes
// its place, and ChooseMode starts the ride straight from the menu.
void Tovra_MainMenu::Play() {
  if (engine::SceneManager::IsRegistered(kPlayerSelection)) {
    GoToPlayerSelection();
    return;
  }
  ShowModes();
}

// Modes without a case of their own, FREE and CAREER among them, share the MyGamePlay scene. The
// spelling must match the registered scene exactly, because ChooseMode silently ignores a name
// that is not registered.
std::string Tovra_MainMenu::SceneForMode(GameMode mode) {
  switch (mode) {
    case GameMode::Offroad:
      return "OffRoadLevels";
    case GameMode::ExtremeRacing:
      return "ExtremeMode";
    case GameMode::Racing:
      return "RacingGamplay";
    default:
      return std::string(EnumName(Scenes::MyGamePlay));
  }
}

void Tovra_MainMenu::ChooseMode(GameMode mode) {
  std::string scene = SceneForMode(mode);
  // Checked before GameManager is touched, so a refused choice leaves the current mode and level
  // as they were.
  if (leaving_ || !engine::SceneManager::IsRegistered(scene)) return;
  GameManager& gm = GameManager::Instance();
  gm.currentGameMode = mode;
  gm.selectedLevel = 0;
  // FREE turns vehicle randomizing off, and the other modes set SessionStatus to 1. Racing and
  // ExtremeRacing change neither field.
  if (mode == GameMode::FREE)
    gm.randomizeVehicleInFreeMode = false;
  else if (mode != GameMode::Racing && mode != GameMode::ExtremeRacing)
    gm.SessionStatus = 1;
  LogMenuCompleted();
  LoadScene(scene);
}

void Tovra_MainMenu::ShowRateUs() {
  if (RateUs* prompt = RateUs::Instance.get()) prompt->ShowRateUs(true);
}

void Tovra_MainMenu::AdjustSound() {
  SaveData& save = SaveData::Instance();
  save.isSound = !save.isSound;
  SettingsAdjustment();
}

void Tovra_MainMenu::AdjustMusic() {
  SaveData& save = SaveData::Instance();
  save.isMusic = !save.isMusic;
  SettingsAdjustment();
}

void Tovra_MainMenu::AdjustVibration() {
  SaveData& save = SaveData::Instance();
  save.isVibration = !save.isVibration;
  SettingsAdjustment();
  // The flag has already been flipped, so the buzz comes only when vibration was just switched on.
  if (save.isVibration) engine::Vibration::Vibrate(kVibrationFeedbackMs);
}

void Tovra_MainMenu::RightControls() {
  SaveData::Instance().isRightControls = true;
  SettingsAdjustment();
}

void Tovra_MainMenu::LeftControls() {
  SaveData::Instance().isRightControls = false;
  SettingsAdjustment();
}

// Compares each panel with the given pointer, showing the match and hiding the rest. A null or
// unlisted panel therefore closes them all. HelpScreen is not in the list, which is why BackToMenu
// hides it separately.
void Tovra_MainMenu::ShowOnly(engine::GameObject* panel) {
  for (const engine::Ref<engine::GameObject>& g :
       {menu_UI.menuPanel, menu_UI.profilePanel, settingsPanel, modePanel, resetDialogue,
        menu_UI.ExitDialogue, inAppPanel})
    if (g) g->SetActive(g.get() == panel);
  for (const engine::Ref<engine::GameObject>& g : settingsPages)
    if (g) g->SetActive(g.get() == panel);
}

void Tovra_MainMenu::ShowProfile() {
  // SelectAvatar writes each pick into SaveData at once, so the avatar is remembered here for
  // BackToMenu to restore if the player leaves without confirming.
  avatarOnOpen_ = SaveData::Instance().SelectedAvatar;
  Show(menu_UI.menuPanel, false);
  Show(menu_UI.profilePanel, true);
  // An empty entry keeps the name the player has; what was typed last
  // time and not saved is gone.
  if (engine::Text* typed = menu_UI.inputName.get()) {
    // With an input field the text is cleared through the field, which holds the entry, and
    // without notifying its listeners. A bare Text is cleared directly.
    if (auto* field = typed->GetComponentInParent<engine::InputField>())
      field->SetTextWithoutNotify("");
    else
      typed->text.clear();
  }
}

// Returns null for an index outside the list, which ShowSavedProfile uses to fall back to the
// first picture.
engine::Sprite* Tovra_MainMenu::Avatar(int index) const {
  if (index < 0 || index >= static_cast<int>(playerAvatars.size())) return nullptr;
  return playerAvatars[static_cast<size_t>(index)].get();
}

void Tovra_MainMenu::SelectAvatar(int avatarIndex) {
  // An index the menu has no picture for would show nothing ever after.
  if (avatarIndex < 0 || avatarIndex >= static_cast<int>(playerAvatars.size())) return;
  // Changes the record in memory only. CreateProfile is what saves the pick, together with the
  // name.
  SaveData::Instance().SelectedAvatar = avatarIndex;
  engine::Sprite* picture = Avatar(avatarIndex);
  if (menu_UI.profileImg) menu_UI.profileImg->sprite = picture;
  if (menu_UI.ReplaceableAvatar) menu_UI.ReplaceableAvatar->sprite = picture;
}

// Makes a typed name fit for display: ASCII letters become capitals, control characters are
// dropped and outer spaces are cut, so "  bob " gives "BOB". The limit counts characters, not
// bytes, and includes the spaces and control characters removed later.
std::string Tovra_MainMenu::NormalizeName(const std::string& typed) {
  std::string out;
  int characters = 0;
  for (size_t i = 0; i < typed.size() && characters < kNameLimit;) {
    unsigned char c = static_cast<unsigned char>(typed[i]);
    // The lead byte of a UTF-8 character tells its length: 0xC3 shifted right by 5 is 0x6, so two
    // bytes belong together. Longer characters are copied whole and keep their case, since toupper
    // works on single bytes.
    size_t length = c < 0x80           ? 1
                    : (c >> 5) == 0x6  ? 2
                    : (c >> 4) == 0xE  ? 3
                    : (c >> 3) == 0x1E ? 4
                                       : 1;
    if (i + length > typed.size()) break;  // a cut-off character at the end
    if (length == 1) {
      // Control characters would garble the name wherever it is shown.
      if (c >= 0x20 && c != 0x7F) out += static_cast<char>(std::toupper(c));
    } else {
      out.append(typed, i, length);
    }
    i += length;
    ++characters;
  }
  size_t first = out.find_first_not_of(' ');
  // A name of nothing but spaces comes back empty, and CreateProfile treats it like no entry at
  // all.
  if (first == std::string::npos) return {};
  size_t last = out.find_last_not_of(' ');
  return out.substr(first, last - first + 1);
}

// A usable entry replaces the name. An empty one keeps the name the player has, and the default is
// used only when there is none. The save at the end also makes the chosen avatar permanent.
void Tovra_MainMenu::CreateProfile() {
  SaveData& save = SaveData::Instance();
  std::string typed = menu_UI.inputName ? NormalizeName(menu_UI.inputName->text) : std::string();
  if (!typed.empty())
    save.ProfileName = typed;
  else if (save.ProfileName.empty())
    save.ProfileName = kDefaultProfileName;
  save.ProfileCreated = true;
  if (menu_UI.profileName) menu_UI.profileName->text = save.ProfileName;
  Show(menu_UI.menuPanel, true);
  Show(menu_UI.profilePanel, false);
  Tovra_SaveLoad::SaveProgress();
}

// Only draws the profile and does not change the record: an empty name is shown as the default,
// and an avatar index without a picture shows the first one.
void Tovra_MainMenu::ShowSavedProfile() {
  const SaveData& save = SaveData::Instance();
  if (menu_UI.profileName)
    menu_UI.profileName->text = save.ProfileName.empty() ? kDefaultProfileName : save.ProfileName;
  engine::Sprite* picture = Avatar(save.SelectedAvatar);
  if (!picture) picture = Avatar(0);
  if (menu_UI.profileImg) menu_UI.profileImg->sprite = picture;
  if (menu_UI.ReplaceableAvatar) menu_UI.ReplaceableAvatar->sprite = picture;
}

void Tovra_MainMenu::Exit() {
  // Everything is saved as it changes; this last save makes sure of it.
  Tovra_SaveLoad::SaveProgress();
  engine::Application::Quit();
}

// Only opens the question; nothing is deleted until ResetSaveData runs.
void Tovra_MainMenu::AskResetSaveData() {
  ShowOnly(resetDialogue.get());
}

void Tovra_MainMenu::ResetSaveData() {
  Tovra_SaveLoad::DeleteProgress();
  // Deleting the old file alone leaves the record in the store, and loading
  // would bring the same progress back: the new game is written over it.
  SaveData::Instance() = SaveData();
  Tovra_SaveLoad::SaveProgress();
  // The fresh record is applied to everything already on screen, or the old sound settings, name,
  // avatar and coins would stay visible until the menu is loaded again.
  SettingsAdjustment();
  ShowSavedProfile();
  updateCoinText();
  ShowOnly(menu_UI.menuPanel.get());
}

void Tovra_MainMenu::MoreFunBtn() {
  // The page opens outside the game: say so, or say why it did not.
  const bool opened = engine::Application::OpenURL(kDeveloperPage);
  // The page has been requested by now, so a scene without a message text loses only the notice.
  if (!menu_UI.messageText) return;
  Helper::ShowMessage(menu_UI.messageText.get(),
                      opened ? "Our other games open in your browser"
                             : "No browser could be opened for our other games",
                      opened ? engine::Color(1, 1, 1, 1) : engine::Color(1, 0.45f, 0.4f, 1), 2.5f);
}

void Tovra_MainMenu::ShowAds() {
  Tovra_AdsManager::ShowBanner();
}

void Tovra_MainMenu::Delay() {
  Tovra_AdsManager::HideAdaptiveBanner();
}

void Tovra_MainMenu::ShowSettings() {
  ShowOnly(settingsPanel.get());
}

void Tovra_MainMenu::ShowSettingsPage(engine::GameObject* page) {
  ShowOnly(page);
}

void Tovra_MainMenu::ShowModes() {
  ShowOnly(modePanel.get());
}

void Tovra_MainMenu::BackToMenu() {
  // Has to be asked before ShowOnly closes the panel. CreateProfile closes it by itself, so a
  // confirmed avatar is not put back here.
  if (Open(menu_UI.profilePanel)) {
    // Left without creating the profile: the avatar it had stays.
    SaveData::Instance().SelectedAvatar = avatarOnOpen_;
    ShowSavedProfile();
  }
  Show(menu_UI.HelpScreen, false);
  ShowOnly(menu_UI.menuPanel.get());
}

// Opens over whatever is showing instead of going through ShowOnly, so HideExitDialogue returns
// the player to the same panel.
void Tovra_MainMenu::ShowExitDialogue() {
  Show(menu_UI.ExitDialogue, true);
}

void Tovra_MainMenu::HideExitDialogue() {
  Show(menu_UI.ExitDialogue, false);
}

// Disables the buttons whose scene is not registered, so they cannot ask for a load that has no
// target.
void Tovra_MainMenu::RefreshSceneButtons() {
  for (const SceneButton& b : sceneButtons)
    if (b.button) b.button->SetInteractable(engine::SceneManager::IsRegistered(b.scene));
}

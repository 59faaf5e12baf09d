#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameEnums.h"

// The menu's widgets and panels; any of them may be missing.
struct MainMenu_UI {
  engine::Ref<engine::Image> profileImg;
  engine::Ref<engine::Image> ReplaceableAvatar;
  engine::Ref<engine::Image> fillBar;
  engine::Ref<engine::Text> profileName;
  // What the player typed as a name.
  engine::Ref<engine::Text> inputName;
  engine::Ref<engine::Text> totalCoins;
  engine::Ref<engine::Text> loadProgressText;
  engine::Ref<engine::GameObject> storeBtn;
  engine::Ref<engine::GameObject> HelpScreen;
  engine::Ref<engine::GameObject> profilePanel;
  engine::Ref<engine::GameObject> menuPanel;
  engine::Ref<engine::GameObject> ExitDialogue;
  engine::Ref<engine::GameObject> loadingPanel;
  // A line that fades out: what a link button did.
  engine::Ref<engine::Text> messageText;
};

// The on/off marks of the settings panel, shown or hidden by the settings.
struct Settings_Props {
  engine::Ref<engine::GameObject> soundOn, soundOff;
  engine::Ref<engine::GameObject> musicOn, musicOff;
  engine::Ref<engine::GameObject> vibrationOn, vibrationOff;
  engine::Ref<engine::GameObject> leftControlOn, leftControlOff;
  engine::Ref<engine::GameObject> rightControlOn, rightControlOff;
};

// The main menu: starts the menu music, applies and edits the player's
// settings and profile, shows the coin balance and leads on to the game.
// Every change the player makes is saved at once.
class Tovra_MainMenu : public engine::Behaviour {
 public:
  static constexpr float kSilenceDb = -80;
  static constexpr const char* kDefaultProfileName = "PLAYER NAME";
  static constexpr const char* kPlayerSelection = "MyPlayerSelection";
  static constexpr const char* kLevelSelection = "MyLevelSelection";
  static constexpr const char* kDeveloperPage =
      "https://play.google.com/store/apps/developer?id=Spokes+Games";
  // The most a profile name may hold, in characters.
  static constexpr int kNameLimit = 14;

  static inline engine::Ref<Tovra_MainMenu> instance;

  std::vector<engine::Ref<engine::Sprite>> playerAvatars;
  Settings_Props settingsProps;
  MainMenu_UI menu_UI;
  Scenes NextScene = Scenes::MyPlayerSelection;
  int SequenceID = 0;
  engine::Ref<engine::AudioSource> bgMusic;
  engine::Ref<engine::AudioSource> defaultBtn_SFX, playBtn_SFX, backBtn_SFX;
  engine::Ref<engine::AudioMixer> masterMixer;
  float uiAudioMixerValue = 0;
  float sfxAudioMixerValue = 0;
  float bgmAudioMixerValue = 0;
  float aiEngineAudioMixerValue = 0;
  bool sameBGMInNextScene = true;
  std::vector<engine::Ref<engine::GameObject>> bgMusicReferences;

  // Beyond the plain menu: the mode choice Play offers while bicycle
  // selection is not in the build, the settings panel, the question before
  // a reset, and the panel the gameplay scene asks for on its way back.
  engine::Ref<engine::GameObject> modePanel;
  engine::Ref<engine::GameObject> settingsPanel;
  engine::Ref<engine::GameObject> resetDialogue;
  engine::Ref<engine::GameObject> inAppPanel;
  // The settings' own pages (display, controls): back leads to the settings.
  std::vector<engine::Ref<engine::GameObject>> settingsPages;
  // Buttons that lead to a scene, disabled while that scene is not in the build.
  struct SceneButton {
    engine::Ref<engine::Button> button;
    std::string scene;
  };
  std::vector<SceneButton> sceneButtons;

  void SoundsInitialization();
  void InitializeUI();
  void SettingsAdjustment();
  void UpdateAvailableCoins();
  void updateCoinText();
  void GoToPlayerSelection();
  void GoToLevelSelection();
  void PlayBtn();
  void ShowRateUs();
  void AdjustSound();
  void AdjustMusic();
  void AdjustVibration();
  void RightControls();
  void LeftControls();
  void ShowProfile();
  void SelectAvatar(int avatarIndex);
  void CreateProfile();
  void Exit();
  void ResetSaveData();
  void MoreFunBtn();
  void ShowAds();
  void Delay();

  // Play: bicycle selection when the build has it, else the mode choice.
  void Play();
  // A mode of the mode choice: the ride starts at its first level.
  void ChooseMode(GameMode mode);
  // The gameplay scene a mode is ridden in.
  static std::string SceneForMode(GameMode mode);
  void ShowSettings();
  // One of `settingsPages` in place of the settings panel.
  void ShowSettingsPage(engine::GameObject* page);
  void ShowModes();
  // Back to the main buttons from any panel; the profile panel's back
  // keeps the saved name and avatar.
  void BackToMenu();
  void AskResetSaveData();
  void ShowExitDialogue();
  void HideExitDialogue();
  // Enables each scene button whose scene the build has.
  void RefreshSceneButtons();
  // Shows the saved name and avatar.
  void ShowSavedProfile();

  // Leaves for `sceneName` behind the loading panel; the menu is left for
  // good once a load has started.
  void LoadScene(const std::string& sceneName);
  bool leaving() const { return leaving_; }
  // A typed name as it is stored: trimmed, in capitals, within the limit.
  static std::string NormalizeName(const std::string& typed);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowOnly(engine::GameObject* panel);
  void SetMixer(const char* parameter, float dB);
  engine::Sprite* Avatar(int index) const;

  bool leaving_ = false;
  int avatarOnOpen_ = 0;
};

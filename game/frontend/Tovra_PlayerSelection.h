#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/PlayerProperties.h"
#include "game/services/remote_config/AD_Placeholders.h"
#include "game/state/GameEnums.h"
#include "game/state/SaveData.h"

struct PlayerSelection_Sounds {
  engine::Ref<engine::AudioSource> bgMusic, defaultBtnSFX, nextBtnSFX, backBtnSFX, selectionBtnSFX,
      buyingBtnSFX;
  bool sameBGMInNextScene = false;
};

struct PlayerStats {
  engine::Ref<engine::Text> playerName;
  // Each bar sits in a parent image that is filled too.
  engine::Ref<engine::Image> healthFill, damageFill, rangeFill;
};

struct PlayerSelectionUI {
  engine::Ref<engine::Button> buyBtn, nextBtn;
  engine::Ref<engine::Image> profileImg;
  // Its first child holds the price text.
  engine::Ref<engine::Image> buyingCoinSlot;
  engine::Ref<engine::Image> loadingFillBar;
  engine::Ref<engine::Text> profileName, requiredCoins, loadProgressText, totalCoins,
      notEnoughCoins;
  engine::Ref<engine::GameObject> buyingPopup, rightBtn, leftBtn, loadingPanel, statsPanel;
};

// The bicycle selection screen: browse the bicycles one at a time on the
// turntable, buy a locked one with coins, pick the mode and go on to level
// selection (free mode rides at once).
class Tovra_PlayerSelection : public engine::Behaviour {
 public:
  static inline engine::Ref<Tovra_PlayerSelection> instance;
  // How long the "not enough coins" text stays.
  static constexpr float kNotEnoughSeconds = 1;

  PlayerSelection_Sounds soundProps;
  PlayerSelectionUI uIElements;
  PlayerStats playerStats;
  std::vector<engine::Ref<engine::Sprite>> playerAvatars;
  std::vector<PlayerProperties> playerProps;
  Scenes PreviousScene = Scenes::MyMainMenu;
  Scenes NextScene = Scenes::MyLevelSelection;
  int playerCounter = 0;
  std::vector<PlayerProps> tempProps;

  void SetInitialValues();
  void GetPlayerInfo();
  void RightSeletionBtn();
  void LeftSelectionBtn();
  void ScrollSelect(int selectIndex);
  void BuyBtn();
  void BuyWithCoins();
  void disableNotEnough();
  void CancelPopup();
  void UpdateAvailableCoins();
  void SelectCareerMode();
  void SelectTimeTrialMode();
  void SelectOffroadMode();
  void SelectGTStuntMode();
  void SelectFreeMode();
  void SelectRacingMode();
  void SelectExtremeRacingMode();
  void Play();
  void BackBtn();
  void ShowAds(AD_Placeholders id, const std::string& SceneName);
  void showBanner();
  void OpenURL(const std::string& url);

  // The scene Play leads to in `mode`; empty for a value outside the enum.
  std::string SceneFor(GameMode mode) const;
  bool leaving() const { return leaving_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Select(GameMode mode);
  void LoadScene(const std::string& sceneName);
  PlayerProperties* Current();
  // The bicycle shown becomes the one ridden, if the player owns it.
  void ChooseShown();

  bool leaving_ = false;
};

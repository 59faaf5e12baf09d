#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

// The records the gameplay controller is set up with: one per level, one per
// bicycle, and the scene's widgets and sounds. Any reference may be empty.

// One GT-stunt level; the normal record adds the weather to it.
struct gt_StuntLevel_Props {
  engine::Ref<engine::GameObject> gameLevel;
  engine::Ref<engine::Transform> spawnPoint;
  int winReward = 0;
  int loseReward = 0;
  bool isKillingIncluded = false;
  int targetsToKill = 0;
  int perKillReward = 0;
  bool isObjecttiveIncluded = false;
  int totalObjectives = 0;
  int perObjectiveReward = 0;
  bool isTimeBased = false;
  int timeInSeconds = 0;
  int timeReward = 0;
  bool failOnTimeUp = false;
  bool showInstruction = false;
  std::string levelInstruction;
  // The autopilot's seconds to the finish, the medals' yardstick; 0 unmeasured.
  float referenceTime = 0;
};

// One level of the normal (career, time trial, free, off-road) or racing list.
struct Gameplay_Level_Props : gt_StuntLevel_Props {
  bool isRain = false;
  bool isWind = false;
  bool isThunderStorm = false;
};

// One bicycle, in bicycle-selection order, with the rider's body textures.
struct Gameplay_PlayerProps {
  engine::Ref<engine::GameObject> player;
  std::vector<engine::Ref<engine::Texture2D>> playerTextures;
};

struct Gameplay_UI {
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> ModeUnlockPanel;
  engine::Ref<engine::GameObject> freeMode_LevelComplete;
  engine::Ref<engine::GameObject> levelCompletePanel;
  engine::Ref<engine::GameObject> gameCompletePanel;
  engine::Ref<engine::GameObject> levelFailPanel;
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::GameObject> instructionPanel;
  engine::Ref<engine::GameObject> revivePanel;
  engine::Ref<engine::GameObject> cycleAllControls;
  engine::Ref<engine::GameObject> cycleLeftControls;
  engine::Ref<engine::GameObject> cycleRightControls;
  engine::Ref<engine::Text> gameLevel;
  engine::Ref<engine::Text> levelTime;
  engine::Ref<engine::Text> totalCoins;
  engine::Ref<engine::Text> totalKills;
  engine::Ref<engine::Text> startInstruction;
  engine::Ref<engine::Text> loadProgressText;
  engine::Ref<engine::Text> ModeUnlockPanelText;
  engine::Ref<engine::Text> freeMode_levelCompleteCoins;
  engine::Ref<engine::Text> levelCompleteCoins;
  engine::Ref<engine::Text> levelFailedCoins;
  // Why the ride failed, in a word or two.
  engine::Ref<engine::Text> levelFailedReason;
  engine::Ref<engine::Text> gameCompleteCoins;
  engine::Ref<engine::Text> freeMode_levelCompleteFlips;
  engine::Ref<engine::Text> levelCompleteFlips;
  engine::Ref<engine::Text> levelFailedFlips;
  engine::Ref<engine::Text> gameCompleteFlips;
  engine::Ref<engine::Text> bestTime1;
  engine::Ref<engine::Text> bestTime2;
  engine::Ref<engine::Image> loadingBarFill;
  engine::Ref<engine::Image> LandSlidingImage;
  engine::Ref<engine::RawImage> CameraRawImage;
};

struct GamePlay_Sounds {
  engine::Ref<engine::AudioSource> bgMusic;
  engine::Ref<engine::AudioSource> defaultBtnSFX;
  engine::Ref<engine::AudioSource> winSFX;
  engine::Ref<engine::AudioSource> loseSFX;
  engine::Ref<engine::AudioSource> gameCompleteSFX;
  engine::Ref<engine::AudioSource> countDownSFX;
  engine::Ref<engine::AudioSource> sparklesSfx;
  engine::Ref<engine::AudioSource> cheerSfx;
  // The off-road clock's last fifteen seconds.
  engine::Ref<engine::GameObject> CountDown;
};

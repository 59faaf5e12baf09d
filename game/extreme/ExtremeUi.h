/*
 * Groups the scene references that GameController shows, fills and plays during a ride. The two
 * structs hold no logic: the controller passes their members to small helpers that skip an empty
 * Ref, so a scene can leave entries unset.
 */
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The extreme scene's panels and texts; any of them may be missing.
struct ExtremeUi {
  engine::Ref<engine::GameObject> Hud;
  engine::Ref<engine::GameObject> controlsPanel;
  engine::Ref<engine::GameObject> ArrowControls;
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> LevelComplete;
  engine::Ref<engine::GameObject> levelFailed;
  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<engine::GameObject> NewModeUnlockPanel;
  engine::Ref<engine::Text> Levelno;
  // Receives the coins earned by knock-offs, not their number: 3 of them show as 30.
  engine::Ref<engine::Text> killCountText;
  engine::Ref<engine::Text> levelRewardText;
  engine::Ref<engine::Text> totalRewardtext;
  engine::Ref<engine::Text> NewModeUnlockPanelText;
  // The knock-offs so far, on the HUD while riding.
  engine::Ref<engine::Text> killsHud;
};

// The extreme scene's sounds.
struct ExtremeSfx {
  engine::Ref<engine::AudioSource> playerCycleSource;
  engine::Ref<engine::AudioSource> playerDieSource;
  engine::Ref<engine::AudioSource> gameplayBg;
  engine::Ref<engine::AudioSource> PartyPurposeSource;
  engine::Ref<engine::AudioSource> WinSource;
  engine::Ref<engine::AudioSource> failedSorce;
  // Plays the one-shot clips drawn from the two lists below; without it neither list is heard.
  engine::Ref<engine::AudioSource> generalSource;
  std::vector<engine::Ref<engine::AudioClip>> playerJumpClips;
  std::vector<engine::Ref<engine::AudioClip>> enemyDieClips;
};

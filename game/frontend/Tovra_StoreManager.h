#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// What a store offer unlocks once its videos are watched.
enum class UnlockingType { UnlockAllLevels = 0, UnlockAllPlayers = 1, UnlockAllGame = 2 };

// One offer of the store: watch `totalVideoCount` rewarded videos, get the unlock.
struct unlockingButtons {
  UnlockingType btnType = UnlockingType::UnlockAllLevels;
  engine::Ref<engine::Button> btn;
  int totalVideoCount = 1;
  int watchedVideoCount = 0;
  engine::Ref<engine::Text> descriptionText;
  // Optional: "/" and the target, and the watched count.
  engine::Ref<engine::Text> totalVideoCountText;
  engine::Ref<engine::Text> watchedVideoCountText;
};

// The store panel: the coin balance and the offers that unlock levels,
// bicycles or the whole game for watched videos. Each video watched to its
// end moves its offer on by one and is saved at once; an offer that reaches
// its target applies its unlock (again at every start: the unlocks are
// idempotent). The list is in the order levels, bicycles, whole game.
class Tovra_StoreManager : public engine::Behaviour {
 public:
  static constexpr const char* kUnlockedText = "Unlocked";

  static inline engine::Ref<Tovra_StoreManager> instance;

  engine::Ref<engine::Text> Coins;
  std::vector<unlockingButtons> allUnlockingButtons;
  bool _isConnected = false;
  // The offer whose video is playing.
  int currentButton = 0;
  // No video request is pending.
  bool isShowVideoNow = true;

  void localSaveStoreData();
  void LoadSavedStoreData();
  void setUpUi();
  void UpdateCoins();
  void onButonClick(int index);
  void watchVideoSuccessfull();
  static bool CoinsCheck(int amount);
  void checkingForAlreadyUnlock();
  void CloseStore();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Disable(size_t index);
  // Counts and captions from the record, or the scene's when it has none.
  void Refresh();
  void Rearm();
  // Real seconds a requested video has to come on screen before the offers
  // give up waiting for it (a display failure shows nothing).
  static constexpr float kVideoShowsWithin = 2;
  bool started_ = false;
  bool videoSeen_ = false;
  float requestedAt_ = 0;
  std::vector<int> configuredCounts_;
  std::vector<std::string> captions_;
};

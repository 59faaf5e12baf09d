#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/platform/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frontend/Tovra_RewardItem.h"
#include "game/state/SaveData.h"

// The daily rewards: a fixed sequence of cards, one claim at a time with at
// least a day between two claims, counted by the device's clock.
//
// The clock is the player's to set, and may be moved back and forth: a
// reward is due only once the clock reads a whole day (24 hours) past the
// latest claim time ever seen. A clock put back makes nothing due, and
// putting it forward again grants nothing until that day has passed.
// A claim is saved before the panel shows what it granted. After the last
// card the sequence starts again.
class Tovra_DailyRewards : public engine::Behaviour {
 public:
  static constexpr const char* kClaimText = "CLAIM YOUR REWARD!";
  static constexpr const char* kComeBackText = "COME BACK AFTAR ONE DAY!";
  static constexpr long long kDaySeconds = 24 * 60 * 60;
  // Store key an earlier build kept the claim time in when the clock read
  // earlier than it; read once, into the record, and removed.
  static constexpr const char* kClaimAheadKey = "DailyRewardsClaimAhead";
  // The large card of the sequence.
  static constexpr int kLargeCard = 14;

  static inline engine::Ref<Tovra_DailyRewards> instance;

  bool isDebug = false;
  bool initOnEnable = true;
  std::vector<Tovra_RewardItem> rewards;
  engine::Ref<engine::Sprite> claimedSpriteSmall, unclaimedAvailableSpriteSmall;
  engine::Ref<engine::Sprite> claimedSprite, unclaimedAvailableSprite;
  engine::Ref<engine::GameObject> debugPanel;
  engine::Ref<engine::GameObject> dailyRewardsPanel;
  engine::Ref<engine::GameObject> rewardCollectPanel;
  engine::Ref<engine::Text> timeDueText;
  engine::Ref<engine::Button> claimBtn;
  engine::Ref<engine::Button> closeButton;
  engine::Event<> OnRewardClaim;
  int currentRewardDay = 0;
  bool isRewardAvailable = false;
  engine::DeviceClock::TimePoint debugNowTime = engine::DeviceClock::Now();
  // Optional: a mark by the button that opens the panel, shown while a
  // reward is due, for a scene where the panel does not open by itself.
  engine::Ref<engine::GameObject> rewardDueBadge;
  // Optional: how long until the next reward, kept up while the panel shows.
  engine::Ref<engine::Text> timeLeftText;
  // The saved bicycle list as the bicycle shop starts it (names, stats,
  // locks in shop order). A bicycle card claimed before the shop was ever
  // opened first makes the list from this, so the bicycle it names has a
  // place to be unlocked in.
  std::vector<PlayerProps> shopBicycles;

  void InitDailyRewards();
  void LocalLoadDailyRewardsData();
  void LocalSaveDailyRewardsData();
  void CheckForAvailebleReward();
  void UpdateUi();
  void UpdateDailyRewardsCards();
  void ClaimReward();
  void ShowRewardCollectPanel();
  void ShowDailyRewardsPanel(bool forceShow);
  void AdvanceOneDay();
  // The close button: the panel and what it showed of a claim go away.
  void CloseDailyRewardsPanel();
  void CloseRewardCollectPanel();

  // What a card says of its reward, and what the collect panel says of it
  // (nullopt: the scene's own text stays).
  static std::string RewardText(const Tovra_RewardItem& item);
  static std::optional<std::string> CollectText(const Tovra_RewardItem& item);
  // A float as a number is shown by default: 250.9, 250.
  static std::string FloatText(float value);
  // "NEXT REWARD IN 23:59:59".
  static std::string TimeLeftText(long long seconds);
  // The bicycle a PLAYER card unlocks, by its place; -1 for none.
  static int BicycleForCard(int cardIndex);

  // A claim time as it is saved, and back: seconds of the local calendar,
  // so "a day later" is the same hour the next day. Unreadable text gives
  // nullopt; the never-claimed time gives the earliest value.
  static std::string FormatTime(const std::tm& local);
  static std::optional<long long> ParseTime(const std::string& text);
  static long long CalendarSeconds(const std::tm& local);
  static std::string FormatSeconds(long long calendarSeconds);
  // Seconds until the next reward is due; 0 when it is.
  long long secondsToNextReward() const { return secondsToNext_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  std::tm Now() const;
  // The claim time an earlier build kept aside, while the record's claim
  // time is still the one it was saved beside.
  static std::optional<long long> ClaimAhead(const std::string& claimTime);
  // UpdateUi without stopping the claim's own routine.
  void ShowStatus();
  void SetCardLook(int index, bool claimed);
  void Apply(const Tovra_RewardItem& item, int index);
  void MakeBicycleList();
  engine::Routine AfterClaim(int index);

  long long secondsToNext_ = 0;
  float nextLook_ = 0;
  // The collect panel's own text, for the rewards that say nothing of their own.
  std::optional<std::string> designedCollectText_;
};

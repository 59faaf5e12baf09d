#include "game/frontend/Tovra_DailyRewards.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/FloatText.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "game/boot/Helper.h"
#include "game/frontend/Tovra_MainMenu.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

void ShowButton(const engine::Ref<engine::Button>& b, bool shown) {
  if (b) b->gameObject()->SetActive(shown);
}

engine::Text* TextOf(engine::GameObject* parent, const char* name) {
  engine::GameObject* g = parent ? Helper::FindChild(parent, name) : nullptr;
  return g ? g->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ImageOf(engine::GameObject* parent, const char* name) {
  engine::GameObject* g = parent ? Helper::FindChild(parent, name) : nullptr;
  return g ? g->GetComponent<engine::Image>() : nullptr;
}

// Days from 1 January of year 1 in the proleptic Gregorian calendar.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 306;
}

bool LeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

void Tovra_DailyRewards::Awake() {
  instance = this;
  GameManager& gm = GameManager::Instance();
  if (!gm.Initialized) {
    // Started before any screen loaded the record: saving the cards now
    // would write a new game over the player's progress.
    gm.Initialized = true;
    Tovra_SaveLoad::LoadProgress();
  }
  const auto& saved = SaveData::Instance().dailyRewardsData.rewards;
  if (saved && !saved->empty())
    LocalLoadDailyRewardsData();
  else
    LocalSaveDailyRewardsData();
  isDebug = false;
  ShowButton(closeButton, false);
  if (engine::Text* info = TextOf(rewardCollectPanel.get(), "Text Info"))
    designedCollectText_ = info->text;
}

void Tovra_DailyRewards::OnEnable() {
  if (initOnEnable) InitDailyRewards();
}

void Tovra_DailyRewards::Start() {
  // The panel waits to be opened: the badge still tells whether a reward is due.
  if (!initOnEnable) CheckForAvailebleReward();
}

void Tovra_DailyRewards::Update() {
  // Once a second: on the open panel the wait counts down and the claim
  // comes up when its time does; closed, the badge follows the clock.
  if (engine::Time::unscaledTime < nextLook_) return;
  nextLook_ = engine::Time::unscaledTime + 1;
  const bool open = dailyRewardsPanel && dailyRewardsPanel->activeInHierarchy();
  if (open && isRewardAvailable) return;
  if (!open && !rewardDueBadge) return;
  CheckForAvailebleReward();
  if (open) ShowStatus();
}

void Tovra_DailyRewards::LateUpdate() {
  // Back closes the panel when its close button would, a shown reward
  // first. The menu took the same press for a question to quit: that goes.
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  const bool collecting = rewardCollectPanel && rewardCollectPanel->activeInHierarchy();
  const bool closable = dailyRewardsPanel && dailyRewardsPanel->activeInHierarchy() &&
                        closeButton && closeButton->gameObject()->activeSelf();
  if (!collecting && !closable) return;
  if (collecting)
    CloseRewardCollectPanel();
  else
    CloseDailyRewardsPanel();
  if (Tovra_MainMenu* menu = Tovra_MainMenu::instance.get()) {
    menu->HideExitDialogue();
    menu->updateCoinText();
  }
}

std::string Tovra_DailyRewards::TimeLeftText(long long seconds) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "NEXT REWARD IN %02lld:%02lld:%02lld", seconds / 3600,
                seconds % 3600 / 60, seconds % 60);
  return buffer;
}

void Tovra_DailyRewards::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void Tovra_DailyRewards::InitDailyRewards() {
  CheckForAvailebleReward();
  UpdateUi();
}

void Tovra_DailyRewards::LocalLoadDailyRewardsData() {
  const auto& saved = SaveData::Instance().dailyRewardsData.rewards;
  if (!saved) return;
  for (size_t i = 0; i < saved->size() && i < rewards.size(); ++i)
    rewards[i].claimed = (*saved)[i].isClaimed;
}

void Tovra_DailyRewards::LocalSaveDailyRewardsData() {
  std::vector<Tovra_DailyRewardSaveableAttributes> list;
  for (const Tovra_RewardItem& item : rewards)
    list.push_back({item.day, item.claimed});
  SaveData::Instance().dailyRewardsData.rewards = std::move(list);
  Tovra_SaveLoad::SaveProgress();
}

std::tm Tovra_DailyRewards::Now() const {
  if (!isDebug) return engine::DeviceClock::LocalNow();
  std::time_t t = std::chrono::system_clock::to_time_t(debugNowTime);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

void Tovra_DailyRewards::CheckForAvailebleReward() {
  Tovra_DailyRewardsSaveableData& data = SaveData::Instance().dailyRewardsData;
  // The record decides which cards are claimed: it may have been reset
  // since the panel last looked.
  if (data.rewards && !data.rewards->empty()) {
    LocalLoadDailyRewardsData();
  } else {
    for (Tovra_RewardItem& item : rewards)
      item.claimed = false;
    LocalSaveDailyRewardsData();
  }
  const std::tm nowTm = Now();
  const long long now = CalendarSeconds(nowTm);
  std::optional<long long> last = ParseTime(data.lastRewardClaimTime);
  const std::string claimTime = data.lastRewardClaimTime;
  if (std::optional<long long> ahead = ClaimAhead(data.lastRewardClaimTime)) {
    // An earlier build moved the claim time back to the clock when the clock
    // read earlier, and kept the real one beside it: that one is the claim.
    if (last && *ahead > *last) {
      data.lastRewardClaimTime = FormatSeconds(*ahead);
      last = ahead;
    }
  }
  if (!last) {
    // A claim time that cannot be read is taken as a claim made now: a
    // mangled record never pays out early, and waits a day at most.
    engine::Log::Info("Daily rewards: last claim time '" + data.lastRewardClaimTime +
                      "' cannot be read; counting it from now");
    data.lastRewardClaimTime = FormatTime(nowTm);
    last = now;
  }
  if (data.lastRewardClaimTime != claimTime) Tovra_SaveLoad::SaveProgress();
  if (engine::KeyValueStore::HasKey(kClaimAheadKey) && Tovra_SaveLoad::SaveProblem().empty()) {
    // Only once the claim time it held is in the record for good.
    engine::KeyValueStore::DeleteKey(kClaimAheadKey);
    engine::KeyValueStore::Save();
  }
  // The claim time only ever moves forward (a claim is made a day past the
  // one before), so it is the latest claim time ever seen; a clock put back
  // reads behind it and nothing is due until the clock is a day past it
  // again, however often it is moved back and forth.
  const long long elapsed = now - *last;
  isRewardAvailable = elapsed >= kDaySeconds;
  secondsToNext_ = isRewardAvailable ? 0 : kDaySeconds - elapsed;
  Show(rewardDueBadge, isRewardAvailable);

  bool allClaimed = !rewards.empty();
  for (const Tovra_RewardItem& item : rewards)
    allClaimed = allClaimed && item.claimed;
  if (allClaimed && isRewardAvailable) {
    // The sequence is done and a new day has come: it starts again.
    for (Tovra_RewardItem& item : rewards)
      item.claimed = false;
    LocalSaveDailyRewardsData();
  }

  currentRewardDay = static_cast<int>(rewards.size());
  for (size_t i = 0; i < rewards.size(); ++i) {
    if (rewards[i].claimed) {
      SetCardLook(static_cast<int>(i), true);
      continue;
    }
    currentRewardDay = static_cast<int>(i);
    SetCardLook(static_cast<int>(i), false);
    break;
  }
}

void Tovra_DailyRewards::SetCardLook(int index, bool claimed) {
  engine::GameObject* card = rewards[static_cast<size_t>(index)].rewardUiObject.get();
  if (!card) return;
  const bool large = index == kLargeCard;
  engine::Sprite* look =
      claimed ? (large ? claimedSprite : claimedSpriteSmall).get()
              : (large ? unclaimedAvailableSprite : unclaimedAvailableSpriteSmall).get();
  if (auto* image = card->GetComponent<engine::Image>(); image && look) image->sprite = look;
  if (engine::GameObject* shine = Helper::FindChild(card, "Shine")) shine->SetActive(!claimed);
}

void Tovra_DailyRewards::UpdateUi() {
  StopAllRoutines();
  ShowStatus();
}

void Tovra_DailyRewards::ShowStatus() {
  if (isDebug) Show(debugPanel, true);
  const bool canClaim = isRewardAvailable && currentRewardDay < static_cast<int>(rewards.size());
  if (canClaim) {
    Show(dailyRewardsPanel, true);
    if (timeDueText) timeDueText->text = kClaimText;
  } else {
    if (timeDueText) timeDueText->text = kComeBackText;
  }
  // The panel can always be left, a due reward unclaimed: it stays due and
  // the menu's badge says so.
  ShowButton(closeButton, true);
  if (claimBtn) claimBtn->SetInteractable(canClaim);
  if (timeLeftText) timeLeftText->text = canClaim ? std::string() : TimeLeftText(secondsToNext_);
  UpdateDailyRewardsCards();
}

std::string Tovra_DailyRewards::FloatText(float value) {
  return engine::ShortestFloatText(value);
}

std::string Tovra_DailyRewards::RewardText(const Tovra_RewardItem& item) {
  switch (item.rewardType) {
    case RewardType::COINS:
      return FloatText(item.rewardAmount) + " " + item.rewardName;
    case RewardType::PLAYER:
      return item.rewardName;
    case RewardType::REMOVE_ADS:
      return "REMOVE ADS";
    case RewardType::UNLOCK_ALL_BIKES:
      return "UNLOCK ALL CYCLES";
    case RewardType::UNLOCK_EVERYTHING:
      return "UNLOCK EVERYTHING";
  }
  return {};
}

void Tovra_DailyRewards::UpdateDailyRewardsCards() {
  for (size_t i = 0; i < rewards.size(); ++i) {
    const Tovra_RewardItem& item = rewards[i];
    engine::GameObject* card = item.rewardUiObject.get();
    if (!card) continue;
    if (engine::Text* day = TextOf(card, "Text Day")) day->text = "DAY " + std::to_string(i + 1);
    if (engine::Image* image = ImageOf(card, "Image Reward")) image->sprite = item.rewardImage;
    if (engine::Text* text = TextOf(card, "Text Reward")) text->text = RewardText(item);
  }
}

int Tovra_DailyRewards::BicycleForCard(int cardIndex) {
  switch (cardIndex) {
    case 1:
      return 1;
    case 6:
      return 2;
    case 9:
      return 3;
    default:
      return -1;
  }
}

void Tovra_DailyRewards::MakeBicycleList() {
  std::vector<PlayerProps>& saved = SaveData::Instance().Players;
  // As the shop fills it at its start: entries it lacks are appended, and a
  // store offer of every bicycle taken this run opens them.
  for (size_t i = saved.size(); i < shopBicycles.size(); ++i) {
    PlayerProps p = shopBicycles[i];
    if (GameManager::Instance().isForcedUnlockedPlayers) p.isLocked = false;
    saved.push_back(p);
  }
}

void Tovra_DailyRewards::Apply(const Tovra_RewardItem& item, int index) {
  SaveData& save = SaveData::Instance();
  if (item.rewardType == RewardType::PLAYER || item.rewardType == RewardType::UNLOCK_ALL_BIKES ||
      item.rewardType == RewardType::UNLOCK_EVERYTHING)
    MakeBicycleList();
  switch (item.rewardType) {
    case RewardType::COINS: {
      long long coins =
          static_cast<long long>(save.Coins) + static_cast<long long>(item.rewardAmount);
      save.Coins = static_cast<int>(std::clamp<long long>(coins, 0, INT_MAX));
      break;
    }
    case RewardType::PLAYER: {
      int bicycle = BicycleForCard(index);
      if (bicycle >= 0 && bicycle < static_cast<int>(save.Players.size()))
        save.Players[static_cast<size_t>(bicycle)].isLocked = false;
      break;
    }
    case RewardType::REMOVE_ADS:
      Helper::RemoveAds();
      break;
    case RewardType::UNLOCK_ALL_BIKES:
      Helper::UnlockAllPlayers();
      break;
    case RewardType::UNLOCK_EVERYTHING:
      Helper::RemoveAds();
      Helper::UnlockAllPlayers();
      Helper::UnlockAllLevels();
      break;
  }
}

void Tovra_DailyRewards::ClaimReward() {
  const int k = currentRewardDay;
  if (k < 0 || k >= static_cast<int>(rewards.size())) return;
  // The clock may have moved since the panel opened.
  CheckForAvailebleReward();
  if (!isRewardAvailable || currentRewardDay != k) {
    UpdateUi();
    return;
  }
  Tovra_RewardItem& item = rewards[static_cast<size_t>(k)];
  // The card is marked claimed in the record before the reward goes in, so
  // every save from here on (the unlocks save as they go) carries the claim
  // with it: a kill can never leave a reward paid and its card still open.
  item.claimed = true;
  SaveData::Instance().dailyRewardsData.lastRewardClaimTime = FormatTime(Now());
  isRewardAvailable = false;
  Show(rewardDueBadge, false);
  std::vector<Tovra_DailyRewardSaveableAttributes> list;
  for (const Tovra_RewardItem& r : rewards)
    list.push_back({r.day, r.claimed});
  SaveData::Instance().dailyRewardsData.rewards = std::move(list);
  Apply(item, k);
  LocalSaveDailyRewardsData();
  engine::Log::Info("Daily reward claimed: " + item.day + " (" + RewardText(item) + ")");
  if (claimBtn) claimBtn->SetInteractable(false);
  ShowButton(closeButton, true);
  StartRoutine(AfterClaim(k), "AfterClaim");
}

engine::Routine Tovra_DailyRewards::AfterClaim(int index) {
  co_await engine::RealSeconds(0.1);
  currentRewardDay = index;
  ShowRewardCollectPanel();
  co_await engine::RealSeconds(0.1);
  CheckForAvailebleReward();
  ShowStatus();
  OnRewardClaim.Invoke();
}

std::optional<std::string> Tovra_DailyRewards::CollectText(const Tovra_RewardItem& item) {
  switch (item.rewardType) {
    case RewardType::COINS:
      return "You've Got " + std::to_string(static_cast<long long>(item.rewardAmount)) + " " +
             item.rewardName;
    case RewardType::PLAYER:
      return "You've Unlocked " + item.rewardName;
    case RewardType::UNLOCK_ALL_BIKES:
      return "You've " + item.rewardName;
    default:
      return std::nullopt;
  }
}

void Tovra_DailyRewards::ShowRewardCollectPanel() {
  if (currentRewardDay < 0 || currentRewardDay >= static_cast<int>(rewards.size())) return;
  const Tovra_RewardItem& item = rewards[static_cast<size_t>(currentRewardDay)];
  Show(rewardCollectPanel, true);
  engine::GameObject* panel = rewardCollectPanel.get();
  if (engine::Image* image = ImageOf(panel, "Image Reward")) image->sprite = item.rewardImage;
  // A reward without words of its own gets the scene's, not what the last
  // claim said.
  std::optional<std::string> text = CollectText(item);
  if (!text) text = designedCollectText_;
  if (engine::Text* info = TextOf(panel, "Text Info"); info && text) info->text = *text;
}

void Tovra_DailyRewards::ShowDailyRewardsPanel(bool forceShow) {
  CheckForAvailebleReward();
  UpdateUi();
  if (forceShow) Show(dailyRewardsPanel, true);
}

void Tovra_DailyRewards::AdvanceOneDay() {
  debugNowTime += std::chrono::hours(24);
  CheckForAvailebleReward();
  UpdateUi();
}

void Tovra_DailyRewards::CloseDailyRewardsPanel() {
  Show(rewardCollectPanel, false);
  Show(dailyRewardsPanel, false);
}

void Tovra_DailyRewards::CloseRewardCollectPanel() {
  Show(rewardCollectPanel, false);
}

std::optional<long long> Tovra_DailyRewards::ClaimAhead(const std::string& claimTime) {
  const std::string stored = engine::KeyValueStore::GetString(kClaimAheadKey);
  const size_t bar = stored.find('|');
  if (bar == std::string::npos || stored.substr(bar + 1) != claimTime) return std::nullopt;
  return ParseTime(stored.substr(0, bar));
}

std::string Tovra_DailyRewards::FormatSeconds(long long calendarSeconds) {
  long long days = calendarSeconds / kDaySeconds;
  long long rest = calendarSeconds % kDaySeconds;
  // Back from days to the calendar date, the inverse of DaysFromCivil.
  days += 306;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  std::tm t{};
  t.tm_mday = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.tm_mon = static_cast<int>(mp < 10 ? mp + 2 : mp - 10);
  t.tm_year = static_cast<int>(yoe + era * 400 + (t.tm_mon <= 1 ? 1 : 0)) - 1900;
  t.tm_hour = static_cast<int>(rest / 3600);
  t.tm_min = static_cast<int>(rest % 3600 / 60);
  t.tm_sec = static_cast<int>(rest % 60);
  return FormatTime(t);
}

std::string Tovra_DailyRewards::FormatTime(const std::tm& local) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return buffer;
}

long long Tovra_DailyRewards::CalendarSeconds(const std::tm& local) {
  long long days = DaysFromCivil(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                                 static_cast<unsigned>(local.tm_mday));
  return days * kDaySeconds + local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
}

std::optional<long long> Tovra_DailyRewards::ParseTime(const std::string& text) {
  // Exactly the saved form, "YYYY-MM-DD HH:MM:SS"; anything else is unreadable.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  auto field = [&text](size_t at, size_t length, int& out) {
    auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + length, out);
    return ec == std::errc() && end == text.data() + at + length;
  };
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!field(0, 4, year) || !field(5, 2, month) || !field(8, 2, day) || !field(11, 2, hour) ||
      !field(14, 2, minute) || !field(17, 2, second))
    return std::nullopt;
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 60)
    return std::nullopt;
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return CalendarSeconds(t);
}

/*
 * Checks how coins, bicycles, levels and ad removal are granted by daily cards, store offers and
 * rewarded videos. The fixture freezes the device clock and puts the network within reach, while
 * fake ad networks pay at once or not at all, so each outcome follows from the test's own steps.
 * Builders assemble a screen inside a BuildScope, and a test then runs frames, moves the clock or
 * taps an offer. After a clock move the daily panel is shown again before availability is read.
 * Grants are often checked through Stored, which reads the saved text rather than the live record.
 */
#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/boot/Helper.h"
#include "game/frontend/CoinsRewardOfferwall.h"
#include "game/frontend/InterstitialRewardedWork.h"
#include "game/frontend/Tovra_DailyRewards.h"
#include "game/frontend/Tovra_StoreManager.h"
#include "game/frontend/VideoRewardOfferWall.h"
#include "game/services/ads/AdsViewState.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/remote_config/RemoteConfigManager.h"
#include "game/services/remote_config/RemoteConfigVariable.h"
#include "tests/game/frontend/FrontendFixture.h"
#include "tests/game/services/FakeAdManagers.h"

namespace {

using engine::DeviceClock;
using engine::GameObject;

// 10:00 local time on a day of no clock change.
DeviceClock::TimePoint TenOClock() {
  // Years count from 1900 and months from 0, so 5 is the sixth month. With tm_isdst at -1, mktime
  // itself decides whether summer time applies, which keeps the hour at 10 in the machine's own
  // zone.
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 5;
  t.tm_mday = 10;
  t.tm_hour = 10;
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// A network whose videos pay at once, or never.
class PayingMax : public services_test::FakeMax {
 public:
  // Set to false, a video is requested and recorded but its reward callback never runs, as with
  // one that is closed early or still playing.
  bool pays = true;
  void ShowRewardedVideo(std::function<void()> reward, std::function<void()>,
                         std::function<void()>) override {
    // The call is recorded before the reward runs, and the reward runs before this method returns.
    // A test can therefore check both straight after the tap, without stepping a frame. The other
    // two callbacks are ignored.
    calls.push_back("ShowRewardedVideo");
    if (pays && reward) reward();
  }
};

class RewardsTest : public frontend_test::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    // Time stands still from here on and changes only through DeviceClock::Move, so a limit such
    // as 24 hours can be tested exactly.
    DeviceClock::Freeze(TenOClock());
    Tovra_AdsManager::ResetForTests();
    engine::Application::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    GameManager::Instance().Initialized = true;
  }
  void TearDown() override {
    // The frozen clock is global state; left in place it would carry over into whatever test runs
    // next.
    DeviceClock::Reset();
    FrontendTest::TearDown();
  }

  // The ad services as a scene has them, with a video at hand or not.
  PayingMax* Ads(bool videoReady) {
    // The scope stays open until the return, so the remote variables and the video flag are set
    // before it closes.
    engine::BuildScope scope;
    GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigManager>()->remoteConfigVariables =
        SceneRemoteConfigVariables();
    auto* max = GameObject::Create("Max")->AddComponent<PayingMax>();
    max->videoReady = videoReady;
    return max;
  }

  // Builds the daily panel with one card object for each reward. The cards passed in may already
  // be marked as claimed, which lets a test begin in the middle of the sequence. Each call
  // replaces collect_, so after a rebuild it points to the newest panel.
  Tovra_DailyRewards* Daily(const std::vector<Tovra_RewardItem>& cards) {
    engine::BuildScope scope;
    GameObject* host = Element("DailyRewards");
    collect_ = Element("RewardCollectPanel");
    // This is the scene's own wording, which must come back when a reward has no words of its own.
    Label("Text Info", collect_)->text = "Enjoy!";
    collect_->SetActive(false);
    auto* daily = host->AddComponent<Tovra_DailyRewards>();
    daily->rewards = cards;
    for (size_t i = 0; i < daily->rewards.size(); ++i) {
      GameObject* card = Element("Card" + std::to_string(i));
      Label("Text Day", card);
      Label("Text Reward", card);
      daily->rewards[i].rewardUiObject = card;
    }
    daily->rewardCollectPanel = collect_;
    daily->dailyRewardsPanel = Element("DailyRewardsPanel");
    daily->timeDueText = Label("TimeDueText");
    daily->claimBtn = Element("ClaimBtn")->AddComponent<engine::Button>();
    return daily;
  }

  static Tovra_RewardItem Card(RewardType type, float amount = 0, const std::string& name = "") {
    Tovra_RewardItem item;
    item.day = "Day";
    item.rewardType = type;
    item.rewardAmount = amount;
    item.rewardName = name;
    return item;
  }

  // Parses the saved text into a fresh record. A change made only in memory does not show up here,
  // so an expectation on this result proves that the change was written.
  static SaveData Stored() {
    SaveData s;
    SaveDataJson::Apply(Tovra_SaveLoad::StoredText(), s);
    return s;
  }

  // The card must have a child of this name that carries a Text, since the result is used without
  // a check.
  static std::string TextOf(GameObject* card, const char* name) {
    return Helper::FindChild(card, name)->GetComponent<engine::Text>()->text;
  }

  GameObject* collect_ = nullptr;
};

TEST_F(RewardsTest, ClaimTimesReadBackAsWrittenAndNothingElseReads) {
  std::tm now = DeviceClock::LocalNow();
  std::string text = Tovra_DailyRewards::FormatTime(now);
  // Four digits for the year, two for each of the other five fields and five separators make 19
  // characters.
  ASSERT_EQ(text.size(), 19u);
  EXPECT_EQ(Tovra_DailyRewards::ParseTime(text), Tovra_DailyRewards::CalendarSeconds(now));
  // The mark for "never claimed" has to be a readable time far in the past, so that a new player's
  // first reward counts as due.
  EXPECT_LT(*Tovra_DailyRewards::ParseTime(Tovra_DailyRewardsSaveableData::kNeverClaimed),
            *Tovra_DailyRewards::ParseTime("1970-01-01 00:00:00"));
  // Both ends of the year range, a leap day and the last second of a day must survive the round
  // trip unchanged.
  for (const char* good :
       {"0001-01-01 00:00:00", "2024-02-29 23:59:59", "2026-03-01 00:00:01", "9999-12-31 23:59:59"})
    EXPECT_EQ(Tovra_DailyRewards::FormatSeconds(*Tovra_DailyRewards::ParseTime(good)), good);
  // Several of these have the right length and fail on one point only: a day the month lacks, a T
  // between date and time, year 0, hour 24. The signed year matters because a plain number parser
  // would accept it.
  for (const char* bad : {"", "2026-02-30 10:00:00", "2026-13-01 00:00:00", "2026-06-10T10:00:00",
                          "abcd-06-10 10:00:00", "0000-06-10 10:00:00", "2026-06-10 24:00:00",
                          "2026-06-10 10:00:00 ", "+026-06-10 10:00:00", "6/10/2026 10:00:00 AM"})
    EXPECT_FALSE(Tovra_DailyRewards::ParseTime(bad)) << bad;
}

TEST_F(RewardsTest, AClaimIsSavedBeforeItShowsAndTheNextComesAtTheSameHourTomorrow) {
  // The fraction shows how amounts are treated: the card displays 250.9, while the claim pays 250,
  // cut down and not rounded.
  Tovra_DailyRewards* daily =
      Daily({Card(RewardType::COINS, 250.9f, "COINS"), Card(RewardType::COINS, 500, "COINS")});
  Frames(1);
  EXPECT_TRUE(daily->isRewardAvailable);
  EXPECT_EQ(daily->currentRewardDay, 0);
  EXPECT_EQ(daily->timeDueText->text, Tovra_DailyRewards::kClaimText);
  EXPECT_EQ(TextOf(daily->rewards[0].rewardUiObject.get(), "Text Reward"), "250.9 COINS");
  // Labels count from one, so the card at index 1 reads DAY 2.
  EXPECT_EQ(TextOf(daily->rewards[1].rewardUiObject.get(), "Text Day"), "DAY 2");

  daily->ClaimReward();
  // Read before any frame has run: coins, claimed flag and claim time are already stored while the
  // panel is still hidden. Closing the game at this point would lose nothing.
  SaveData stored = Stored();
  EXPECT_EQ(stored.Coins, 250);
  EXPECT_TRUE((*stored.dailyRewardsData.rewards)[0].isClaimed);
  EXPECT_EQ(stored.dailyRewardsData.lastRewardClaimTime, "2026-06-10 10:00:00");
  EXPECT_FALSE(collect_->activeSelf());
  Advance(0.3f);
  EXPECT_TRUE(collect_->activeSelf());
  EXPECT_EQ(TextOf(collect_, "Text Info"), "You've Got 250 COINS");
  EXPECT_EQ(daily->currentRewardDay, 1);
  EXPECT_EQ(daily->timeDueText->text, Tovra_DailyRewards::kComeBackText);

  // Just short of a day the claim is refused and the coins stay at 250. The next move adds the
  // missing 0.01 hours, which makes 24 in all, and the second card brings the total to 750.
  DeviceClock::Move(23.99);
  daily->ShowDailyRewardsPanel(true);
  EXPECT_FALSE(daily->isRewardAvailable);
  daily->ClaimReward();
  EXPECT_EQ(SaveData::Instance().Coins, 250);
  DeviceClock::Move(0.01);
  daily->ShowDailyRewardsPanel(true);
  EXPECT_TRUE(daily->isRewardAvailable);
  daily->ClaimReward();
  EXPECT_EQ(Stored().Coins, 750);
}

TEST_F(RewardsTest, EachKindOfCardGrantsWhatItNames) {
  SaveData& save = SaveData::Instance();
  // Four entries with default values. The RACER card must open the one at index 2 and leave those
  // at 1 and 3 locked.
  save.Players.assign(4, PlayerProps{});
  std::vector<Tovra_RewardItem> cards(7, Card(RewardType::COINS, 1, "COINS"));
  cards[1] = Card(RewardType::REMOVE_ADS);
  cards[6] = Card(RewardType::PLAYER, 0, "RACER");
  cards[2] = Card(RewardType::UNLOCK_EVERYTHING);
  // With every card but the last marked as claimed, the sequence starts at index 6 and the wrap to
  // index 0 can be reached with a single claim.
  for (Tovra_RewardItem& c : cards)
    c.claimed = true;
  cards[6].claimed = false;
  Tovra_DailyRewards* daily = Daily(cards);
  Frames(1);
  daily->ClaimReward();
  Advance(0.3f);
  EXPECT_FALSE(save.Players[2].isLocked);
  EXPECT_TRUE(save.Players[1].isLocked && save.Players[3].isLocked);
  EXPECT_EQ(TextOf(collect_, "Text Info"), "You've Unlocked RACER");

  // The sequence starts again a day after its last card.
  DeviceClock::Move(24);
  daily->ShowDailyRewardsPanel(true);
  // Back at the coin card. The two claims after it, each a day later, reach the cards at index 1
  // and 2, which remove the ads and unlock everything.
  EXPECT_EQ(daily->currentRewardDay, 0);
  daily->ClaimReward();
  DeviceClock::Move(24);
  daily->ShowDailyRewardsPanel(true);
  daily->ClaimReward();
  Advance(0.3f);
  EXPECT_TRUE(save.RemoveAds);
  // Its own words gone, the panel says what the scene has it say.
  EXPECT_EQ(TextOf(collect_, "Text Info"), "Enjoy!");
  DeviceClock::Move(24);
  daily->ShowDailyRewardsPanel(true);
  daily->ClaimReward();
  EXPECT_EQ(save.CareerLevelsUnlocked, GameManager::totalLevelsCount);
  for (const PlayerProps& p : save.Players)
    EXPECT_FALSE(p.isLocked);
}

// Bicycles won before the shop was ever opened: the saved list is made as
// the shop makes it, then the card's bicycle unlocks in it.
TEST_F(RewardsTest, BicyclesWonBeforeTheShopOpensAreKept) {
  std::vector<Tovra_RewardItem> cards(3, Card(RewardType::COINS, 1, "COINS"));
  cards[1] = Card(RewardType::PLAYER, 0, "STREET");
  cards[2] = Card(RewardType::UNLOCK_ALL_BIKES, 0, "UNLOCKED ALL");
  Tovra_DailyRewards* daily = Daily(cards);
  // Set before the first frame. ONE is open from the start and the other three are locked, so the
  // saved list can be compared with this one entry by entry.
  daily->shopBicycles = {{"ONE", 50, 50, 50, false},
                         {"STREET", 60, 40, 50, true},
                         {"RACER", 90, 30, 40, true},
                         {"MTB", 40, 80, 90, true}};
  Frames(1);
  ASSERT_TRUE(SaveData::Instance().Players.empty());
  daily->ClaimReward();
  EXPECT_TRUE(SaveData::Instance().Players.empty()) << "coins need no bicycle list";
  DeviceClock::Move(24);
  daily->ShowDailyRewardsPanel(true);
  daily->ClaimReward();
  // The whole list must be saved, not just the bicycle won: it equals the shop's list with STREET
  // alone changed to unlocked.
  std::vector<PlayerProps> expected = daily->shopBicycles;
  expected[1].isLocked = false;
  EXPECT_EQ(Stored().Players, expected);

  DeviceClock::Move(24);
  daily->ShowDailyRewardsPanel(true);
  daily->ClaimReward();
  for (const PlayerProps& p : Stored().Players)
    EXPECT_FALSE(p.isLocked) << p.playerName;
  // Unlocking all of them changes the entries in place and adds none.
  EXPECT_EQ(Stored().Players.size(), 4u);
}

// The clock moved back and forth, in a run and across a restart: a reward
// is due only a whole day past the latest claim, so no device moment pays
// twice.
TEST_F(RewardsTest, TheClockMovedBackAndForthPaysNoDayTwice) {
  struct Step {
    // Hours are relative to where the previous step left the clock, so the steps of a case add up.
    // After a restart they count from 10:00 again.
    double hours;
    bool restart;  // a new run: the device's own clock, the record read again
    bool due;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // In the first case the claims fall at hours 0 and 24. Going back to 0 and forward to 24 pays
  // nothing, and hour 48 pays again. In the last case a claim at hour 48 is followed by a restart
  // at hour 0; hours 24 and 71.9 are refused and hour 72 pays.
  const std::vector<Case> cases = {
      {"back a day after a claim, then forward",
       {{24, false, true}, {-24, false, false}, {24, false, false}, {24, false, true}}},
      {"far back three times, then far forward three times",
       {{-1e6, false, false},
        {-1e6, false, false},
        {-1e6, false, false},
        {1e6, false, false},
        {1e6, false, false},
        {1e6, false, false},
        {23.9, false, false},
        {0.1, false, true}}},
      {"a claim two days ahead, then the real clock",
       {{48, false, true},
        {0, true, false},
        {24, false, false},
        {47.9, false, false},
        {0.1, false, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins with an empty store and a fresh process, so no claim time from the case
    // before can decide what is due.
    engine::KeyValueStore::DeleteAll();
    engine::KeyValueStore::Save();
    FreshProcess();
    DeviceClock::Freeze(TenOClock());
    // Eight cards are more than any case claims, so the sequence does not wrap and every claim is
    // worth 100 coins.
    const std::vector<Tovra_RewardItem> cards(8, Card(RewardType::COINS, 100, "COINS"));
    engine::Ref<Tovra_DailyRewards> daily = Daily(cards);
    Frames(1);
    // The claim at hour 0, against which the steps are measured; it is the first one counted in
    // paid.
    daily->ClaimReward();
    int paid = 1;
    for (const Step& step : c.steps) {
      if (step.restart) {
        // The panel goes before the process state is renewed, and the saved record is loaded
        // before a new panel is built. The new panel then knows the last claim only from storage.
        engine::Destroy(daily->gameObject());
        Frames(1);
        FreshProcess();
        DeviceClock::Freeze(TenOClock());
        Tovra_SaveLoad::LoadProgress();
        daily = Daily(cards);
        Frames(1);
      }
      DeviceClock::Move(step.hours);
      daily->ShowDailyRewardsPanel(true);
      EXPECT_EQ(daily->isRewardAvailable, step.due) << "after moving " << step.hours;
      // Called even when nothing is due. The stored total must stay at 100 for each due step plus
      // the first claim, so a refusal is tested as well as a payment.
      daily->ClaimReward();
      if (step.due) ++paid;
      EXPECT_EQ(Stored().Coins, 100 * paid) << "after moving " << step.hours;
    }
    engine::Destroy(daily->gameObject());
    Frames(1);
  }
}

// An earlier build set the claim time back to a clock that read earlier,
// keeping the real one beside it in the store: that one still counts.
TEST_F(RewardsTest, AClaimTimeKeptAsideByAnEarlierBuildStillCounts) {
  // The record alone would make a reward due, being two days old. The key holds a claim made one
  // hour before the frozen 10:00, and that later time must win.
  SaveData::Instance().dailyRewardsData.lastRewardClaimTime = "2026-06-08 10:00:00";
  engine::KeyValueStore::SetString(Tovra_DailyRewards::kClaimAheadKey,
                                   "2026-06-10 09:00:00|2026-06-08 10:00:00");
  Tovra_DailyRewards* daily = Daily({Card(RewardType::COINS, 100, "COINS")});
  Frames(1);
  EXPECT_FALSE(daily->isRewardAvailable);
  // The later time moves into the record and the key is removed, so from then on a single claim
  // time counts.
  EXPECT_EQ(Stored().dailyRewardsData.lastRewardClaimTime, "2026-06-10 09:00:00");
  EXPECT_FALSE(engine::KeyValueStore::HasKey(Tovra_DailyRewards::kClaimAheadKey));
  // 23 hours on from 10:00 is 09:00 the next day, exactly 24 hours after the claim that was kept
  // aside.
  DeviceClock::Move(23);
  daily->ShowDailyRewardsPanel(true);
  EXPECT_TRUE(daily->isRewardAvailable);
}

// Adds a store screen to the rewards fixture, keeping its frozen clock, fake network and saved
// record.
class StoreTest : public RewardsTest {
 protected:
  // Builds three offers that share one video target. Each offer's type is its index, the same
  // number that onButonClick takes and that the saved watch counts are ordered by.
  Tovra_StoreManager* Store(int target) {
    engine::BuildScope scope;
    auto* store = Element("StorePanel")->AddComponent<Tovra_StoreManager>();
    store->Coins = Label("StoreCoins");
    for (int i = 0; i < 3; ++i) {
      unlockingButtons offer;
      offer.btnType = static_cast<UnlockingType>(i);
      offer.totalVideoCount = target;
      offer.btn = Element("Offer" + std::to_string(i))->AddComponent<engine::Button>();
      offer.descriptionText = Label("Caption" + std::to_string(i));
      offer.watchedVideoCountText = Label("Watched" + std::to_string(i));
      offer.totalVideoCountText = Label("Total" + std::to_string(i));
      store->allUnlockingButtons.push_back(offer);
    }
    return store;
  }
};

TEST_F(StoreTest, TheWholeGameOfferUnlocksEverythingAtItsTarget) {
  // The third offer has four of its five videos watched, so a single paid tap reaches the target.
  SaveData::Instance().storeData = std::vector<storeSavebleAttributes>{{0}, {0}, {4}};
  PayingMax* max = Ads(true);
  Tovra_StoreManager* store = Store(5);
  Frames(1);
  const unlockingButtons& whole = store->allUnlockingButtons[2];
  EXPECT_EQ(whole.watchedVideoCountText->text, "4");
  EXPECT_EQ(whole.totalVideoCountText->text, "/5");
  EXPECT_TRUE(whole.btn->interactable());

  store->onButonClick(2);  // the stand-in pays at once
  EXPECT_EQ(std::count(max->calls.begin(), max->calls.end(), "ShowRewardedVideo"), 1);
  EXPECT_EQ((*Stored().storeData)[2].watchedVideoCount, 5);
  EXPECT_EQ(whole.descriptionText->text, Tovra_StoreManager::kUnlockedText);
  // The whole-game offer includes what the other two give, so their buttons must go dead along
  // with its own.
  for (const unlockingButtons& offer : store->allUnlockingButtons)
    EXPECT_FALSE(offer.btn->interactable());
  EXPECT_TRUE(SaveData::Instance().RemoveAds);
  EXPECT_EQ(SaveData::Instance().GTLevelsUnlocked, GameManager::gt_StuntTotalLevelsCount);
  // No bicycle or track list yet: the screens that make them make them open.
  EXPECT_TRUE(GameManager::Instance().isForcedUnlockedPlayers);
  EXPECT_TRUE(GameManager::Instance().isForcedUnlockedLevels);
  // Done: more taps show no video.
  store->onButonClick(2);
  EXPECT_EQ(std::count(max->calls.begin(), max->calls.end(), "ShowRewardedVideo"), 1);
}

TEST_F(StoreTest, ATapWithoutAVideoOrWhileOneIsPendingDoesNothing) {
  PayingMax* max = Ads(false);
  Tovra_StoreManager* store = Store(3);
  Frames(1);
  store->onButonClick(0);
  EXPECT_TRUE(max->calls.empty());
  // The tap shows no video, yet the record now has a watch count for each of the three offers.
  EXPECT_EQ(Stored().storeData->size(), 3u);

  // A video that has not paid (still playing, or closed early) holds the
  // store's requests until the store is opened again.
  max->videoReady = true;
  max->pays = false;
  store->onButonClick(0);
  // A different offer is tapped on purpose: the wait for a video belongs to the store as a whole,
  // not to one button.
  store->onButonClick(1);
  EXPECT_EQ(max->calls.size(), 1u);
  EXPECT_EQ(store->allUnlockingButtons[0].watchedVideoCount, 0);
  // Hiding and showing the panel ends the wait, so the next tap gets its video and is counted.
  store->gameObject()->SetActive(false);
  store->gameObject()->SetActive(true);
  max->pays = true;
  store->onButonClick(1);
  EXPECT_EQ(store->allUnlockingButtons[1].watchedVideoCount, 1);
  EXPECT_EQ((*Stored().storeData)[1].watchedVideoCount, 1);
  // One video of three is below the target, so nothing may be unlocked yet.
  EXPECT_FALSE(GameManager::Instance().isForcedUnlockedPlayers);
}

TEST_F(RewardsTest, TheCoinOfferPaysOnceWatchedAndGivesUpAfterElevenPollsWithoutAVideo) {
  PayingMax* max = Ads(true);
  CoinsRewardOfferwall* offer = nullptr;
  {
    // The inner block closes the scope before time is advanced, so the offer has its button,
    // dialog and text by the time it starts polling.
    engine::BuildScope scope;
    offer = Element("CoinsOffer")->AddComponent<CoinsRewardOfferwall>();
    offer->watchAdButton = Element("WatchBtn")->AddComponent<engine::Button>();
    offer->RewardDialog = Element("RewardDialog");
    offer->infoText = Element("Info");
    Label("InfoText", offer->infoText.get());
  }
  Advance(0.6f);
  EXPECT_TRUE(offer->watchAdButton->interactable());
  offer->ShowRewardedVideo();
  EXPECT_EQ(Stored().Coins, CoinsRewardOfferwall::kDefaultCoins);
  EXPECT_TRUE(offer->RewardDialog->activeSelf());
  EXPECT_EQ(offer->infoText->GetComponentInChildren<engine::Text>(true)->text,
            "Congrats! You have got 1000 Coins.");

  max->videoReady = false;
  // Long enough for the polls without a video to pass the limit, after which polling stops.
  Advance(11.5f);
  EXPECT_FALSE(offer->polling());
  EXPECT_GT(offer->videoCount, CoinsRewardOfferwall::kGiveUpAfterPolls);
  // A video that turns up now comes too late: with polling over, the button stays off.
  max->videoReady = true;
  Advance(3);
  EXPECT_FALSE(offer->watchAdButton->interactable());
}

TEST_F(RewardsTest, TheSpecialOfferPaysThroughItsEventAndAReadyVideoResetsItsPatience) {
  PayingMax* max = Ads(false);
  SpecialRewardOfferWall* offer = nullptr;
  {
    engine::BuildScope scope;
    offer = Element("SpecialOffer")->AddComponent<SpecialRewardOfferWall>();
    offer->OfferWallDialog = Element("Dialog");
    offer->watchAdButton =
        Element("WatchBtn", offer->OfferWallDialog.get())->AddComponent<engine::Button>();
  }
  int paid = 0;
  offer->onComplete.AddListener([&paid] { ++paid; });
  // Ten polls without a video, then one with: the count starts again.
  Advance(0.5f + 1.5f * 9 + 0.1f);
  EXPECT_EQ(offer->checkCounter, 10);
  EXPECT_FALSE(offer->OfferWallDialog->activeSelf());
  max->videoReady = true;
  Advance(1.5f);
  EXPECT_EQ(offer->checkCounter, 0);
  EXPECT_TRUE(offer->OfferWallDialog->activeSelf());
  EXPECT_TRUE(offer->watchAdButton->interactable());

  offer->ShowRewardedVideo();
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(offer->OfferWallDialog->activeSelf());
  // Polling again (not a one-time offer): the next ready video brings it back.
  EXPECT_TRUE(offer->polling());
  // Polling starts over with its first wait of half a second, which 0.6 s covers.
  Advance(0.6f);
  EXPECT_TRUE(offer->OfferWallDialog->activeSelf());

  // Skipped videos pay nothing.
  max->pays = false;
  offer->ShowRewardedVideo();
  // Several poll intervals pass, yet polling does not resume after a video that did not pay.
  Advance(3);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(offer->polling());
}

TEST_F(StoreTest, AResetOfTheProgressStartsTheOffersAndTheDaysAgain) {
  // With a target of two, the first offer is already complete when the store opens.
  SaveData::Instance().storeData = std::vector<storeSavebleAttributes>{{2}, {1}, {0}};
  Ads(true);
  Tovra_StoreManager* store = Store(2);
  Tovra_DailyRewards* daily =
      Daily({Card(RewardType::COINS, 10, "COINS"), Card(RewardType::COINS, 10, "COINS")});
  // Set before the first frame, while the caption is still the scene's. The store has to remember
  // it, because the unlocked text replaces it and the reset must bring it back.
  store->allUnlockingButtons[0].descriptionText->text = "Every level";
  Frames(1);
  EXPECT_EQ(store->allUnlockingButtons[0].descriptionText->text, Tovra_StoreManager::kUnlockedText);
  daily->ClaimReward();
  // The clock now reads 30 hours before the last claim, so nothing is due until the reset clears
  // that claim.
  DeviceClock::Move(-30);
  daily->ShowDailyRewardsPanel(true);
  EXPECT_FALSE(daily->isRewardAvailable);

  // The menu's reset writes a new game over the record.
  SaveData::Instance() = SaveData();
  Tovra_SaveLoad::SaveProgress();
  // The store reads its counts when it is opened, so it has to be closed and shown again to see
  // the new record.
  store->gameObject()->SetActive(false);
  store->gameObject()->SetActive(true);
  EXPECT_EQ(store->allUnlockingButtons[0].watchedVideoCount, 0);
  EXPECT_EQ(store->allUnlockingButtons[0].descriptionText->text, "Every level");
  EXPECT_TRUE(store->allUnlockingButtons[0].btn->interactable());
  EXPECT_EQ((*Stored().storeData)[0].watchedVideoCount, 0);
  daily->ShowDailyRewardsPanel(true);
  EXPECT_EQ(daily->currentRewardDay, 0);
  // The clock is still 30 hours back; the reward is due because the new record holds no claim.
  EXPECT_TRUE(daily->isRewardAvailable);
}

TEST_F(RewardsTest, TheLevelCompleteCountdownLeadsToTheBonusVideoOrAPlainInterstitial) {
  struct Case {
    const char* what;
    bool online, flag, skipAtTwo;
    bool countdown;  // the countdown screen comes up
    int interstitials;
  };
  // Only the second case pays a reward, and it shows no interstitial. Skipping, or having the flag
  // off, leads to one plain interstitial, and being offline leads to neither.
  for (const Case& c : {Case{"offered and skipped at 02", true, true, true, true, 1},
                        Case{"offered and watched", true, true, false, true, 0},
                        Case{"the remote flag off", true, false, false, false, 1},
                        Case{"offline", false, true, false, false, 0}}) {
    SCOPED_TRACE(c.what);
    PayingMax* max = Ads(true);
    max->interstitialReady = true;
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    // The completion placement is on in each case, so the rewarded one alone follows the case's
    // flag. The other variables keep their values.
    for (RemoteConfigVariable& v : remote->remoteConfigVariables)
      if (v.placeholderName == AD_Placeholders::ShowRewardedInterstitial ||
          v.placeholderName == AD_Placeholders::OnComplete)
        v.boolValue = v.placeholderName == AD_Placeholders::OnComplete || c.flag;
    services_test::FakeAdmob* admob = nullptr;
    InterstitialRewardedWork* work = nullptr;
    {
      engine::BuildScope scope;
      admob = GameObject::Create("Admob")->AddComponent<services_test::FakeAdmob>();
      admob->rewardedInterstitialViewState = AdsViewState::IsLoaded;
      GameObject* panel = Element("LevelCompletePanel");
      // Kept inactive until the listener and the network state are in place, since showing the
      // panel sets the sequence going.
      panel->SetActive(false);
      work = panel->AddComponent<InterstitialRewardedWork>();
      work->interstitailScreen = Element("Screen");
      work->rewardInterstitialCountDownPanel = Element("CountDown", work->interstitailScreen.get());
      work->countDownText = Label("CountDownText", work->rewardInterstitialCountDownPanel.get());
      work->rewardedPanel = Element("Granted", work->interstitailScreen.get());
      work->interstitailScreen->SetActive(false);
      work->rewardedPanel->SetActive(false);
    }
    int paid = 0;
    work->oncompleteEvent.AddListener([&paid] { ++paid; });
    engine::Application::SetInternetReachability(
        c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                 : engine::NetworkReachability::NotReachable);
    work->gameObject()->SetActive(true);
    Advance(0.6f);
    EXPECT_EQ(work->interstitailScreen->activeSelf(), c.countdown);
    if (c.countdown) {
      EXPECT_EQ(work->countDownText->text, "03");
      Advance(1);
      EXPECT_EQ(work->countDownText->text, "02");
      if (c.skipAtTwo) {
        work->onSkipButtonClick();
        EXPECT_FALSE(work->interstitailScreen->activeSelf());
        // The skip closes the screen at once, but the interstitial must not appear in the same
        // call. It is counted only after the wait below.
        EXPECT_EQ(std::count(max->calls.begin(), max->calls.end(), "ShowInterstitialAd"), 0);
      }
      // Two seconds are left on the count at this point. This outlasts them, and it also gives the
      // interstitial after a skip time to come up.
      Advance(2.5f);
    }
    if (!c.skipAtTwo && c.countdown) {
      // The stand-in pays at once: the reward panel confirms it.
      EXPECT_EQ(paid, 1);
      EXPECT_TRUE(work->rewardedPanel->activeSelf());
      work->onRewardGrantedPanelOkClcik();
      EXPECT_FALSE(work->interstitailScreen->activeSelf());
    } else {
      EXPECT_EQ(paid, 0);
    }
    EXPECT_EQ(std::count(max->calls.begin(), max->calls.end(), "ShowInterstitialAd"),
              c.interstitials);
    // The next case builds its own ad and configuration objects, so these are destroyed and given
    // a frame to go before the ads manager is reset.
    for (GameObject* g :
         {max->gameObject(), admob->gameObject(), remote->gameObject(), work->gameObject()})
      engine::Destroy(g);
    Frames(1);
    Tovra_AdsManager::ResetForTests();
  }
}

}  // namespace

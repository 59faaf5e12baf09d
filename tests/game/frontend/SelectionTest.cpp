// The selection screens' rules on small fixtures: the saved lists matched by
// position, the shop's purchase, the mode and environment unlock rules and
// the level grid's locks and texts.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/boot/Helper.h"
#include "game/frontend/EnvironmentSelection.h"
#include "game/frontend/ModeSelection.h"
#include "game/frontend/Tovra_LevelSelection.h"
#include "game/frontend/Tovra_PlayerSelection.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using engine::GameObject;

// The tests get their screens from Shop and Modes, which wire them inside a BuildScope and return
// before a frame has run. A test can therefore still change fields, and the screen takes them up
// in the Frames call that follows. Progress lives in the SaveData and GameManager singletons,
// outside the scene, so it outlasts Revisit.
class SelectionTest : public frontend_test::FrontendTest {
 protected:
  // A shop of `count` bicycles, the first owned, each next one 500 dearer.
  Tovra_PlayerSelection* Shop(int count) {
    engine::BuildScope scope;
    auto* shop = GameObject::Create("Shop")->AddComponent<Tovra_PlayerSelection>();
    for (int i = 0; i < count; ++i) {
      PlayerProperties p;
      p.playerName = "Bike" + std::to_string(i);
      p.playerHealth = 10 * (i + 1);
      p.isLocked = i > 0;
      p.unlockType = PlayerProperties::UnlockType::withCoins;
      p.unlockCoins = 500 * i;
      p.playerObject = Element("Model" + std::to_string(i));
      shop->playerProps.push_back(p);
    }
    PlayerSelectionUI& ui = shop->uIElements;
    ui.buyBtn = Element("Buy")->AddComponent<engine::Button>();
    ui.nextBtn = Element("Next")->AddComponent<engine::Button>();
    ui.leftBtn = Element("Left");
    ui.rightBtn = Element("Right");
    ui.buyingPopup = Element("Popup");
    ui.notEnoughCoins = Label("NotEnough");
    ui.totalCoins = Label("Coins");
    engine::Image* frame = Picture("Frame");
    // The fill sits under a frame that has an Image too, so the browsing test can reach the frame
    // through the parent and see that it stays full.
    shop->playerStats.healthFill = Picture("HealthFill", frame->gameObject());
    return shop;
  }

  // Gives the entries what the screen needs in the scene: a button named after the mode, with Lock
  // and Description children. The order of the entries matters, because the saved gameModes are
  // matched to them by place.
  ModeSelection* Modes(std::vector<GameModeEntry> entries) {
    engine::BuildScope scope;
    auto* modes = GameObject::Create("Modes")->AddComponent<ModeSelection>();
    for (GameModeEntry& e : entries) {
      GameObject* b = Element(std::string(EnumName(e.mode)));
      e.modeBtn = b->AddComponent<engine::Button>();
      Element("Lock", b);
      Label("Description", b)->text = "how it opens";
    }
    modes->_gameModes = std::move(entries);
    return modes;
  }

  static GameModeEntry Mode(GameMode mode, std::vector<ModeUnlockMechanism> rules) {
    GameModeEntry e;
    e.mode = mode;
    // Read before the move on the next line, which may leave rules empty; the other way round, a
    // mode with rules could start open.
    e.isLocked = !rules.empty();
    e.unlockMechanisms = std::move(rules);
    return e;
  }

  // Looks at the object's own flag, not at its parents, and gives false for an empty reference. A
  // false result does not tell a hidden object from one that was not set.
  static bool Shown(const engine::Ref<GameObject>& g) { return g && g->activeSelf(); }

  // The screen visited again: a new scene, the same record.
  void Revisit() {
    // Pointers taken before this call belong to the old scene, so callers build a new screen with
    // Shop or Modes afterwards. The canvas has to be replaced before they do.
    RestartEngine();
    canvas_ = GameObject::Create<engine::RectTransform>("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }
};

// The first visit writes the list and the second meets a longer one. Saved entries keep their
// values, a marked one takes the shop's new figures but not its lock, and one without a saved
// partner is added as the shop has it.
TEST_F(SelectionTest, TheSavedBicyclesAreMadeFromTheShopAndTheSavedValuesWin) {
  Tovra_PlayerSelection* shop = Shop(4);
  Frames(1);
  std::vector<PlayerProps>& saved = SaveData::Instance().Players;
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_FALSE(saved[0].isLocked);
  EXPECT_TRUE(saved[3].isLocked);
  EXPECT_EQ(saved[2].playerHealth, 30);
  EXPECT_NE(Tovra_SaveLoad::StoredText().find("Bike3"), std::string::npos) << "saved at once";
  EXPECT_EQ(shop->playerProps[3].playerName, "Bike3");

  // An update adds a fifth and retunes the second; the second's lock, bought
  // meanwhile, is the player's.
  saved[1].isLocked = false;
  Tovra_SaveLoad::SaveProgress();
  Revisit();
  Tovra_PlayerSelection* next = Shop(5);
  next->playerProps[1].playerHealth = 99;
  // Without the mark the 99 would be overruled, as the 77 below is by the saved 30. The shop's own
  // entry for Bike1 is locked, so the open lock checked further down can come only from the
  // record.
  next->playerProps[1].updateNow = true;
  next->playerProps[2].playerHealth = 77;  // not marked: the saved value wins
  Frames(1);
  ASSERT_EQ(saved.size(), 5u);
  EXPECT_EQ(saved[1].playerHealth, 99);
  EXPECT_FALSE(saved[1].isLocked);
  EXPECT_EQ(next->playerProps[2].playerHealth, 30);
  EXPECT_TRUE(saved[4].isLocked);
}

TEST_F(SelectionTest, ForcedUnlockedPlayersAreCreatedUnlocked) {
  // Set before the first frame, because that is when the missing saved entries are created. Bike1
  // and Bike2 are locked in the shop, so the flag is what opens them.
  GameManager::Instance().isForcedUnlockedPlayers = true;
  Shop(3);
  Frames(1);
  for (const PlayerProps& p : SaveData::Instance().Players)
    EXPECT_FALSE(p.isLocked) << p.playerName;
}

// playerCounter is the bicycle on show and selectedPlayer the one to be ridden. Browsing moves the
// first between 0 and 2, while the second stays on an open bicycle.
TEST_F(SelectionTest, BrowsingStopsAtBothEndsAndShowsOneModelWithItsBars) {
  Tovra_PlayerSelection* shop = Shop(3);
  // The bar is health over 100, so 85 fills 0.85. It is set before the first frame, which makes
  // the saved entry from it.
  shop->playerProps[0].playerHealth = 85;
  Frames(1);
  EXPECT_FALSE(Shown(shop->uIElements.leftBtn));
  EXPECT_NEAR(shop->playerStats.healthFill->fillAmount(), 0.85f, 1e-5f);
  auto* frame = shop->playerStats.healthFill->transform()
                    ->parent()
                    ->gameObject()
                    ->GetComponent<engine::Image>();
  EXPECT_NEAR(frame->fillAmount(), 1.0f, 1e-5f);
  shop->LeftSelectionBtn();
  EXPECT_EQ(shop->playerCounter, 0);
  EXPECT_FALSE(Shown(shop->uIElements.leftBtn));
  shop->RightSeletionBtn();
  shop->RightSeletionBtn();
  shop->RightSeletionBtn();
  EXPECT_EQ(shop->playerCounter, 2);
  EXPECT_EQ(GameManager::Instance().selectedPlayer, 0) << "a locked bicycle is not ridden";
  EXPECT_FALSE(Shown(shop->uIElements.rightBtn));
  EXPECT_TRUE(Shown(shop->playerProps[2].playerObject));
  EXPECT_FALSE(Shown(shop->playerProps[0].playerObject));
  EXPECT_TRUE(shop->uIElements.buyBtn->gameObject()->activeSelf());
  EXPECT_FALSE(shop->uIElements.nextBtn->gameObject()->activeSelf());
}

// Bike1 costs 500. A balance of 500 pays and leaves 0; 499 is refused and stays 499, with the
// popup left open and the notice shown.
TEST_F(SelectionTest, APriceEqualToTheBalanceBuysAndOneCoinShortTakesNothing) {
  struct Case {
    int coins;
    bool bought;
    int left;
  };
  for (Case c : {Case{500, true, 0}, Case{499, false, 499}}) {
    // A fresh record for each case, or the second would find Bike1 already bought. GameManager is
    // not reset: the first case leaves selectedPlayer at 1 and the second expects 0, so a new shop
    // has to bring the choice back to an open bicycle.
    SaveData::Instance() = SaveData();
    SaveData::Instance().Coins = c.coins;
    Tovra_PlayerSelection* shop = Shop(2);
    Frames(1);
    shop->RightSeletionBtn();
    shop->BuyBtn();
    shop->BuyWithCoins();
    EXPECT_EQ(SaveData::Instance().Coins, c.left) << c.coins;
    EXPECT_EQ(SaveData::Instance().Players[1].isLocked, !c.bought) << c.coins;
    EXPECT_EQ(GameManager::Instance().selectedPlayer, c.bought ? 1 : 0) << c.coins;
    EXPECT_EQ(shop->uIElements.notEnoughCoins->enabled(), !c.bought) << c.coins;
    EXPECT_EQ(Shown(shop->uIElements.buyingPopup), !c.bought) << c.coins;
    // A second press after a purchase takes nothing more.
    shop->BuyWithCoins();
    EXPECT_EQ(SaveData::Instance().Coins, c.left) << c.coins;
    // Reads the stored text into a blank record, so the check is on what was written and not on
    // the balance in memory.
    SaveData stored;
    SaveDataJson::Apply(Tovra_SaveLoad::StoredText(), stored);
    EXPECT_EQ(stored.Coins, c.left) << c.coins;
    Advance(1.1f);
    EXPECT_FALSE(shop->uIElements.notEnoughCoins->enabled());
    // Destroyed at once, so that the frames of the next case do not run this shop as well.
    engine::DestroyImmediate(shop->gameObject());
  }
}

TEST_F(SelectionTest, PlayInFreeModeRidesAtOnceAndAnUnknownModeStays) {
  Tovra_PlayerSelection* shop = Shop(1);
  Frames(1);
  EXPECT_EQ(shop->SceneFor(GameMode::FREE), "MyGamePlay");
  EXPECT_EQ(shop->SceneFor(GameMode::Offroad), "MyLevelSelection");
  // A value no scene belongs to: Play logs the error announced on the next line and does not start
  // to leave.
  GameManager::Instance().currentGameMode = static_cast<GameMode>(9);
  ExpectError("Invalid Game Mode Selected");
  shop->Play();
  EXPECT_FALSE(shop->leaving());
}

// A mode opens when one of its rules is met. The career counter holds levels unlocked, one more
// than levels passed: 3 unlocked is 2 passed, short of the rule's 3, and 4 unlocked meets it.
TEST_F(SelectionTest, ModesOpenByLevelsPassedOrVideosAndStayOpen) {
  using T = ModeUnlockType;
  using L = LevelPassedType;
  SaveData::Instance().CareerLevelsUnlocked = 3;
  ModeSelection* modes =
      Modes({Mode(GameMode::CAREER, {}),
             Mode(GameMode::GT_Stunt, {{T::LevelPassed, L::CareerModeLevels, 3}}),
             Mode(GameMode::ExtremeRacing, {{T::RewardedVideo, L::CareerModeLevels, 3},
                                            {T::LevelPassed, L::GtStuntLevels, 9}}),
             Mode(GameMode::Racing, {{T::LevelPassed, L::RacingLevels, 1}})});
  // Racing progress is read from the locks of its tracks. One open track of three means the player
  // has reached the first and passed none.
  SaveData::Instance().RacingLevelsData =
      std::vector<RacingLevelProps>{{0, false, 0}, {1, true, 0}, {2, true, 0}};
  GameObject* video = Element("Video");
  Label("VideoText", video);
  modes->_gameModes[2].rewardedVideoButton = video;
  Frames(1);
  EXPECT_EQ(ModeSelection::checkingRacingLevelUnlocking(), 1);
  EXPECT_TRUE(modes->IsLocked(GameMode::GT_Stunt)) << "3 unlocked is 2 passed";
  EXPECT_TRUE(modes->IsLocked(GameMode::Racing)) << "one open track is none passed";
  EXPECT_FALSE(modes->_gameModes[1].modeBtn->interactable());
  EXPECT_EQ(video->GetComponentInChildren<engine::Text>()->text,
            "WATCH <color=red>3</color> VIDEOS\nTO UNLOCK");
  // The 2 is the place of ExtremeRacing in _gameModes, and the saved entry at the same place holds
  // the videos left: 3 less 2 is 1.
  modes->ConsumeRewardedVideoForMode(2);
  modes->ConsumeRewardedVideoForMode(2);
  EXPECT_EQ((*SaveData::Instance().gameModes)[2].rewardedVideosToWatch, 1);

  SaveData::Instance().CareerLevelsUnlocked = 4;
  Revisit();
  // The same list in the same order, since saved entries are found by place. It is built afresh
  // with 3 videos, so the 1 read below must come from the record.
  modes = Modes({Mode(GameMode::CAREER, {}),
                 Mode(GameMode::GT_Stunt, {{T::LevelPassed, L::CareerModeLevels, 3}}),
                 Mode(GameMode::ExtremeRacing, {{T::RewardedVideo, L::CareerModeLevels, 3},
                                                {T::LevelPassed, L::GtStuntLevels, 9}}),
                 Mode(GameMode::Racing, {{T::LevelPassed, L::RacingLevels, 1}})});
  Frames(1);
  EXPECT_FALSE(modes->IsLocked(GameMode::GT_Stunt));
  EXPECT_TRUE(modes->_gameModes[1].modeBtn->interactable());
  EXPECT_EQ(ModeSelection::VideosToWatch(modes->_gameModes[2]), 1) << "kept across a restart";
  // The third video takes the count from 1 to 0 and opens the mode, though its GT rule is
  // untouched by this test. The call after it must not carry the count to -1.
  modes->ConsumeRewardedVideoForMode(2);
  EXPECT_FALSE(modes->IsLocked(GameMode::ExtremeRacing));
  modes->ConsumeRewardedVideoForMode(2);
  EXPECT_EQ(ModeSelection::VideosToWatch(modes->_gameModes[2]), 0) << "an open mode counts no more";

  // Progress lost (a reset of a counter) never locks a mode again.
  SaveData::Instance().CareerLevelsUnlocked = 1;
  // Run again by hand: 1 unlocked is 0 passed, below the rule's 3, yet the check does not put the
  // lock back.
  modes->CheckGameModesLockStatus();
  EXPECT_FALSE(modes->IsLocked(GameMode::GT_Stunt));
}

TEST_F(SelectionTest, ForcedUnlockedLevelsSaveEveryModeOpen) {
  GameManager::Instance().isForcedUnlockedLevels = true;
  ModeSelection* modes = Modes({Mode(
      GameMode::GT_Stunt, {{ModeUnlockType::LevelPassed, LevelPassedType::CareerModeLevels, 3}})});
  Frames(1);
  EXPECT_FALSE(modes->IsLocked(GameMode::GT_Stunt));
  EXPECT_FALSE((*SaveData::Instance().gameModes)[0].isLocked);
}

// A row sets the counters and the saved lock, builds one CITY button and compares the lock after a
// frame. In CAREER the saved lock is overruled: at 2 it was restored open and ends locked. In
// Racing a restored open one stays open, as the last row shows with no open track.
TEST_F(SelectionTest, EnvironmentsFollowTheRulesOfTheCurrentMode) {
  struct Case {
    GameMode mode;
    // Career is compared as the counter stands: 3 unlocked meets a threshold of 3, where the mode
    // rules above would count 2 passed. The TIME_TRIAL row is locked with its own counter at 9 and
    // the career one at 2.
    int career, gt, timeTrial, racingOpen;
    bool restoredLocked;
    bool locked;
  };
  // Thresholds: career 3, time trial 3, racing 2.
  const Case cases[] = {
      {GameMode::CAREER, 3, 1, 1, 0, true, false},
      {GameMode::CAREER, 2, 9, 9, 0, false, true},
      {GameMode::GT_Stunt, 9, 2, 9, 0, false, true},
      {GameMode::TIME_TRIAL, 2, 9, 9, 0, false, true},
      {GameMode::Racing, 1, 1, 1, 2, true, false},
      {GameMode::Racing, 1, 1, 1, 1, true, true},
      {GameMode::Racing, 1, 1, 1, 0, false, false},
  };
  for (const Case& c : cases) {
    SaveData& s = SaveData::Instance();
    s.CareerLevelsUnlocked = c.career;
    s.GTLevelsUnlocked = c.gt;
    s.TimeLevelsUnlocked = c.timeTrial;
    std::vector<RacingLevelProps> tracks(3);
    // Opens the first racingOpen tracks; the rest keep the lock they are made with. Two open
    // tracks meet the racing threshold of 2, one does not.
    for (int i = 0; i < c.racingOpen; ++i)
      tracks[static_cast<size_t>(i)].islooked = false;
    s.RacingLevelsData = tracks;
    s.environments = std::vector<EnvironmentSaveableAttributes>{{"CITY", c.restoredLocked}};
    GameManager::Instance().currentGameMode = c.mode;
    EnvironmentSelection* env = nullptr;
    GameObject* b = nullptr;
    engine::Text* caption = nullptr;
    // Declared outside the scope block because its button is checked after the frame. The list
    // holds a copy, so the lock has to be read from env and not from e.
    GameplayEnvironment e;
    {
      engine::BuildScope scope;
      env = GameObject::Create("Envs")->AddComponent<EnvironmentSelection>();
      b = Element("City");
      Element("Lock", b);
      caption = Label("Description", b);
      e.environmentType = EnvironmentEnum::CITY;
      e.environmentSelectBtn = b->AddComponent<engine::Button>();
      e.unlockAfterCareerLevels = 3;
      e.unlockAfterGtStuntLevels = 1;
      e.unlockAfterTimeTrialLevels = 3;
      e.unlockAfterRacingLevels = 2;
      env->environments.push_back(e);
    }
    Frames(1);
    std::string where = std::string(EnumName(c.mode)) + " career " + std::to_string(c.career);
    EXPECT_EQ(env->environments[0].locked, c.locked) << where;
    EXPECT_EQ(caption->text, c.locked ? "Unlocks after Level 3" : "") << where;
    EXPECT_EQ(e.environmentSelectBtn->interactable(), !c.locked) << where;
    // The button is made outside the Envs object, so both have to go before the next row builds
    // its own.
    engine::DestroyImmediate(env->gameObject());
    engine::DestroyImmediate(b);
  }
}

TEST_F(SelectionTest, ChoosingAnEnvironmentGoesToTheSessionAndALockedOneIsRefused) {
  EnvironmentSelection* env = nullptr;
  {
    engine::BuildScope scope;
    env = GameObject::Create("Envs")->AddComponent<EnvironmentSelection>();
    for (auto [type, after] :
         {std::pair{EnvironmentEnum::MOUNTAINS, 0}, {EnvironmentEnum::CITY, 5}}) {
      GameplayEnvironment e;
      e.environmentType = type;
      e.environmentSelectBtn = Element(std::string(EnumName(type)))->AddComponent<engine::Button>();
      e.unlockAfterCareerLevels = after;
      env->environments.push_back(e);
    }
  }
  // CITY opens at 5 and is still locked here, so the first frame has to replace this choice with
  // MOUNTAINS, which opens at 0.
  GameManager::Instance().currentSelectedEnvironment = EnvironmentEnum::CITY;
  Frames(1);
  EXPECT_EQ(GameManager::Instance().currentSelectedEnvironment, EnvironmentEnum::MOUNTAINS)
      << "a look locked in this mode falls back to an open one";
  env->SelectEnvironment(EnvironmentEnum::CITY);
  EXPECT_EQ(GameManager::Instance().currentSelectedEnvironment, EnvironmentEnum::MOUNTAINS);
  SaveData::Instance().CareerLevelsUnlocked = 5;
  env->Refresh();
  env->SelectEnvironment(EnvironmentEnum::CITY);
  EXPECT_EQ(GameManager::Instance().currentSelectedEnvironment, EnvironmentEnum::CITY);
}

// A counter of 3 opens places 0 to 2, so place 2 is the next to play and place 3 the first locked
// one. The checks sit on both sides of that edge.
TEST_F(SelectionTest, TheLevelGridLocksByTheCounterAndShowsTimeTrialTimes) {
  SaveData::Instance().TimeLevelsUnlocked = 3;
  SaveData::Instance().playTime = {75, 0};
  GameManager::Instance().currentGameMode = GameMode::TIME_TRIAL;
  Tovra_LevelSelection* screen = nullptr;
  std::vector<engine::Text*> times;
  {
    engine::BuildScope scope;
    screen = GameObject::Create("Levels")->AddComponent<Tovra_LevelSelection>();
    for (int i = 0; i < 20; ++i) {
      GameObject* b = Element("Level" + std::to_string(i));
      Label("Number", b);
      GameObject* panel = Element("Time", b);
      times.push_back(Label("TimeText", panel));
      screen->normalLevelProps.push_back({b->AddComponent<engine::Button>(), true});
    }
  }
  engine::Log::BeginCapture();
  Frames(1);
  EXPECT_EQ(SaveData::Instance().playTime.size(), 20u);
  EXPECT_EQ(times[0]->text, "01 : 15");
  EXPECT_EQ(times[1]->text, "00 : 00");
  // The panel is the parent of its text. It shows on an open level and is hidden on a locked one.
  EXPECT_TRUE(times[2]->transform()->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(times[3]->transform()->parent()->gameObject()->activeSelf());
  EXPECT_TRUE(screen->normalLevelProps[2].gamelLevel->interactable());
  EXPECT_FALSE(screen->normalLevelProps[3].gamelLevel->interactable());
  EXPECT_EQ(GameManager::Instance().selectedLevel, 2) << "opens on the next level to play";
  screen->normalLevelProps[3].gamelLevel->Press();
  EXPECT_EQ(GameManager::Instance().selectedLevel, 2) << "a locked level is not chosen";
  screen->normalLevelProps[1].gamelLevel->Press();
  EXPECT_EQ(GameManager::Instance().selectedLevel, 1);
  EXPECT_TRUE(
      engine::Log::Contains("t_trail_selected_lvl11=====t_trail_selected_lvl11======"
                            "t_trail_lvl_select"));
  engine::Log::EndCapture();
  EXPECT_EQ(Tovra_LevelSelection::FormatPlayTime(125), "02 : 05");
  // 83.456 is 1 minute, 23 seconds and 45 hundredths: the rest is cut off, where rounding would
  // give 46.
  EXPECT_EQ(Tovra_LevelSelection::FormatTime(83.456f), "01:23:45");
  EXPECT_EQ(Tovra_LevelSelection::FormatTime(0), "00:00:00");
}

}  // namespace

// A level whose data is bad keeps its button, marked, locked whatever the
// progress: never chosen by a tap, the arrow keys or Play; the levels after
// it keep their numbers and open as before.
TEST_F(SelectionTest, AnUnavailableLevelKeepsItsPlaceAndIsNeverStarted) {
  // Four unlocked opens places 0 to 3, so place 1 would be open by progress and place 4 is locked
  // by it.
  SaveData::Instance().CareerLevelsUnlocked = 4;
  GameManager::Instance().currentGameMode = GameMode::CAREER;
  GameManager::Instance().selectedLevel = 0;
  Tovra_LevelSelection* screen = nullptr;
  std::vector<GameObject*> marks;
  {
    engine::BuildScope scope;
    screen = GameObject::Create("Levels")->AddComponent<Tovra_LevelSelection>();
    for (int i = 0; i < 6; ++i) {
      GameObject* b = Element("Level" + std::to_string(i));
      marks.push_back(Element("Level" + std::to_string(i) + "Unavailable", b));
      screen->normalLevelProps.push_back({b->AddComponent<engine::Button>(), true});
    }
    screen->unavailableLevels.normal = {1};
  }
  Frames(1);
  auto& levels = screen->normalLevelProps;
  EXPECT_FALSE(levels[1].gamelLevel->interactable());
  EXPECT_TRUE(levels[1].isLocked);
  EXPECT_TRUE(marks[1]->activeSelf());
  EXPECT_FALSE(marks[2]->activeSelf());
  EXPECT_TRUE(levels[2].gamelLevel->interactable()) << "the next level keeps its place";
  EXPECT_TRUE(levels[3].gamelLevel->interactable());
  EXPECT_FALSE(levels[4].gamelLevel->interactable());

  GameManager::Instance().selectedLevel = 0;
  screen->normalLevelProps[1].gamelLevel->Press();
  EXPECT_EQ(GameManager::Instance().selectedLevel, 0) << "a tap does not choose it";
  // One step from 0 lands on 2, because place 1 is skipped; the step back from 2 skips it again
  // and lands on 0.
  screen->MoveSelection(1);
  EXPECT_EQ(GameManager::Instance().selectedLevel, 2) << "the arrow passes it by";
  screen->MoveSelection(-1);
  EXPECT_EQ(GameManager::Instance().selectedLevel, 0);
  engine::SceneManager::Register("MyGamePlay", [] {});
  // Written directly, past the tap and the arrows, so that PlayLevel's own check is what refuses
  // it.
  GameManager::Instance().selectedLevel = 1;
  screen->PlayLevel();
  EXPECT_FALSE(screen->leaving()) << "Play does not start it";
  GameManager::Instance().selectedLevel = 2;
  screen->PlayLevel();
  EXPECT_TRUE(screen->leaving()) << "the one after it plays";
}

// Ten buttons to a row in steps of 100 make seven rows: 700 of content in a view 400 high, so 300
// can be scrolled. Place 59 is in the sixth row, centred 550 below the top, and is out of view
// until the grid moves.
TEST_F(SelectionTest, TheGridOpensScrolledToTheNextLevelToPlay) {
  SaveData::Instance().CareerLevelsUnlocked = 60;
  Tovra_LevelSelection* screen = nullptr;
  engine::ScrollRect* scroll = nullptr;
  {
    engine::BuildScope scope;
    screen = GameObject::Create("Levels")->AddComponent<Tovra_LevelSelection>();
    GameObject* view = Picture("View")->gameObject();
    auto* viewRect = static_cast<engine::RectTransform*>(view->transform());
    viewRect->sizeDelta = {1000, 400};
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = Element("Content", view);
    auto* rect = static_cast<engine::RectTransform*>(content->transform());
    // Hung from the top edge, so a vertical position of 1 is the top of the list, and it falls
    // towards 0 on the way down.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1};
    rect->sizeDelta = {1000, 7 * 100};
    scroll->content = rect;
    for (int i = 0; i < 70; ++i) {
      GameObject* b = Picture("Level" + std::to_string(i), content)->gameObject();
      auto* r = static_cast<engine::RectTransform*>(b->transform());
      r->anchorMin = r->anchorMax = {0.5f, 1};
      r->sizeDelta = {90, 90};
      r->anchoredPosition = {-450.0f + 100 * (i % 10), -50.0f - 100 * (i / 10)};
      screen->normalLevelProps.push_back({b->AddComponent<engine::Button>(), true});
    }
  }
  Frames(2);
  EXPECT_EQ(GameManager::Instance().selectedLevel, 59);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
  auto* level =
      static_cast<engine::RectTransform*>(screen->normalLevelProps[59].gamelLevel->transform());
  auto* viewRect = static_cast<engine::RectTransform*>(scroll->transform());
  engine::Rect b = level->ScreenRect(), v = viewRect->ScreenRect();
  EXPECT_GE(b.y, v.y - 0.5f);
  EXPECT_LE(b.yMax(), v.yMax() + 0.5f);
  // 59 less 50 is place 9, the end of the first row, so the grid has to return to the top.
  screen->MoveSelection(-50);
  EXPECT_EQ(GameManager::Instance().selectedLevel, 9);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "row one, at the top";

  // The mouse wheel over the grid scrolls it down, and back up.
  engine::ScriptedInput mouse;
  // The provider is a local object, so it is taken out again before the test ends; otherwise Input
  // would keep a pointer to something gone.
  engine::Input::SetProvider(&mouse);
  mouse.PointerMove(0, viewRect->ScreenCenter());
  Frames(1);
  mouse.Scroll({0, -3});
  Frames(2);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
  // Ten times the turn that went down, to show that scrolling up stops at 1.
  mouse.Scroll({0, 30});
  Frames(2);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  engine::Input::SetProvider(nullptr);
  EXPECT_EQ(GameManager::Instance().selectedLevel, 9) << "scrolling chooses nothing";
}

TEST_F(SelectionTest, AnEventIsBoughtOnceAndItsUnlockReachesTheDiskWithTheCoins) {
  // A record from before the third event existed, which said the free one
  // was locked: the free one opens, the new one comes in for sale.
  SaveData::Instance().specialLevelsData = {{0, true, true}, {1, true, false}};
  SaveData::Instance().Coins = 499;
  Tovra_LevelSelection* screen = nullptr;
  engine::Text* price = nullptr;
  {
    engine::BuildScope scope;
    screen = GameObject::Create("Levels")->AddComponent<Tovra_LevelSelection>();
    for (int i = 0; i < 3; ++i) {
      GameObject* b = Element("Event" + std::to_string(i + 1));
      Element("Lock", b);
      Element(b->name + "Tick", b);
      SpecialLevelProperties p;
      p.gamelLevel = b->AddComponent<engine::Button>();
      // Prices of 0, 500 and 1000. The first event has unlock type none, so it opens whatever the
      // record says.
      p.unlockCoins = 500 * i;
      p.unlockType = i > 0 ? SpecialLevelProperties::UnlockType::withCoins
                           : SpecialLevelProperties::UnlockType::none;
      screen->specialLevelProps.push_back(p);
    }
    LevelSelectionUI& ui = screen->levelSelectionUI;
    ui.specialLevelPanel = Element("Events");
    ui.normalLevelPanel = Element("Normal");
    ui.unlockPanel = Element("Unlock");
    GameObject* card = Element("Card", ui.unlockPanel.get());
    ui.notEnoughCoins = Label("NotEnough", card);
    GameObject* option = Element("Offer", card);
    price = Label("Price", option);
    ui.unlockOffer = option;
    ui.totalCoins = Label("Coins");
  }
  Frames(1);
  // Parses the stored text anew on each call, so the checks below see what was written and not the
  // record in memory.
  auto stored = [] {
    SaveData s;
    SaveDataJson::Apply(Tovra_SaveLoad::StoredText(), s);
    return s;
  };
  ASSERT_EQ(stored().specialLevelsData.size(), 3u);
  EXPECT_FALSE(screen->specialLevelProps[0].isLocked);
  EXPECT_TRUE(screen->specialLevelProps[1].isLocked);
  EXPECT_TRUE(stored().specialLevelsData[2].isLocked);
  // The old record had the free event completed, so its win is kept while its lock is dropped.
  EXPECT_TRUE(Shown(Helper::FindChildByName(screen->specialLevelProps[0].gamelLevel->gameObject(),
                                            "Event1Tick")));

  screen->SpecialEvents();
  EXPECT_EQ(screen->selectedSpecialLevel(), 0) << "opens on the first open event";
  // Tapping a locked event offers it at its price; one coin short buys nothing.
  screen->specialLevelProps[1].gamelLevel->Press();
  EXPECT_TRUE(Shown(screen->levelSelectionUI.unlockPanel));
  EXPECT_EQ(price->text, "500");
  screen->PurchaseWithCoins();
  EXPECT_TRUE(screen->levelSelectionUI.notEnoughCoins->enabled());
  EXPECT_TRUE(Shown(screen->levelSelectionUI.unlockPanel));
  EXPECT_EQ(stored().Coins, 499);
  EXPECT_TRUE(stored().specialLevelsData[1].isLocked);

  SaveData::Instance().Coins = 500;
  // The offer is still open from the refused try, so no new tap is needed.
  screen->PurchaseWithCoins();
  EXPECT_FALSE(Shown(screen->levelSelectionUI.unlockPanel));
  EXPECT_EQ(stored().Coins, 0);
  EXPECT_FALSE(stored().specialLevelsData[1].isLocked);
  EXPECT_EQ(screen->selectedSpecialLevel(), 1);
  EXPECT_EQ(screen->levelSelectionUI.totalCoins->text, "0");
  // A second press, however it comes, takes nothing more.
  SaveData::Instance().Coins = 700;
  // 700 would cover the 500 again, so it is not a short balance that stops this call.
  screen->PurchaseWithCoins();
  EXPECT_EQ(SaveData::Instance().Coins, 700);

  // Play starts the chosen event as an event, in the career's rules.
  engine::SceneManager::Register("MyGamePlay", [] {});
  // Another mode than the one expected, to show that PlayLevel itself switches to CAREER.
  GameManager::Instance().currentGameMode = GameMode::TIME_TRIAL;
  screen->PlayLevel();
  EXPECT_TRUE(GameManager::Instance().isSpecialLevel);
  EXPECT_EQ(GameManager::Instance().selectedLevel, 1);
  EXPECT_EQ(GameManager::Instance().currentGameMode, GameMode::CAREER);

  // Everything unlocked before the events were first shown opens them too.
  SaveData::Instance().specialLevelsData.clear();
  GameManager::Instance().isForcedUnlockedLevels = true;
  // With the saved list empty the entries are made again, and the flag decides their locks; place
  // 2 was still for sale until here.
  screen->LoadSpecialLevels();
  for (const SpecialLevelProperties& p : screen->specialLevelProps)
    EXPECT_FALSE(p.isLocked);
}

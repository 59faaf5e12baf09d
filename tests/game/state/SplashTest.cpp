/*
 * Drives Tovra_SplashScreen through its first frames, its wait and its blink, and checks the
 * settings, saved record, music and scene it leaves behind. MakeSplash builds the splash with a
 * two-second wait, and its picture and bar sit under a persistent object so they can be read after
 * the menu loads. Tests adjust splashProps between MakeSplash and the first Frames call, because
 * the splash acts on them from that frame on. Blink tests raise the wait far beyond their own
 * running time, so no scene change cuts the fades short.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "game/boot/Tovra_SplashScreen.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/state/BgSoundController.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"
#include "tests/game/state/StateFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

class SplashTest : public state_test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    Tovra_AdsManager::ResetForTests();
    engine::SceneManager::Register("MyMainMenu", [] { GameObject::Create("MenuMarker"); });
    clip_ = engine::AudioClip::CreateSilent("tune", 30);
  }
  void TearDown() override {
    engine::Time::timeScale = 1;
    // The splash sets 60 and the test changes the time scale; both are process-wide, so they are
    // put back for the next test.
    engine::Application::targetFrameRate = -1;
    StateTest::TearDown();
  }

  // The splash with a picture and a bar that outlive the load, so both can be
  // read once the next scene is in.
  Tovra_SplashScreen* MakeSplash(bool withPicture = true) {
    engine::BuildScope scope;
    GameObject* keep = GameObject::Create("Kept");
    engine::DontDestroyOnLoad(keep);
    auto* splash = GameObject::Create("Splash")->AddComponent<Tovra_SplashScreen>();
    SplashProperties& p = splash->splashProps;
    if (withPicture)
      p.splashImage =
          GameObject::Create("Picture", keep->transform())->AddComponent<engine::Image>();
    p.fillBar = GameObject::Create("Bar", keep->transform())->AddComponent<engine::Image>();
    p.fillBar->SetFillAmount(0);
    p.waitTime = 2;
    p.nextScene = Scenes::MyMainMenu;
    return splash;
  }

  static bool AtMenu() { return engine::SceneManager::GetActiveScene().name == "MyMainMenu"; }

  std::shared_ptr<engine::AudioClip> clip_;
};

TEST_F(SplashTest, FixesRunSettingsAndLoadsTheRecordOnce) {
  // Each setting starts at a value the splash must change, so a check below cannot pass by
  // default.
  engine::Time::timeScale = 0.4f;
  engine::AudioListener::pause = true;
  engine::Screen::orientation = engine::ScreenOrientation::Portrait;
  engine::Screen::sleepTimeout = engine::SleepTimeout::SystemSetting;
  SaveData::Instance().Coins = 120;
  Tovra_SaveLoad::SaveProgress();
  // Drops the record in memory and reopens the store, so the 120 coins seen later can only have
  // come from disk.
  FreshProcess();

  MakeSplash();
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(engine::AudioListener::pause);
  EXPECT_EQ(engine::Screen::orientation, engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(engine::Application::targetFrameRate, 60);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_EQ(SaveData::Instance().Coins, 120);

  // A second splash in the same run leaves the record in memory alone.
  SaveData::Instance().Coins = 77;
  // Replaces the engine but not the singletons. The store still holds 120, so a second read would
  // overwrite the 77.
  RestartEngine();
  MakeSplash();
  Frames(1);
  EXPECT_EQ(SaveData::Instance().Coins, 77);
}

// The data folder is new for each test, so the store has no record until the splash writes one.
TEST_F(SplashTest, FirstStartSavesANewGame) {
  MakeSplash();
  Frames(1);
  EXPECT_TRUE(engine::KeyValueStore::HasKey(Tovra_SaveLoad::kKey));
  EXPECT_EQ(SaveData::Instance().CareerLevelsUnlocked, 1);
}

TEST_F(SplashTest, LoaderWaitsThenFillsTheBarWithTheMusicCarriedOn) {
  Tovra_SplashScreen* splash = MakeSplash();
  // Taken while the splash exists, as the splash itself goes away with its scene.
  Ref<engine::Image> bar = splash->splashProps.fillBar;
  // Not marked to survive a load here, unlike the bar, so music in the menu shows that the splash
  // carried it over.
  GameObject* music = GameObject::Create("Music");
  music->tag = BgSoundController::kMusicTag;
  auto* source = music->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->clip = clip_.get();
  Ref<engine::AudioSource> musicRef = source;
  splash->splashProps.playBgMusic = true;
  splash->splashProps.bgMusic = source;
  splash->splashProps.sameBGMInNextScene = true;

  Frames(1);
  EXPECT_TRUE(source->isPlaying());
  ASSERT_NE(source->GetComponent<BgSoundController>(), nullptr);
  // With the first frame this makes about 1.92 s, just short of the two-second wait: no ad call
  // yet and an empty bar.
  Advance(1.9f);
  EXPECT_TRUE(Tovra_AdsManager::RecentCalls().empty());
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);

  std::vector<float> fills;
  for (int i = 0; i < 60 && !AtMenu(); ++i) {
    Frames(1);
    // Read after the tick even when that tick brought in the menu, so a bar filled in the last
    // frame still counts. Zero and repeated values are skipped, leaving 0.3, 0.6 and 1.
    if (bar->fillAmount() > 0 && (fills.empty() || fills.back() != bar->fillAmount()))
      fills.push_back(bar->fillAmount());
  }
  EXPECT_TRUE(AtMenu());
  ASSERT_FALSE(Tovra_AdsManager::RecentCalls().empty());
  EXPECT_EQ(Tovra_AdsManager::RecentCalls().front().call, "HideBanner");
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_NEAR(fills[0], 0.3f, 1e-5);
  EXPECT_NEAR(fills[1], 0.6f, 1e-5);
  EXPECT_FLOAT_EQ(fills[2], 1);
  ASSERT_TRUE(musicRef);
  EXPECT_TRUE(musicRef->isPlaying()) << "the music plays on into the menu";
}

TEST_F(SplashTest, BlinkTimingFollowsTheSpeed) {
  const std::pair<float, std::pair<float, float>> cases[] = {
      {0.0f, {0.045f, 3.42f}},
      {2.23f, {0.035f, 3.01f}},
  };
  for (const auto& [speed, expected] : cases) {
    RestartEngine();
    Tovra_SplashScreen* splash = MakeSplash();
    splash->splashProps.blinkSpeed = speed;
    Frames(1);
    EXPECT_NEAR(splash->splashDelay(), expected.first, 1e-5) << speed;
    EXPECT_NEAR(splash->fadePeriod(), expected.second, 1e-4) << speed;
  }
}

TEST_F(SplashTest, BlinkOnceFadesOutAndBackIn) {
  Tovra_SplashScreen* splash = MakeSplash();
  splash->splashProps.canBlink = true;
  splash->splashProps.waitTime = 1000;
  Ref<engine::Image> picture = splash->splashProps.splashImage;
  Frames(1);
  Advance(3.3f);
  EXPECT_LT(picture->color.a, 0.05f) << "faded out";
  // About 6.9 s have now run, just past two fades of 3.42 s.
  Advance(3.6f);
  EXPECT_NEAR(picture->color.a, 1.0f, 1e-3) << "and back";
  EXPECT_EQ(splash->fadesStarted(), 2);
  // Long enough for several more fades, so a count still at 2 shows that the blink has ended.
  Advance(20);
  EXPECT_EQ(splash->fadesStarted(), 2);
}

TEST_F(SplashTest, LoopBlinksAHundredTimesAtAnyFrameRate) {
  for (float dt : {1.0f / 60.0f, 0.1f}) {
    SCOPED_TRACE(dt);
    RestartEngine();
    Tovra_SplashScreen* splash = MakeSplash();
    splash->splashProps.canBlink = true;
    splash->splashProps.blinkType = BlinkType::inLoop;
    splash->splashProps.waitTime = 100000;
    Ref<engine::Image> picture = splash->splashProps.splashImage;
    Frames(1, dt);
    // The alpha each fade ended on, read just before the next one began: a
    // fade always ends before the next starts, even when frames are long.
    std::vector<float> ends;
    // The first fade is already running after the opening frame, so only the 199 later starts are
    // seen as changes.
    int started = splash->fadesStarted();
    float before = picture->color.a;
    // Covers 200 fades of 3.42 s, one spare frame for each fade and 30 s on top. At 0.1 s a frame
    // that is 684 + 20 + 30 = 734 s, or about 7340 frames.
    const int frames = static_cast<int>((2 * 100 * 3.42f + 200 * dt + 30) / dt);
    for (int i = 0; i < frames; ++i) {
      Frames(1, dt);
      if (splash->fadesStarted() != started) {
        ends.push_back(before);
        started = splash->fadesStarted();
      }
      // Updated after the comparison, so at a change it still holds the alpha from the frame
      // before the new fade.
      before = picture->color.a;
    }
    EXPECT_EQ(splash->fadesStarted(), 200) << "the loop stops after its hundredth blink";
    ASSERT_EQ(ends.size(), 199u);
    int wrong = 0;
    // Even entries are fade-outs and odd ones fade-ins. Both run past the visible range, to -0.14
    // and 1.14.
    for (size_t i = 0; i < ends.size(); ++i)
      if (std::abs(ends[i] - (i % 2 == 0 ? -0.14f : 1.14f)) > 1e-3f) ++wrong;
    EXPECT_EQ(wrong, 0);
    // No fade follows the 200th, so its end is not in the list and is checked here.
    EXPECT_NEAR(picture->color.a, 1.14f, 1e-3) << "the last fade-in";
  }
}

// There is no ExpectError here, so the message must be logged below error level or TearDown would
// fail the test.
TEST_F(SplashTest, MissingPictureSkipsTheBlinkAndLoadsOn) {
  Tovra_SplashScreen* splash = MakeSplash(false);
  splash->splashProps.canBlink = true;
  Frames(1);
  EXPECT_TRUE(LogContains("No splash image reference is assigned to blink"));
  EXPECT_EQ(splash->fadesStarted(), 0);
  Advance(2.2f);
  EXPECT_TRUE(AtMenu());
}

}  // namespace

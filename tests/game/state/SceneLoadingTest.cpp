/*
 * Runs SceneLoading::Start on a screen built to survive the scene change and checks what the
 * player meets on the way: the wait, the panel, the sound, the ad calls, and the percent text and
 * bar moving in step. MakeScreen hangs the widgets under one persistent root, Start receives that
 * root's Owner, and the tests then tick the engine until the target scene is active. Further tests
 * cover a scene name that is not registered and a load whose routines are stopped at 100%.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/SceneLoading.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace {

constexpr const char* kTarget = "LoadingTestTarget";

struct Owner : engine::Behaviour {};

// A screen whose controller and widgets outlive the load, so the panel can be
// read after the new scene is in.
struct Screen {
  Owner* owner = nullptr;
  LoadingWidgets widgets;
};

class SceneLoadingTest : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Tovra_AdsManager::ResetForTests();
    engine::SceneManager::Register(kTarget, [] { GameObject::Create("TargetMarker"); });
    clip_ = engine::AudioClip::CreateSilent("next", 0.5f);
  }
  void TearDown() override {
    // The per-screen test freezes the time scale, and the base fixture does not restore it, so
    // without this line the next test would start frozen.
    engine::Time::timeScale = 1;
    EngineTest::TearDown();
  }

  Screen MakeScreen() {
    Screen s;
    GameObject* root = GameObject::Create("Screen");
    engine::DontDestroyOnLoad(root);
    s.owner = root->AddComponent<Owner>();
    GameObject* panel = GameObject::Create("LoadingPanel", root->transform());
    // Starts hidden, so an active panel after Start can only be the work of Start.
    panel->SetActive(false);
    s.widgets.loadingPanel = panel;
    s.widgets.fillBar =
        GameObject::Create("Fill", root->transform())->AddComponent<engine::Image>();
    s.widgets.fillBar->SetFillAmount(0);
    s.widgets.progressText =
        GameObject::Create("Percent", root->transform())->AddComponent<engine::Text>();
    auto* sound =
        GameObject::Create("NextSound", root->transform())->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->clip = clip_.get();
    s.widgets.nextButtonSound = sound;
    return s;
  }

  static std::vector<std::string> AdCalls() {
    std::vector<std::string> out;
    for (const auto& c : Tovra_AdsManager::RecentCalls())
      out.push_back(c.call);
    return out;
  }

  // The audio source is given only a raw pointer, so the fixture holds the clip until the engine
  // is gone.
  std::shared_ptr<engine::AudioClip> clip_;
};

// The fraction is cut off, not rounded: 0.456 gives 45%, and 0.899 gives 89%. From 0.9 upward the
// text is already 100%, so 90% to 99% do not appear.
TEST_F(SceneLoadingTest, PercentJumpsFromBelowNinetyToHundred) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0%"},   {0.3f, "30%"},   {0.456f, "45%"}, {0.899f, "89%"},
      {0.9f, "100%"}, {0.95f, "100%"}, {1.0f, "100%"},
  };
  for (const auto& [progress, text] : cases)
    EXPECT_EQ(SceneLoading::PercentText(progress), text) << progress;
}

TEST_F(SceneLoadingTest, EachScreenPreparesWaitsAndFillsItsOwnWay) {
  struct Case {
    LoadingScreen screen;
    const char* what;
    bool panelShown;
    bool soundPlayed;
    double loadAt;                       // real seconds until the load starts
    std::vector<std::string> adsAtLoad;  // facade calls made by then, in order
    std::vector<float> fills;            // the bar at 0%, 30%, 60%, 100%
  };
  const std::vector<std::string> banner = {"HideBanner"};
  const std::vector<std::string> gameplayAds = {"HideBanner", "HideAdaptiveBanner",
                                                "HideAdaptiveBanner"};
  // Level selection keeps its bar empty until the final step although its text still counts up.
  // Gameplay leaves the panel hidden, waits half a second longer and makes two adaptive banner
  // calls after the common one.
  const Case cases[] = {
      {LoadingScreen::MainMenu, "main menu", true, false, 1.0, banner, {0, 0.3f, 0.6f, 1}},
      {LoadingScreen::PlayerSelection,
       "bicycle selection",
       true,
       true,
       1.0,
       banner,
       {0, 0.3f, 0.6f, 1}},
      {LoadingScreen::LevelSelection, "level selection", true, false, 1.0, banner, {0, 0, 0, 1}},
      {LoadingScreen::Gameplay, "gameplay", false, false, 1.5, gameplayAds, {0, 0.3f, 0.6f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case ended in the target scene; if that were still active, the frame loop would
    // break at once and record nothing.
    RestartEngine();
    Tovra_AdsManager::ResetForTests();
    Screen s = MakeScreen();
    // The waits count real time: a frozen game still leaves its screen.
    engine::Time::timeScale = 0;
    const double t0 = engine_->realTime();
    SceneLoading::Start(s.owner, c.screen, s.widgets, kTarget);
    EXPECT_EQ(s.widgets.loadingPanel->activeSelf(), c.panelShown);
    EXPECT_EQ(s.widgets.nextButtonSound->isPlaying(), c.soundPlayed);
    ASSERT_FALSE(AdCalls().empty());
    EXPECT_EQ(AdCalls().front(), "HideBanner");

    // Stays at -1 if no percent text ever shows, which then fails the timing check below.
    double loadAt = -1;
    std::vector<std::string> texts;
    std::vector<float> fills;
    // What the player sees: the panel in each frame that still shows the
    // old scene.
    for (int frame = 0; frame < 300; ++frame) {
      Frames(1);
      // Leaving before the widgets are read means 100% counts only if it was visible for at least
      // one frame of the old scene.
      if (engine::SceneManager::GetActiveScene().name == kTarget) break;
      const std::string& shown = s.widgets.progressText->text;
      // Records changes only, so a text held for several frames gives one entry, and texts and
      // fills stay paired by index.
      if (shown.empty() || (!texts.empty() && texts.back() == shown)) continue;
      if (texts.empty()) {
        loadAt = engine_->realTime() - t0;
        EXPECT_EQ(AdCalls(), c.adsAtLoad);
      }
      texts.push_back(shown);
      fills.push_back(s.widgets.fillBar->fillAmount());
    }
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, kTarget);
    // The tolerance is just over one frame of 1/60 s, since the start is only noticed at a frame's
    // end.
    EXPECT_NEAR(loadAt, c.loadAt, 0.02);
    EXPECT_EQ(texts, (std::vector<std::string>{"0%", "30%", "60%", "100%"}));
    ASSERT_EQ(fills.size(), c.fills.size());
    for (size_t i = 0; i < fills.size(); ++i)
      EXPECT_NEAR(fills[i], c.fills[i], 1e-5) << "at " << texts[i];
  }
}

TEST_F(SceneLoadingTest, UnknownSceneLeavesTheScreenUsable) {
  ExpectError("NoSuchScene");
  Screen s = MakeScreen();
  const std::string before = engine::SceneManager::GetActiveScene().name;
  SceneLoading::Start(s.owner, LoadingScreen::MainMenu, s.widgets, "NoSuchScene");
  EXPECT_TRUE(s.widgets.loadingPanel->activeSelf());
  // Outlasts the one-second wait of the main menu screen, so the load has been tried and has
  // failed by the checks below.
  Advance(1.5f);
  EXPECT_TRUE(LogContains("NoSuchScene"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, before);
  EXPECT_FALSE(s.widgets.loadingPanel->activeSelf());
}

// Holding the activation back must not strand the player on the panel when
// the screen's routine is stopped half way.
TEST_F(SceneLoadingTest, StoppedRoutineStillLetsTheSceneIn) {
  Screen s = MakeScreen();
  SceneLoading::Start(s.owner, LoadingScreen::MainMenu, s.widgets, kTarget);
  // Stops in the very frame that shows 100%, while the old scene may still be waiting to be
  // replaced. The cap of 120 frames is two seconds, enough for the one-second wait and the steps
  // after it.
  for (int frame = 0; frame < 120 && s.widgets.progressText->text != "100%"; ++frame)
    Frames(1);
  ASSERT_EQ(s.widgets.progressText->text, "100%");
  s.owner->StopAllRoutines();
  Frames(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, kTarget);
}

}  // namespace

/*
 * Builds small scenes in code, lets a few frames run and checks what the level's look comes out
 * as: sky, sun, fog, weather objects, a randomly picked variant and a spawned track. Scenes are
 * put together inside a BuildScope, so fields are filled in before the scope closes and the first
 * frame runs. The results land partly in the global RenderSettings, and the choice of mode and
 * environment comes from the GameManager singleton, so tests write the choice before building the
 * component that reads it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Light.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/gameplay/RandomObjectActivator.h"
#include "game/gameplay/SkyboxSwitcher.h"
#include "game/gameplay/TrackSpawner.h"
#include "game/gameplay/WeatherSystem.h"
#include "tests/game/gameplay/GameplayFixture.h"

using namespace engine;

namespace {

class LevelAmbienceTest : public gameplay_test::GameplayTest {
 protected:
  // RenderSettings is global, so without the reset the sky, sun and fog of one test would still be
  // set when the next one starts.
  void TearDown() override {
    RenderSettings::Reset();
    GameplayTest::TearDown();
  }

  engine::GameObject* Sun(const char* name) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->AddComponent<Light>();
    return g;
  }

  // Four environments, each with its sun, sky, fog colour and one scenery
  // object; the level's plain ground is hidden by all of them.
  SkyboxSwitcher* Switcher() {
    // Stays open until the return, so all four entries are in the list before the scope closes.
    BuildScope scope;
    plain_ = engine::GameObject::Create("PlainGround");
    engine::GameObject* g = engine::GameObject::Create("Skyboxes");
    auto* sw = g->AddComponent<SkyboxSwitcher>();
    for (int e = 1; e <= 4; ++e) {
      GameplaySkybox entry;
      // Environments count from 1 and the list from 0: environment 4 is found at skyboxs[3].
      entry.environment = static_cast<EnvironmentEnum>(e);
      entry.Sky = SkyMaterial::New("sky" + std::to_string(e));
      entry.Light = Sun(("sun" + std::to_string(e)).c_str());
      // The red part differs per entry, 0.1 to 0.4, so reading red alone tells which fog was
      // applied.
      entry.fogColor = Color(0.1f * static_cast<float>(e), 0, 0, 1);
      entry.enableFog = e != 4;
      engine::GameObject* scenery = engine::GameObject::Create("scenery" + std::to_string(e));
      // Starts hidden, so a scenery object found active was switched on by the switcher.
      scenery->SetActive(false);
      // The list grows with every call and is never cleared, so index i matches environment i + 1
      // only for the first switcher a test builds.
      scenery_.push_back(scenery);
      entry.objectsToEnable = {scenery};
      entry.objectsToDisable = {plain_};
      sw->skyboxs.push_back(entry);
    }
    return sw;
  }

  engine::GameObject* plain_ = nullptr;
  std::vector<engine::GameObject*> scenery_;
};

TEST_F(LevelAmbienceTest, ChosenEnvironmentDressesTheSceneAndPutsOutTheOtherSuns) {
  GameManager::Instance().currentGameMode = GameMode::CAREER;
  GameManager::Instance().currentSelectedEnvironment = EnvironmentEnum::CITY;
  SkyboxSwitcher* sw = Switcher();
  Frames(1);
  EXPECT_EQ(sw->applied(), 4);
  EXPECT_EQ(RenderSettings::skybox, sw->skyboxs[3].Sky);
  EXPECT_EQ(RenderSettings::sun.get(), sw->skyboxs[3].Light->GetComponent<Light>());
  EXPECT_FALSE(RenderSettings::fog) << "the city entry turns its fog off";
  // Walks all four entries, not just the chosen one, so a sun or scenery object left on by mistake
  // shows up.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(sw->skyboxs[static_cast<size_t>(i)].Light->activeSelf(), i == 3) << i;
    EXPECT_EQ(scenery_[static_cast<size_t>(i)]->activeSelf(), i == 3) << i;
  }
  EXPECT_FALSE(plain_->activeSelf());

  // Applying by hand takes the environment number, not the index: 2 selects skyboxs[1], whose red
  // is 0.1 * 2 = 0.2. The fog must also come back on after the city entry switched it off.
  sw->Apply(2);
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_FLOAT_EQ(RenderSettings::fogColor.r, 0.2f);
}

TEST_F(LevelAmbienceTest, FreeModeRidesARandomEnvironmentWhateverWasChosen) {
  GameManager::Instance().currentGameMode = GameMode::FREE;
  GameManager::Instance().currentSelectedEnvironment = EnvironmentEnum::MOUNTAINS;
  std::set<int> seen;
  // The seed is set before the switcher exists, so each round's draw is repeatable. With even
  // draws, one given environment would be missed in 40 rounds with a chance of 0.75^40, about one
  // in 100,000.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Random::InitState(seed);
    SkyboxSwitcher* sw = Switcher();
    Frames(1);
    seen.insert(sw->applied());
    // Only the switcher goes; suns and scenery of earlier rounds stay, which does no harm here
    // because just applied() is read.
    Destroy(sw->gameObject());
    Frames(1);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(LevelAmbienceTest, OffroadWeatherFollowsTheRidesLevel) {
  // The first three flags go into the level, and the following four say what the scene must show
  // for them.
  struct Case {
    GameMode mode;
    bool rain, wind, storm;
    bool rainySky, rainOn, windOn, stormOn;
    bool specialEvent = false;
  };
  // The second row pins down that wind alone brings the rainy sky but no rain, the third that a
  // storm alone keeps the fair sky.
  const Case cases[] = {
      {GameMode::Offroad, true, true, false, true, true, true, false},
      {GameMode::Offroad, false, true, false, true, false, true, false},
      {GameMode::Offroad, false, false, true, false, false, false, true},
      {GameMode::CAREER, true, true, true, false, false, false, false},
      // A special event brings its weather to the career's scene.
      {GameMode::CAREER, true, true, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    GameManager::Instance().isSpecialLevel = c.specialEvent;
    Gameplay_Level_Props level = Level(10);
    level.isRain = c.rain;
    level.isWind = c.wind;
    level.isThunderStorm = c.storm;
    // The flags sit on the second level, behind a plain one, so a component that looked at the
    // first level would miss them.
    Tovra_GameController* controller = Make(c.mode, 1, {Level(10), level});
    // Held by pointer so that it can be closed halfway through the round, after the fields are set
    // and before the frames run.
    auto scope = std::make_unique<BuildScope>();
    engine::GameObject* g = engine::GameObject::Create("Weather");
    auto* w = g->AddComponent<WeatherSystem>();
    // These objects start inactive, so finding one active proves that the weather turned it on.
    auto off = [](const char* name) {
      engine::GameObject* o = engine::GameObject::Create(name);
      o->SetActive(false);
      return o;
    };
    w->Rain = off("Rain");
    w->WindParticle = off("Wind");
    w->ThunderEffect = off("Thunder");
    w->RainBGMusicLoops = off("RainLoop");
    w->DirectionalLight = Sun("Sun");
    w->RainyDirectionalLight = off("RainySun");
    w->RainyDirectionalLight->AddComponent<Light>();
    w->RainySky = SkyMaterial::New("rainy");
    auto fair = SkyMaterial::New("fair");
    // A known other sky must be in place first, or the rows without rain could not show that the
    // sky was left alone.
    RenderSettings::skybox = fair;
    scope.reset();
    Frames(2);
    EXPECT_EQ(RenderSettings::skybox == w->RainySky, c.rainySky) << int(c.mode) << c.rain << c.wind;
    EXPECT_EQ(w->Rain->activeSelf(), c.rainOn);
    EXPECT_EQ(w->RainBGMusicLoops->activeSelf(), c.rainOn);
    EXPECT_EQ(w->DirectionalLight->activeSelf(), !c.rainOn);
    EXPECT_EQ(w->RainyDirectionalLight->activeSelf(), c.rainOn);
    EXPECT_EQ(w->WindParticle->activeSelf(), c.windOn);
    EXPECT_EQ(w->ThunderEffect->activeSelf(), c.stormOn);
    if (c.rainOn) {
      EXPECT_EQ(RenderSettings::sun.get(), w->RainyDirectionalLight->GetComponent<Light>());
    }
    Destroy(g);
    Destroy(controller->gameObject());
    Frames(1);
    RenderSettings::Reset();
  }
}

TEST_F(LevelAmbienceTest, RandomObjectActivatorPicksOneAgainOnEveryEnable) {
  engine::GameObject* holder;
  RandomObjectActivator* r;
  {
    BuildScope scope;
    holder = engine::GameObject::Create("Variants");
    // Kept inactive while the list is filled, so the first pick happens in the first round below.
    holder->SetActive(false);
    r = holder->AddComponent<RandomObjectActivator>();
    for (int i = 0; i < 4; ++i)
      r->objects.push_back(engine::GameObject::Create("v" + std::to_string(i)));
  }
  std::set<std::string> picked;
  for (int round = 0; round < 30; ++round) {
    holder->SetActive(true);
    int on = 0;
    // No frame runs in between: the pick must be complete when SetActive returns, and the pick of
    // the round before must be off again.
    for (const auto& g : r->objects)
      if (g->activeSelf()) {
        ++on;
        picked.insert(g->name);
      }
    EXPECT_EQ(on, 1);
    holder->SetActive(false);
  }
  EXPECT_GT(picked.size(), 1u) << "a new pick each time, not the first one kept";
}

TEST_F(LevelAmbienceTest, TrackSpawnerBuildsItsTrackAtItsOwnOrigin) {
  engine::GameObject* g;
  {
    BuildScope scope;
    g = engine::GameObject::Create("Spawner");
    g->transform()->SetPosition({10, 0, 4});
    g->SetActive(false);
    auto* spawner = g->AddComponent<TrackSpawner>();
    spawner->trackPrefab = [] {
      engine::GameObject* t = engine::GameObject::Create("Track");
      // Deliberately far from the spawner, so the child ends up at (10, 0, 4) only if the spawner
      // moves it.
      t->transform()->SetPosition({100, 5, 100});
      return t;
    };
  }
  g->SetActive(true);
  // An assertion that stops the test, because the next line reads child 0.
  ASSERT_EQ(g->transform()->childCount(), 1);
  EXPECT_EQ(g->transform()->GetChild(0)->position(), Vector3(10, 0, 4));
}

}  // namespace

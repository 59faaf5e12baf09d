/*
 * Loads the gameplay scenes for chosen mixes of mode, level and environment and checks the world
 * that comes up: sky, sun, fog, scenery, track surfaces, roadside props, support posts and
 * weather. Ride writes the choice into the GameManager singleton, loads the scene for that mode
 * and runs a few frames; the tests then find objects by name or component and read the static
 * RenderSettings. A lookup therefore has to follow the Ride it is about, and pointers are fetched
 * anew after each one. The singletons outlive a test, so the fixture resets them around it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/assets/Environments.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "game/bicycle/GroundSurface.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/gameplay/RandomObjectActivator.h"
#include "game/gameplay/SkyboxSwitcher.h"
#include "game/gameplay/ThunderFlashes.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class GameplayWorldTest : public spokes::test::EngineTest {
 protected:
  // The application and the key-value store share the test's own data folder. A failed ASSERT in
  // here makes googletest skip the test body, so no test runs on a store that did not open.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(Application::Init({data_->str(), true}));
    ASSERT_TRUE(KeyValueStore::Open(data_->str()));
    GameManager::ResetForTests();
    // Overwrites the one instance in place with default values, so progress from an earlier test
    // cannot decide what a scene shows.
    SaveData::Instance() = SaveData();
    Tovra_AdsManager::ResetForTests();
  }
  void TearDown() override {
    EngineTest::TearDown();
    GameManager::ResetForTests();
    RenderSettings::Reset();
  }
  // The level is counted from zero. The choice must be written before LoadScene, so that the
  // scene's objects find it as they start; the three frames let them settle before anything is
  // checked. Career and GT_Stunt share a scene, and only Offroad has its own.
  void Ride(GameMode mode, int level, EnvironmentEnum environment) {
    GameManager& gm = GameManager::Instance();
    gm.currentGameMode = mode;
    gm.selectedLevel = level;
    gm.currentSelectedEnvironment = environment;
    SceneManager::LoadScene(mode == GameMode::Offroad ? "OffRoadLevels" : "MyGamePlay");
    Frames(3);
  }
  // False both for an object that does not exist and for one switched off, itself or through a
  // parent, so a world may either leave out or hide what it does not show.
  static bool Active(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    return g && g->activeInHierarchy();
  }
};

TEST_F(GameplayWorldTest, EachEnvironmentShowsItsOwnSkyGroundAndSceneryAlone) {
  // Ordered by environment value, which starts at 1, hence the e - 1: value 3 gives "DESSERT", so
  // the sun must be "Sun_DESSERT" and the scenery "Scenery_DESSERT".
  const char* names[] = {"MOUNTAINS", "SUNNY", "DESSERT", "CITY"};
  for (int e = 1; e <= 4; ++e) {
    Ride(GameMode::CAREER, 0, static_cast<EnvironmentEnum>(e));
    const auto& look = content::LookOf(static_cast<EnvironmentEnum>(e));
    EXPECT_EQ(RenderSettings::skybox, look.sky) << names[e - 1];
    ASSERT_TRUE(RenderSettings::sun) << names[e - 1];
    EXPECT_EQ(RenderSettings::sun->gameObject()->name, std::string("Sun_") + names[e - 1]);
    EXPECT_TRUE(RenderSettings::fog);
    // Looks at all four sceneries for each environment, so one left on beside the right one fails
    // as well as a missing one.
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(Active(std::string("Scenery_") + names[k - 1]), k == e) << names[e - 1] << k;

    // Scenery stands around the track, never on the riding line.
    GameObject* scenery = GameObject::Find(std::string("Scenery_") + names[e - 1]);
    ASSERT_NE(scenery, nullptr);
    EXPECT_GT(scenery->transform()->childCount(), 40) << names[e - 1];
    auto* pilot = FindObjectOfType<RideAutopilot>(true);
    ASSERT_NE(pilot, nullptr);
    for (int i = 0; i < scenery->transform()->childCount(); ++i) {
      Transform* prop = scenery->transform()->GetChild(i);
      if (prop->gameObject()->name == "Ground" || prop->gameObject()->name == "Mountain") continue;
      for (const auto& w : pilot->waypoints) {
        Vector3 d = prop->position() - w.position;
        // Drops the height, leaving the distance on the ground plane. A prop 2 m to the side and 5
        // m below a waypoint is 5.4 m away in space but 2 m here, and fails.
        d.y = 0;
        EXPECT_GT(d.magnitude(), 2.5f) << names[e - 1] << " " << prop->gameObject()->name;
      }
    }
  }
}

TEST_F(GameplayWorldTest, TrackPiecesGetTexturedSurfacesAndBandedEdges) {
  Ride(GameMode::CAREER, 0, EnvironmentEnum::MOUNTAINS);
  int surfaces = 0, edges = 0;
  for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
    const Material* m = r->sharedMaterial();
    if (r->gameObject()->name == "edges") ++edges;
    // A surface counts when its material has both world-space UVs and a main texture; a renderer
    // without a material is passed over.
    if (m && m->worldUv && m->mainTexture) ++surfaces;
  }
  EXPECT_GT(surfaces, 5);
  EXPECT_GT(edges, 3);
}

TEST_F(GameplayWorldTest, EachWorldLaysItsOwnTrackAndPropsAndRaisedTrackStandsOnPosts) {
  using Kind = GroundSurface::Kind;
  // What one world must show: the surface kind of its straights and slopes, that of the ground
  // around them, and the only prop names allowed beside the track.
  struct Case {
    GameMode mode;
    EnvironmentEnum environment;
    Kind road, ground;
    std::set<std::string> props;
  };
  const Case cases[] = {
      {GameMode::CAREER, EnvironmentEnum::MOUNTAINS, Kind::Asphalt, Kind::Grass, {"tree", "rock"}},
      {GameMode::CAREER, EnvironmentEnum::SUNNY, Kind::Concrete, Kind::Grass, {"palm", "rock"}},
      {GameMode::CAREER, EnvironmentEnum::DESSERT, Kind::Gravel, Kind::Sand, {"cactus", "rock"}},
      {GameMode::CAREER, EnvironmentEnum::CITY, Kind::Asphalt, Kind::Asphalt, {"cone", "barrier"}},
      {GameMode::GT_Stunt,
       EnvironmentEnum::CITY,
       Kind::Concrete,
       Kind::Asphalt,
       {"cone", "barrier"}},
      {GameMode::Offroad, EnvironmentEnum::SUNNY, Kind::Dirt, Kind::Grass, {"palm", "rock"}},
  };
  for (const Case& c : cases) {
    // Career level 3 has roadside props; the others' first levels show the rest.
    Ride(c.mode, c.mode == GameMode::CAREER ? 2 : 0, c.environment);
    const std::string what =
        std::string(EnumName(c.mode)) + " " + std::string(EnumName(c.environment));
    int roads = 0;
    float groundY = 0;
    bool ground = false;
    for (GroundSurface* g : FindObjectsOfType<GroundSurface>()) {
      const std::string& name = g->gameObject()->name;
      if (name == "ground") {
        EXPECT_EQ(g->kind, c.ground) << what;
        // Kept for the check of the posts further down, which must end at this height.
        groundY = g->transform()->position().y;
        ground = true;
      } else if (name == "straight" || name == "slope") {
        EXPECT_EQ(g->kind, c.road) << what << " " << name;
        ++roads;
      } else if (name.rfind("kicker", 0) == 0 || name == "bridge") {
        // Searching from position 0 backwards can only match at the start, so this takes any name
        // beginning with "kicker". Kickers and bridges are wood in every world, whatever its road
        // is made of.
        EXPECT_EQ(g->kind, Kind::Wood) << what << " " << name;
      }
    }
    EXPECT_GT(roads, 0) << what;
    // Stops the test here, as groundY would still be its initial 0 and the posts would be measured
    // against nothing.
    ASSERT_TRUE(ground) << what;

    // Roadside props are of this world only.
    int shown = 0;
    for (RandomObjectActivator* pick : FindObjectsOfType<RandomObjectActivator>())
      for (Transform* v : pick->transform()->children())
        if (v->gameObject()->activeSelf()) {
          // Only the children left switched on are judged; the hidden ones may belong to other
          // worlds.
          EXPECT_TRUE(c.props.count(v->gameObject()->name)) << what << " " << v->gameObject()->name;
          ++shown;
        }
    // The other modes may show no props on these levels, but whatever they do show was still held
    // to the list above.
    if (c.mode == GameMode::CAREER) {
      EXPECT_GT(shown, 0) << what;
    }

    // The track is held up: posts stand on the ground under it, every one
    // reaching down to it (a level's posts are one mesh of boxes).
    int posts = 0;
    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
      if (r->gameObject()->name.rfind("support_", 0) != 0) continue;
      const Mesh& m = *r->GetComponent<MeshFilter>()->mesh();
      EXPECT_NEAR(r->bounds().min().y, groundY, 0.05f) << what;
      // A box has six faces of four vertices each, 24 in all, so a mesh of 120 vertices counts as
      // 5 posts, the fewest that pass.
      posts += static_cast<int>(m.vertices.size()) / 24;
    }
    EXPECT_GT(posts, 4) << what;
  }
}

TEST_F(GameplayWorldTest, OffroadLevelsBringTheWeatherTheyAskFor) {
  struct Case {
    int level;
    bool rain, wind, storm;
  };
  // The three off-road levels: rain, wind, and rain with a storm.
  for (const Case& c :
       {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, true, false, true}}) {
    Ride(GameMode::Offroad, c.level, EnvironmentEnum::SUNNY);
    EXPECT_EQ(Active("Rain"), c.rain) << c.level;
    EXPECT_EQ(Active("RainBGMusicLoops"), c.rain) << c.level;
    EXPECT_EQ(Active("WindParticle"), c.wind) << c.level;
    EXPECT_EQ(Active("ThunderEffect"), c.storm) << c.level;
    // The rainy sky goes with wind as well as rain: level 1 has no rain and still expects it.
    EXPECT_EQ(RenderSettings::skybox == content::RainySky(), c.rain || c.wind) << c.level;
    if (c.rain) {
      // Only three frames have run since the scene loaded, so the particles need this second to
      // build up.
      Advance(1.0f);
      auto* drops = GameObject::Find("Drops")->GetComponent<ParticleSystem>();
      EXPECT_GT(drops->particleCount(), 100) << "rain falls";
    }
    if (c.storm) {
      auto* flashes = FindObjectOfType<ThunderFlashes>();
      // The storm level also rains, so the second spent on the drops has already passed and the
      // strike has about five seconds in all.
      Advance(4.0f);
      EXPECT_GE(flashes->strikes(), 1) << "the first strike comes within a few seconds";
    }
  }
  // The same level in career mode stays dry.
  Ride(GameMode::CAREER, 0, EnvironmentEnum::SUNNY);
  // The storm level was loaded just before, so this also shows that its rain and sky do not carry
  // over into the next scene.
  EXPECT_FALSE(Active("Rain"));
  EXPECT_EQ(RenderSettings::skybox, content::LookOf(EnvironmentEnum::SUNNY).sky);
}

}  // namespace

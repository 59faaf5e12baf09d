/*
 * Tests the bicycle data and what is built from it: the catalog's JSON is loaded into tunings, a
 * tuning is built into a bicycle with its parts, and a whole scene is loaded with its controls.
 * The loading tests use the shipped file or a small one written to the test's data folder. The
 * building tests check links between objects and measure the meshes themselves.
 */
#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "content/data/BicycleTuning.h"
#include "content/prefabs/Bicycle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/InputControls.h"
#include "game/bicycle/PedalControls.h"
#include "game/bicycle/keyboardControls.h"
#include "game/bicycle/mobileControls.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using content::BicycleCatalog;
using content::BicycleTuning;

namespace {

class BicycleContent : public spokes::test::EngineTest {
 protected:
  // Each call overwrites the same file. The unnamed stream closes at the end of its statement, so
  // the text is on disk before the path is returned. The error tests expect this file name in
  // their messages.
  std::string Write(const std::string& text) {
    std::string path = data_->str() + "/bicycles.json";
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(BicycleContent, TheShippedCatalogHoldsFourDistinctBicycles) {
  std::vector<BicycleTuning> list;
  std::string error;
  ASSERT_TRUE(BicycleCatalog::Load(BicycleCatalog::DefaultPath(), list, error)) << error;
  // Four is a minimum, so the catalog may grow. Stopping here also keeps list[0] and list[1] below
  // within bounds.
  ASSERT_GE(list.size(), 4u);
  std::set<std::string> names;
  bool hardTail = false, fullSuspension = false;
  for (const BicycleTuning& b : list) {
    names.insert(b.name);
    (b.fullSuspension ? fullSuspension : hardTail) = true;
  }
  // The set drops repeated names, so the sizes match only when no two bicycles share one.
  EXPECT_EQ(names.size(), list.size());
  EXPECT_TRUE(hardTail && fullSuspension);
  EXPECT_NE(list[0].mass, list[1].mass);
}

// Each text breaks one thing, and the message must hold the given fragment. The empty first entry
// in the second case shows that indexes count from 0 and that the error names the entry at fault,
// bicycles[1]. There -3 is a number and is still refused. The last text is cut off, so just the
// file name is expected.
TEST_F(BicycleContent, ABadValueNamesTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"bicycles": [{"mass": "heavy"}]})",
       "bicycles.json: bicycles[0].mass: expected a number"},
      {R"({"bicycles": [{}, {"LegsPower": -3}]})", "bicycles[1].LegsPower: expected a number"},
      {R"({"bicycles": [{"inertia": [1, 2]}]})", "bicycles[0].inertia: expected [x, y, z]"},
      {R"({"bicycles": [{"sidewaysFriction": {"stiffness": true}}]})",
       "bicycles[0].sidewaysFriction.stiffness"},
      {R"({"bicycles": [{"fullSuspension": 1}]})", "fullSuspension: expected true or false"},
      {R"({"bikes": []})", "bicycles.json: bicycles: expected a list"},
      {R"({"bicycles": [)", "bicycles.json"},
  };
  for (const Case& c : cases) {
    std::vector<BicycleTuning> list;
    std::string error;
    EXPECT_FALSE(BicycleCatalog::Load(Write(c.text), list, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(BicycleContent, AbsentFieldsKeepTheirDefaults) {
  std::vector<BicycleTuning> list;
  std::string error;
  ASSERT_TRUE(
      BicycleCatalog::Load(Write(R"({"bicycles": [{"name": "Light", "mass": 120}]})"), list, error))
      << error;
  EXPECT_EQ(list[0].name, "Light");
  EXPECT_EQ(list[0].mass, 120);
  // Compared with a default-built tuning instead of a number, so changing the default does not
  // break the test.
  EXPECT_EQ(list[0].LegsPower, BicycleTuning{}.LegsPower);
}

TEST_F(BicycleContent, ThePrefabCarriesEveryPartTheBicycleNeeds) {
  for (bool full : {true, false}) {
    RestartEngine();
    BicycleTuning t;
    t.fullSuspension = full;
    // Set here so that finding 123 on the Rigidbody below shows the tuning's mass reached the
    // built bicycle.
    t.mass = 123;
    content::BicycleParts parts = content::BuildBicycle(t, Vector3(5, 0, 5));
    Bicycle_code* bike = parts.bike;
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(parts.gameScenario->name, "gameScenario");
    EXPECT_EQ(bike->controlHub.get(), parts.controlHub);
    EXPECT_EQ(bike->coll_frontWheel->name(), "coll_front_wheel");
    EXPECT_EQ(bike->coll_rearWheel->name(), "coll_rear_wheel");
    // The wheel's mesh object has to be the collider's first child; adding another child before it
    // would break this check.
    EXPECT_EQ(bike->coll_frontWheel->transform()->GetChild(0)->gameObject(),
              bike->meshFrontWheel.get());
    EXPECT_EQ(bike->coll_rearWheel->transform()->GetChild(0)->gameObject(),
              bike->meshRearWheel.get());
    EXPECT_TRUE(bike->CoM && bike->steeringWheel && bike->suspensionFront_down);
    // The rear pendulum must be there with full suspension and absent without it, which is why
    // both kinds are built.
    EXPECT_EQ(static_cast<bool>(bike->rearPendulumn), full);
    EXPECT_TRUE(bike->pedalingSound && bike->pedalingIdleSound && bike->collisionSound);
    EXPECT_EQ(parts.root->GetComponent<Rigidbody>()->mass(), 123);
    Transform* crank = parts.root->transform()->Find("bicycle_pedals");
    ASSERT_NE(crank, nullptr);
    EXPECT_EQ(crank->gameObject()->GetComponent<PedalControls>(), parts.pedals);
    EXPECT_TRUE(parts.pedals->pedalLeft && parts.pedals->pedalRight);
    // The link to the pedals is read after a frame has run, so the builder itself need not have
    // set it.
    Frames(1);
    EXPECT_EQ(bike->linkToStunt(), parts.pedals);
  }
}

// Every bicycle's handlebar is on its frame: the bar's stem reaches down to
// the head tube instead of floating ahead of it, in the shop as on the road.
TEST_F(BicycleContent, EveryHandlebarSitsOnItsFrame) {
  for (const BicycleTuning& t : BicycleCatalog::All()) {
    content::BicycleParts parts = content::BuildBicycle(t, Vector3::zero());
    Transform* root = parts.root->transform();
    // Gathers the vertices of every mesh with this name, inactive ones included. They go from the
    // mesh's own space to the world and then into the root's space, so points from differently
    // placed parts can be compared.
    auto points = [&](const char* name) {
      std::vector<Vector3> out;
      for (MeshFilter* f : parts.root->GetComponentsInChildren<MeshFilter>(true))
        if (f->gameObject()->name == name && f->mesh())
          for (const Vector3& v : f->mesh()->vertices)
            out.push_back(root->InverseTransformPoint(f->transform()->TransformPoint(v)));
      return out;
    };
    std::vector<Vector3> bar = points("look_handlebar"), fork = points("look_fork");
    // With either list empty, nearest would stay at 1e9 and the failure would wrongly read as a
    // gap.
    ASSERT_FALSE(bar.empty()) << t.name;
    ASSERT_FALSE(fork.empty()) << t.name;
    float nearest = 1e9f;
    // Compares every pair of vertices. The surfaces can be no farther apart than their closest
    // vertices, so a result under 0.05 proves the parts are close, while a coarser mesh could fail
    // even though its surfaces touch.
    for (const Vector3& a : bar)
      for (const Vector3& b : fork)
        nearest = std::min(nearest, Vector3::Distance(a, b));
    EXPECT_LT(nearest, 0.05f) << t.name << ": the stem meets the steerer";
    // The scenario object is destroyed separately from the root, so neither is left when the next
    // bicycle is built.
    DestroyImmediate(parts.root);
    DestroyImmediate(parts.gameScenario);
  }
}

TEST_F(BicycleContent, TheTestTrackWiresItsButtonsAndKeepsTheOtherControlsAside) {
  ASSERT_TRUE(SceneManager::LoadScene("BikeTestTrack"));
  Frames(1);
  auto* buttons = FindObjectOfType<InputControls>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(InputControls::inst.get(), buttons);
  EXPECT_NE(FindObjectOfType<keyboardControls>(true), nullptr);
  EXPECT_NE(FindObjectOfType<mobileControls>(true), nullptr);
  // The search with true above also finds inactive objects and this one does not, so together they
  // show that the keyboard controls exist but are switched off.
  EXPECT_EQ(FindObjectOfType<keyboardControls>(), nullptr) << "off until chosen";
  for (const char* name : {"PedalBtn", "BrakeBtn", "RightBtn", "LeftBtn", "RestartBtn"})
    EXPECT_NE(GameObject::Find(name), nullptr) << name;
  for (const char* name : {"ground", "banked_turn", "kicker_2", "slope_top", "bump_0", "crate"})
    EXPECT_NE(GameObject::Find(name), nullptr) << name;
}

}  // namespace

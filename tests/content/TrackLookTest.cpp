/*
 * Builds colliders by hand, lets DressTrack give them a look, and then checks that solid ones
 * gained a MeshRenderer while triggers did not. A second test loads the real test track and
 * applies the same check to the triggers it finds there. Both rely on Painted, which looks for a
 * renderer on the object or below it.
 */
#include <vector>

#include "content/scenes/TrackLook.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class TrackLook : public spokes::test::EngineTest {
 protected:
  static bool Painted(GameObject* g) { return g->GetComponentInChildren<MeshRenderer>(true); }
};

TEST_F(TrackLook, SolidPiecesArePaintedTriggerVolumesNeverAre) {
  std::vector<GameObject*> triggers, solids;
  for (int i = 0; i < 200; ++i) {
    GameObject* box = GameObject::Create("volume");
    // Even numbers become triggers and odd ones solids, 100 of each. The flag is set before
    // DressTrack runs, since the look is chosen from it.
    box->AddComponent<BoxCollider>()->isTrigger = i % 2 == 0;
    (i % 2 == 0 ? triggers : solids).push_back(box);
  }
  GameObject* mesh = GameObject::Create("mesh_volume");
  auto* mc = mesh->AddComponent<MeshCollider>();
  mc->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1});
  mc->isTrigger = true;
  triggers.push_back(mesh);
  content::DressTrack();
  for (GameObject* g : triggers)
    EXPECT_FALSE(Painted(g)) << g->name;
  for (GameObject* g : solids)
    EXPECT_TRUE(Painted(g)) << g->name;
}

TEST_F(TrackLook, NoTriggerOnTheTestTrackIsDrawn) {
  ASSERT_TRUE(SceneManager::LoadScene("BikeTestTrack"));
  Frames(1);
  int triggers = 0;
  for (GameObject* g : Engine::Current().AllObjects()) {
    Collider* c = g->GetComponent<Collider>();
    // A trigger under a Rigidbody is passed over, as it belongs to a body and not to the fixed
    // track.
    if (!c || !c->isTrigger || g->GetComponentInParent<Rigidbody>()) continue;
    ++triggers;
    EXPECT_FALSE(Painted(g)) << g->name;
  }
  // Without this count the loop would also pass on a scene where no trigger was found.
  EXPECT_GT(triggers, 0) << "the slope's volumes";
}

}  // namespace

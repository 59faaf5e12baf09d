/*
 * Puts each ambience prop on one hand-made straight, builds it with BuildLevel and follows the
 * result through time: first what exists after two frames, then what has changed after three
 * seconds, and finally what is gone after six more. The checks share that one running level, so
 * their order matters. A second test loads the shipped level sets and confirms that each of the
 * same kinds is placed in at least one of them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/LoadGT_Level.h"
#include "game/gameplay/PlaneMover.h"
#include "game/gameplay/PlayerHitterColliderActivator.h"
#include "game/gameplay/RagdolHandler.h"
#include "game/gameplay/RandomObjectActivator.h"
#include "game/gameplay/TrackSpawner.h"
#include "tests/support/EngineTest.h"

using content::LevelLoader;
using content::LevelRecord;
using content::TrackPlacement;
using engine::GameObject;

namespace {

class AmbiencePropsTest : public spokes::test::EngineTest {};

// One straight with every ambience prop on it, built as a level is.
TEST_F(AmbiencePropsTest, EachAmbiencePropIsBuiltWithItsComponentAndActs) {
  LevelRecord level;
  level.name = "Ambience";
  // The piece starts from its defaults and only its length is set; 60 leaves room for the props,
  // which sit from 0 to 40 along it.
  level.pieces.push_back({});
  level.pieces[0].length = 60;
  // Places a prop by its distance along the track, its offset to the side and its height, and adds
  // a copy to the level. It must be called before BuildLevel, which reads the list.
  auto place = [&](const char* kind, float along, float side, float up = 0) {
    TrackPlacement p;
    p.kind = kind;
    p.along = along;
    p.side = side;
    p.up = up;
    if (p.kind == "hitter") p.size = {4, 3, 2};  // armed two seconds in
    level.props.push_back(p);
  };
  place("plane", 0, -20, 30);
  place("scenery", 10, 6);
  place("hitter", 30, 0);
  place("ragdoll", 5, -8);
  place("spawned_ramp", 20, -5);
  place("gt_stand", 40, 14);

  GameObject* root = GameObject::Create("Levels");
  content::BuiltLevel built = content::BuildLevel(level, root->transform());
  // The ramp and the grandstand are laid once the level is running, so the checks below need these
  // frames first.
  Frames(2);

  auto* plane = built.root->GetComponentInChildren<PlaneMover>(true);
  auto* scenery = built.root->GetComponentInChildren<RandomObjectActivator>(true);
  auto* hitter = built.root->GetComponentInChildren<PlayerHitterColliderActivator>(true);
  auto* ragdoll = built.root->GetComponentInChildren<RagdolHandler>(true);
  auto* spawner = built.root->GetComponentInChildren<TrackSpawner>(true);
  auto* stand = built.root->GetComponentInChildren<LoadGT_Level>(true);
  // All six are checked together because the rest of the test uses them as plain pointers.
  ASSERT_TRUE(plane && scenery && hitter && ragdoll && spawner && stand);

  // One variant of the scenery shows, no more.
  int shown = 0;
  for (const auto& v : scenery->objects)
    shown += v->activeSelf();
  EXPECT_EQ(shown, 1);

  // The ramp was laid from its template at its holder's own spot.
  ASSERT_EQ(spawner->transform()->childCount(), 1);
  EXPECT_EQ(spawner->transform()->GetChild(0)->position(), spawner->transform()->position());

  // The grandstand was laid as the level started, its front toward the
  // track, and nothing of it can be hit.
  ASSERT_EQ(stand->transform()->childCount(), 1);
  engine::Transform* grandstand = stand->transform()->GetChild(0);
  // The straight runs along z, so start plus 40 is the point of the track level with the stand,
  // which was placed 40 along. Height is zeroed to compare headings only. A dot product below -0.9
  // means the forward axis points away from the track to within about 26 degrees.
  engine::Vector3 toTrack =
      level.start + engine::Vector3(0, 0, 40) - stand->transform()->position();
  toTrack.y = 0;
  EXPECT_LT(engine::Vector3::Dot(grandstand->forward(), toTrack.normalized()), -0.9f)
      << "the tiers rise away from the track";
  EXPECT_TRUE(grandstand->gameObject()->GetComponentsInChildren<engine::Collider>().empty());
  engine::Transform* ground = built.root->transform()->Find("ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_NEAR(grandstand->position().y, ground->position().y, 0.01f) << "it stands on the ground";

  // The dummy's limbs went loose and were thrown.
  engine::Vector3 dummyAt = ragdoll->transform()->position();
  // The dummy is destroyed before the test ends. A Ref turns false when that happens, where a
  // plain pointer would dangle. The position is copied above for the same reason.
  engine::Ref<GameObject> dummy = ragdoll->gameObject();
  engine::Ref<GameObject> head = engine::GameObject::Find("head");
  for (auto* body : ragdoll->gameObject()->GetComponentsInChildren<engine::Rigidbody>())
    EXPECT_FALSE(body->isKinematic());

  GameObject* beam = hitter->hitterObj.get();
  ASSERT_NE(beam, nullptr);
  // Two frames are far less than the two-second delay, so the beam must still be off.
  EXPECT_FALSE(beam->activeSelf());
  engine::Vector3 planeFrom = plane->transform()->position();
  // The plane has already flown for two frames, hence the wide tolerance on its height.
  EXPECT_NEAR(planeFrom.y, level.start.y + 30, 0.5f);

  // Three seconds passes the hitter's delay of two but not the dummy's eight, so the beam is on
  // while the head can still be measured.
  Advance(3);
  EXPECT_TRUE(beam->activeSelf()) << "the hitter is armed after its delay";
  EXPECT_GT((plane->transform()->position() - planeFrom).magnitude(), 0.01f)
      << "the plane is on its way";
  EXPECT_TRUE(plane->gameObject()->activeSelf());
  ASSERT_TRUE(head);
  EXPECT_GT((head->transform()->position() - dummyAt).magnitude(), 2.0f);

  // This makes about nine seconds in all, just past the dummy's eight.
  Advance(6);
  EXPECT_FALSE(dummy) << "the dummy is cleared after eight seconds";
}

// A player meets each of them: every ambience kind stands on a shipped level.
TEST_F(AmbiencePropsTest, EveryAmbienceKindIsOnAShippedLevel) {
  std::set<std::string> kinds;
  for (const char* set : {LevelLoader::kNormal, LevelLoader::kGtStunt, LevelLoader::kOffroad}) {
    std::vector<LevelRecord> levels;
    std::string error;
    ASSERT_TRUE(LevelLoader::Load(LevelLoader::PathOf(set), levels, error)) << error;
    for (const LevelRecord& level : levels)
      for (const TrackPlacement& p : level.props)
        kinds.insert(p.kind);
  }
  // The set holds each kind once however often it is placed, so a count of 1 means present
  // somewhere.
  for (const char* kind : {"plane", "scenery", "hitter", "ragdoll", "spawned_ramp", "gt_stand"})
    EXPECT_EQ(kinds.count(kind), 1u) << kind;
}

}  // namespace

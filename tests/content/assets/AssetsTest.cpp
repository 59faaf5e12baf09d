#include <cmath>
#include <string>

#include "content/assets/BicycleLook.h"
#include "content/assets/Meshes.h"
#include "content/assets/RiderLook.h"
#include "content/assets/sounds/SoundLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class AssetsTest : public spokes::test::EngineTest {};

// Every face must point away from the solid: the renderer culls back faces,
// so an inside-out face would vanish. For convex pieces centred on the
// origin that means the face normal points away from the centre.
void ExpectOutward(const Mesh& m, const char* what) {
  int inward = 0;
  Vector3 c = m.bounds.center;
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    const Vector3& a = m.vertices[m.triangles[t]];
    const Vector3& b = m.vertices[m.triangles[t + 1]];
    const Vector3& d = m.vertices[m.triangles[t + 2]];
    Vector3 n = Vector3::Cross(b - a, d - a);
    if (Vector3::Dot(n, (a + b + d) / 3 - c) < -1e-6f) ++inward;
  }
  EXPECT_EQ(inward, 0) << what;
}

TEST_F(AssetsTest, MeshesAreWellFormedAndFaceOutwards) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    bool convex;
  };
  const content::BicycleLook& look = content::LookForBicycle(0);
  const Case cases[] = {
      {"ground", content::GroundMesh(20, 4), false},
      {"ramp", content::RampMesh(2, 4, 1), true},
      {"box", content::BoxMesh({1, 2, 3}), true},
      {"sphere", content::SphereMesh(1), true},
      {"cylinder", content::CylinderMesh(0.5f, 2), true},
      {"crate", content::CrateMesh(1), false},
      {"tree", content::TreeMesh(5, 2), false},
      {"rock", content::RockMesh(1, 3), false},
      {"cone", content::TrafficConeMesh(), false},
      {"arch", content::ArchMesh(), false},
      {"decal", content::DecalQuadMesh(0.2f, 1), false},
      {"wheel", content::WheelMesh(look), false},
      {"crank", content::CrankMesh(look), false},
      {"handlebar", content::HandlebarMesh(look), false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.mesh) << c.name;
    EXPECT_TRUE(c.mesh->IsValid()) << c.name;
    EXPECT_GT(c.mesh->triangles.size(), 0u) << c.name;
    EXPECT_EQ(c.mesh->colors.size(), c.mesh->vertices.size()) << c.name;
    if (c.convex) ExpectOutward(*c.mesh, c.name);
  }
  // The ground faces the sky.
  auto ground = content::GroundMesh(10, 2);
  for (const Vector3& n : ground->normals)
    EXPECT_EQ(n, Vector3::up());
  // A wheel is as big as its look says.
  EXPECT_NEAR(content::WheelMesh(look)->bounds.extents.z, look.wheelRadius, 0.01f);
}

TEST_F(AssetsTest, DressingPutsWheelsFirstAndReplacesAnOldLook) {
  GameObject* root = GameObject::Create("Bicycle");
  GameObject* front = GameObject::Create("coll_front_wheel", root->transform());
  front->transform()->SetLocalPosition({0, 0.34f, 0.52f});
  GameObject::Create("collider_probe", front->transform());
  GameObject* rear = GameObject::Create("coll_rear_wheel", root->transform());
  rear->transform()->SetLocalPosition({0, 0.34f, -0.52f});
  GameObject* pedals = GameObject::Create("bicycle_pedals", root->transform());
  GameObject* fork = GameObject::Create("bicycle_fork", root->transform());

  content::DressBicycle(root, content::LookForBicycle(1));
  content::DressBicycle(root, content::LookForBicycle(2));  // a change of bicycle

  EXPECT_EQ(front->transform()->GetChild(0)->gameObject()->name, "look_front_wheel");
  EXPECT_EQ(rear->transform()->GetChild(0)->gameObject()->name, "look_rear_wheel");
  EXPECT_EQ(front->transform()->childCount(), 2);  // the old wheel is gone
  EXPECT_NE(pedals->transform()->Find("look_crank"), nullptr);
  EXPECT_NE(fork->transform()->Find("look_fork"), nullptr);
  EXPECT_NE(root->transform()->Find("look_frame"), nullptr);
  int renderers = static_cast<int>(root->GetComponentsInChildren<MeshRenderer>().size());
  EXPECT_EQ(renderers, 6);  // frame, fork, handlebar, crank, two wheels
  // The wheel mesh has the new look's size.
  auto* wheel = front->transform()->GetChild(0)->gameObject()->GetComponent<MeshFilter>();
  EXPECT_NEAR(wheel->mesh()->bounds.extents.z, content::LookForBicycle(2).wheelRadius, 0.01f);
  // Any index gets a look, including new records past the end.
  EXPECT_EQ(content::LookForBicycle(-1).name, content::BicycleLooks().back().name);
}

TEST_F(AssetsTest, RiderBodyFollowsItsBonesOrSitsAsOnePiece) {
  // A skeleton: each limb hangs on its bone, pointing at the child bone.
  GameObject* rider = GameObject::Create("Rider");
  GameObject* hips = GameObject::Create("Hips", rider->transform());
  GameObject* thigh = GameObject::Create("LeftUpLeg", hips->transform());
  GameObject* knee = GameObject::Create("LeftLeg_Knee", thigh->transform());
  knee->transform()->SetLocalPosition({0, -0.45f, 0});
  GameObject* head = GameObject::Create("Head", hips->transform());
  content::DressRider(rider);
  content::DressRider(rider);  // again: replaces, never doubles
  EXPECT_NE(hips->transform()->Find("look_hips"), nullptr);
  EXPECT_NE(head->transform()->Find("look_head"), nullptr);
  Transform* leg = thigh->transform()->Find("look_thigh");
  ASSERT_NE(leg, nullptr);
  auto* mesh = leg->gameObject()->GetComponent<MeshFilter>()->mesh();
  EXPECT_NEAR(mesh->bounds.min().y, -0.45f, 0.08f);
  EXPECT_EQ(rider->GetComponentsInChildren<MeshRenderer>().size(), 3u);

  // No bones: one seated figure under the rider object.
  GameObject* plain = GameObject::Create("PlainRider");
  content::DressRider(plain);
  ASSERT_EQ(plain->transform()->childCount(), 1);
  EXPECT_TRUE(
      plain->transform()->GetChild(0)->gameObject()->GetComponent<MeshFilter>()->mesh()->IsValid());
}

TEST_F(AssetsTest, SoundsAreMadeWithinRangeAndLoopsLoop) {
  for (const std::string& name : content::SoundLibrary::Names()) {
    auto clip = content::SoundLibrary::Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->length(), 0.02f) << name;
    EXPECT_LT(clip->length(), 20.0f) << name;
    float peak = 0, energy = 0;
    for (float v : clip->samples()) {
      peak = std::max(peak, std::fabs(v));
      energy += v * v;
    }
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(energy / clip->samples().size(), 1e-5f) << name << " is silent";
    EXPECT_EQ(content::SoundLibrary::Get(name), clip) << "made once and shared";
  }
  EXPECT_EQ(content::SoundLibrary::Get("no_such_sound"), nullptr);
  // The music loop is a whole number of beats at 120 per minute.
  EXPECT_NEAR(content::SoundLibrary::Get("music_loop")->length(), 16.0f, 1e-3f);
}

}  // namespace

/*
 * Checks that a fading decal works on a material of its own while the shared one keeps its alpha,
 * and that the decal is gone about three seconds after it was built.
 */
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/MeshRenderer.h"
#include "game/bicycle/skidMarksDestroy.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class SkidMarkFade : public spokes::test::EngineTest {};

TEST_F(SkidMarkFade, DecalsFadeTheirOwnMaterialAndGoAfterThreeSeconds) {
  auto shared = Material::New("rubber", Color(0, 0, 0, 1), RenderingMode::Transparent);
  GameObject* decal = nullptr;
  {
    BuildScope scope;
    decal = GameObject::Create("decal");
    GameObject* quad = GameObject::Create("quad", decal->transform());
    quad->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    decal->AddComponent<skidMarksDestroy>();
  }
  Ref<GameObject> alive = decal;
  auto* fade = decal->GetComponent<skidMarksDestroy>();
  Frames(101);
  ASSERT_TRUE(fade->skidMat);
  EXPECT_NEAR(fade->skidMat->color.a, 0.9f, 1e-3f) << "0.001 a frame, from the first frame on";
  EXPECT_FLOAT_EQ(shared->color.a, 1) << "the other decals keep theirs";
  // At 60 frames a second the 101 frames took about 1.68 s, so this reaches 2.93 s and the next
  // 0.15 s crosses the three-second mark.
  Advance(1.25f);  // 2.9 s in all
  EXPECT_TRUE(alive);
  Advance(0.15f);
  EXPECT_FALSE(alive);
}

}  // namespace

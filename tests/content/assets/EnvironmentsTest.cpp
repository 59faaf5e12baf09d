/*
 * Checks the four environment looks, the surface textures, the scenery built around a track and
 * the meshes it is made of. Looks and textures are compared as values or shared pointers, while
 * scenery is built into real objects whose positions and meshes are then read back. Distinctness
 * is measured by putting values in sets and comparing the set's size with the number expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "content/assets/Environments.h"
#include "content/assets/SceneryMeshes.h"
#include "content/assets/SurfaceTextures.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using EnvironmentsTest = spokes::test::EngineTest;

TEST_F(EnvironmentsTest, TheFourLooksDifferInSkySunAndGround) {
  std::set<std::tuple<float, float, float>> horizons, suns;
  std::set<int> grounds;
  for (int e = 1; e <= 4; ++e) {
    const auto& look = content::LookOf(static_cast<EnvironmentEnum>(e));
    ASSERT_TRUE(look.sky);
    horizons.insert({look.sky->horizonColor.r, look.sky->horizonColor.g, look.sky->horizonColor.b});
    suns.insert({look.sunAngles.x, look.sunAngles.y, look.sunIntensity});
    // The surface fills the tens and the green tint the units: for a tint from 0 to 1 the second
    // part is 0 to 9, so it cannot run into the next surface. Surface 2 with green 0.5 gives 20 +
    // 4 = 24. Two looks on the same surface therefore need clearly different greens to count as
    // two.
    grounds.insert(static_cast<int>(look.ground) * 10 + static_cast<int>(look.groundTint.g * 9));
    // Fog the colour of the sky where they meet, so the world has no seam.
    const Color& f = look.fogColor;
    const Color& h = look.sky->horizonColor;
    // The limit is on the sum of the three channel differences, so small drifts in red, green and
    // blue add up.
    EXPECT_LT(std::fabs(f.r - h.r) + std::fabs(f.g - h.g) + std::fabs(f.b - h.b), 0.1f) << e;
  }
  EXPECT_EQ(horizons.size(), 4u);
  EXPECT_EQ(suns.size(), 4u);
  EXPECT_EQ(grounds.size(), 4u);
  EXPECT_GT(content::RainySky()->cloudCover, 0.8f);
}

TEST_F(EnvironmentsTest, SurfaceTexturesAreMadeOnceAndShowGrain) {
  for (int s = 0; s < 8; ++s) {
    auto surface = static_cast<content::Surface>(s);
    auto tex = content::SurfaceTexture(surface);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex, content::SurfaceTexture(surface)) << "shared, not remade";
    EXPECT_EQ(tex->width, 256);
    // Not one flat colour: the grain is what makes speed visible.
    std::set<uint32_t> tones;
    // The 64 samples step 4 pixels across and 37 down, wrapping at 256, so they scatter over the
    // texture and do not follow one row. The mask drops the low four bits of three channels and
    // the whole top byte: 0x57 and 0x5C both count as 0x50, and only visible steps in tone add to
    // the set.
    for (int i = 0; i < 64; ++i)
      tones.insert(tex->GetPixel(i * 4, (i * 37) % 256).ToRGBA32() & 0xF0F0F0);
    EXPECT_GT(tones.size(), 4u) << tex->name;
    EXPECT_GT(content::SurfaceTileMetres(surface), 0);
  }
}

TEST_F(EnvironmentsTest, SceneryKeepsOffTheRidingLineAndSharesItsMeshes) {
  content::KeepClear clear;
  // Eleven points 20 apart make a straight line from z = 0 to z = 200, with the scenery centred on
  // its middle.
  for (int i = 0; i <= 10; ++i)
    clear.points.push_back({0, 0, i * 20.0f});
  for (int e = 1; e <= 4; ++e) {
    GameObject* root = content::BuildScenery(static_cast<EnvironmentEnum>(e), {0, 0, 100}, -4, 240,
                                             clear, nullptr);
    std::set<const Mesh*> meshes;
    int props = 0;
    for (int i = 0; i < root->transform()->childCount(); ++i) {
      Transform* t = root->transform()->GetChild(i);
      meshes.insert(t->GetComponent<MeshFilter>()->mesh());
      const std::string& name = t->gameObject()->name;
      if (name == "Ground") continue;
      EXPECT_FLOAT_EQ(t->position().y, -4) << name << " stands on the ground";
      // This comes after the height check, so mountains and buildings must stand on the ground
      // too, but they are neither counted as props nor held to the clearance.
      if (name == "Mountain" || name == "Building") continue;  // far rings and blocks
      ++props;
      // Beside the line where it runs (x = 0, z from 0 to 200).
      float z = t->position().z;
      // Past either end of the line a prop may stand at x = 0.
      if (z >= 0 && z <= 200) {
        EXPECT_GT(std::fabs(t->position().x), 2.5f) << e << " " << name;
      }
    }
    EXPECT_GT(props, 40) << e;
    // Few meshes for many objects: what lets the renderer draw them instanced.
    EXPECT_LT(meshes.size() * 10, static_cast<size_t>(root->transform()->childCount())) << e;
    Destroy(root);
    Frames(1);
  }
}

TEST_F(EnvironmentsTest, SceneryMeshesAreWellFormed) {
  for (auto mesh :
       {content::PalmMesh(7, 1), content::FenceMesh(6), content::DuneMesh(30, 2),
        content::CactusMesh(3, 3), content::BuildingMesh(14, 12, 40, 1), content::LampMesh(6),
        content::BarrierMesh(3), content::MountainMesh(100, 80, 2, true),
        content::FlagMesh(1.8f, Color::red()), content::ChequeredLineMesh(6, 1.2f)}) {
    EXPECT_TRUE(mesh->IsValid()) << mesh->name;
    EXPECT_FALSE(mesh->triangles.empty()) << mesh->name;
    EXPECT_EQ(mesh->colors.size(), mesh->vertices.size()) << mesh->name;
  }
}

}  // namespace

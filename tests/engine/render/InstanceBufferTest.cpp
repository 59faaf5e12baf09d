/*
 * Checks the normal matrix computed for an instance, the grouping of draw items into shared draws,
 * and the recognition of software rasterizers by name. Inputs are plain values built in the tests.
 * Group answers in two linked parts: each merged draw covers count entries, starting at first, of
 * the order list, which holds indices into the items.
 */
#include "engine/render/InstanceBuffer.h"

#include <gtest/gtest.h>

#include "engine/core/Material.h"
#include "engine/render/SceneRenderer.h"

using namespace engine;

namespace {

TEST(InstanceBuffer, NormalMatrixTurnsNormalsAsTheInverseTranspose) {
  struct Case {
    const char* what;
    Matrix4x4 model;
  };
  const Case cases[] = {
      {"turned and moved", Matrix4x4::TRS({3, 1, -2}, Quaternion::Euler(20, 70, -10), {1, 1, 1})},
      {"squashed", Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 30, 0), {4, 0.5f, 1})},
      {"mirrored", Matrix4x4::TRS({0, 2, 0}, Quaternion::Euler(10, 0, 40), {-1, 2, 1})},
  };
  for (const Case& c : cases) {
    float n[9];
    InstanceBuffer::NormalMatrix(c.model, n);
    Matrix4x4 it = c.model.inverse().transpose();
    for (Vector3 v : {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0.3f, -0.5f, 0.8f)}) {
      // Both sides are normalized, so the matrix may differ from the inverse transpose by a
      // positive factor. A negative factor would flip the normal and fail, which the mirrored
      // case, with its negative determinant, puts to the test.
      Vector3 want = it.MultiplyVector(v).normalized();
      // The nine floats are stored column by column: n[0] to n[2] multiply v.x.
      Vector3 got =
          Vector3(n[0] * v.x + n[3] * v.y + n[6] * v.z, n[1] * v.x + n[4] * v.y + n[7] * v.z,
                  n[2] * v.x + n[5] * v.y + n[8] * v.z)
              .normalized();
      EXPECT_NEAR(Vector3::Distance(want, got), 0, 1e-4) << c.what;
    }
  }
}

TEST(InstanceBuffer, SameMeshAndMaterialShareOneDrawInFirstSeenOrder) {
  GpuMesh tree, rock;
  auto bark = Material::New("bark"), stone = Material::New("stone");
  auto item = [](const GpuMesh& g, const Material& m, float d) {
    return DrawItem{nullptr, &m, &g, Matrix4x4::Translate({d, 0, 0}), d};
  };
  // Rock with stone sits at 0 and 2, tree with bark at 1 and 4, tree with stone at 3. Laid end to
  // end this gives the order 0, 2, 1, 4, 3, so the second draw starts at entry 2.
  std::vector<DrawItem> items = {item(rock, *stone, 1), item(tree, *bark, 2), item(rock, *stone, 3),
                                 item(tree, *stone, 4), item(tree, *bark, 5)};
  std::vector<int> order;
  auto merged = InstanceBuffer::Group(items, true, &order);
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0].gpu, &rock);
  EXPECT_EQ(merged[0].count, 2);
  EXPECT_EQ(merged[1].gpu, &tree);
  EXPECT_EQ(merged[1].material, bark.get());
  EXPECT_EQ(merged[1].first, 2);
  EXPECT_EQ(merged[2].material, stone.get());
  EXPECT_EQ(order, (std::vector<int>{0, 2, 1, 4, 3}));

  // Blended surfaces must keep their order: one draw each.
  auto kept = InstanceBuffer::Group(items, false, &order);
  ASSERT_EQ(kept.size(), items.size());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(kept[3].first, 3);
}

// Software names are recognised with versions or vendor words around them. An empty name counts as
// hardware, and Mesa in a name is not enough to make it software.
TEST(SceneRenderer, KnowsTheRasterizersThatRunOnTheCpu) {
  for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader",
                           "Microsoft Basic Render Driver Software Rasterizer"})
    EXPECT_TRUE(SceneRenderer::IsSoftwareRasterizer(name)) << name;
  for (const char* name :
       {"AMD Radeon RX 6600 (radeonsi, navi23)", "Mesa Intel(R) UHD Graphics 620",
        "NVIDIA GeForce GTX 1060/PCIe/SSE2", ""})
    EXPECT_FALSE(SceneRenderer::IsSoftwareRasterizer(name)) << name;
}

}  // namespace

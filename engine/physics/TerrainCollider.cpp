/*
 * Keeps a grid of heights and turns it into a Bullet height field or into interpolated heights.
 * SetHeights is the only way in, and its checks are what let SampleHeight and BuildShape divide by
 * the sizes and by the sample counts less one. Until it has accepted a grid, sampling gives 0 and
 * no shape is built.
 */
#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Bullet reads the samples in place; the shape keeps its own copy.
struct HeightHolder {
  std::vector<float> heights;
};
// HeightHolder must stay the first base: heights is then built before Bullet's constructor takes
// its data pointer. A member of this struct would be built too late.
struct OwningHeightfield : HeightHolder, btHeightfieldTerrainShape {
  OwningHeightfield(int w, int l, std::vector<float> h, float lo, float hi)
      : HeightHolder{std::move(h)},
        btHeightfieldTerrainShape(w, l, heights.data(), lo, hi, 1, false) {}
};
}  // namespace

void TerrainCollider::SetHeights(int samplesX, int samplesZ, std::vector<float> heights,
                                 float sizeX, float sizeZ) {
  // Written as !(size > 0) so that NaN is refused too. A refused call leaves the earlier field as
  // it was.
  if (samplesX < 2 || samplesZ < 2 ||
      heights.size() != static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ) ||
      !(sizeX > 0) || !(sizeZ > 0)) {
    Log::Warning("TerrainCollider on \"" + gameObject()->name +
                 "\": height data does not match its sample counts; ignored");
    return;
  }
  samplesX_ = samplesX;
  samplesZ_ = samplesZ;
  sizeX_ = sizeX;
  sizeZ_ = sizeZ;
  heights_ = std::move(heights);
  // The shape key holds only counts and sizes, so new heights on the same grid leave it equal and
  // have to be announced here.
  ShapeDataChanged();
}

float TerrainCollider::SampleHeight(float localX, float localZ) const {
  if (heights_.empty()) return 0;
  float fx = std::clamp(localX / sizeX_ * static_cast<float>(samplesX_ - 1), 0.0f,
                        static_cast<float>(samplesX_ - 1));
  float fz = std::clamp(localZ / sizeZ_ * static_cast<float>(samplesZ_ - 1), 0.0f,
                        static_cast<float>(samplesZ_ - 1));
  // Stopping at the last but one sample keeps x0 + 1 in range. With 5 samples the far edge has fx
  // = 4, giving x0 = 3 and tx = 1, which is the last sample.
  int x0 = std::min(static_cast<int>(fx), samplesX_ - 2);
  int z0 = std::min(static_cast<int>(fz), samplesZ_ - 2);
  float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
  auto h = [&](int x, int z) { return heights_[static_cast<size_t>(z * samplesX_ + x)]; };
  float a = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * tx;
  float b = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * tx;
  return a + (b - a) * tz;
}

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(const Vector3& scale,
                                                              Vector3& offset) const {
  if (heights_.empty()) return nullptr;
  auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  // A flat field still gets a thin height range, so its bounds are never empty.
  float minH = *lo, maxH = std::max(*hi, *lo + 1e-3f);
  auto shape = std::make_unique<OwningHeightfield>(samplesX_, samplesZ_, heights_, minH, maxH);
  // Bullet sets samples one unit apart, so scaling stretches them: 5 samples over 20 m make 4
  // cells of 5 m.
  Vector3 cell{sizeX_ / static_cast<float>(samplesX_ - 1), 1,
               sizeZ_ / static_cast<float>(samplesZ_ - 1)};
  shape->setLocalScaling(detail::ToBt(Vector3::Scale(cell, scale)));
  // Bullet centres the field on its bounds; ours starts at the origin.
  offset = Vector3::Scale(Vector3{sizeX_ * 0.5f, (minH + maxH) * 0.5f, sizeZ_ * 0.5f}, scale);
  return shape;
}

}  // namespace engine

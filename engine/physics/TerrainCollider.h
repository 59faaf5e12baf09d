#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A height field over the object's XZ plane, from its origin to `size`.
class TerrainCollider : public Collider {
 public:
  // `heights[z * samplesX + x]` in metres; needs at least 2 x 2 samples.
  void SetHeights(int samplesX, int samplesZ, std::vector<float> heights, float sizeX, float sizeZ);
  float SampleHeight(float localX, float localZ) const;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale,
                                               Vector3& offset) const override;
  ShapeKey shapeKey() const override {
    return {static_cast<float>(samplesX_), static_cast<float>(samplesZ_), sizeX_, sizeZ_};
  }

 private:
  int samplesX_ = 0, samplesZ_ = 0;
  float sizeX_ = 0, sizeZ_ = 0;
  std::vector<float> heights_;
};

}  // namespace engine

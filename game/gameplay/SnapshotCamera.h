#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"

namespace engine {
class Camera;
}

// The security camera beside an off-road track: takes the picture that the
// screen overlay shows while the rider passes.
class SnapshotCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> snapCam;
  int resWidth = 1200;
  int resHeight = 600;

  void TakeSnapshot();
  const engine::Texture2D* snapshot() const { return snapshot_.get(); }
  // The render texture made active by the last snapshot, if any.
  static engine::RenderTexture* active();

 private:
  std::shared_ptr<engine::Texture2D> snapshot_;
};

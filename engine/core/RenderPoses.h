#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Transform;

// Where the frame is drawn from, worked out once the frame is over: the
// bodies that physics moves in fixed steps, each with the correction that
// carries its stepped pose (and everything it carries) to the blend between
// its last two steps. Physics writes it at the end of each frame; renderers
// only read it, so drawing never asks physics anything.
class RenderPoses : public EngineSystem {
 public:
  static RenderPoses* Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<RenderPoses>() : nullptr;
  }

  void Clear() { carriers_.clear(); }
  // A body's transform; `correction` null for a body drawn where it stands.
  void Add(const Transform* body, const Matrix4x4* correction);
  // The correction for whatever hangs from `t`: that of the nearest body on
  // the way up, or null when there is none or it is drawn where it stands.
  const Matrix4x4* CorrectionFor(const Transform* t) const;

 private:
  struct Carrier {
    const Transform* body;
    bool blended;
    Matrix4x4 correction;
  };
  std::vector<Carrier> carriers_;
};

}  // namespace engine

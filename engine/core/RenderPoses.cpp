/*
 * Finds the drawing correction for a transform by climbing its parents to the first recorded body;
 * a body recorded without one ends the search with null.
 */
#include "engine/core/RenderPoses.h"

#include "engine/core/Transform.h"

namespace engine {

void RenderPoses::Add(const Transform* body, const Matrix4x4* correction) {
  carriers_.push_back({body, correction != nullptr, correction ? *correction : Matrix4x4()});
}

const Matrix4x4* RenderPoses::CorrectionFor(const Transform* t) const {
  if (carriers_.empty()) return nullptr;
  for (; t; t = t->parent())
    for (const Carrier& c : carriers_)
      if (c.body == t) return c.blended ? &c.correction : nullptr;
  return nullptr;
}

}  // namespace engine

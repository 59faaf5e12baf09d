/*
 * Stores the fill amount, rejecting NaN first because clamping by comparison cannot catch it.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = Mathf::Clamp01(amount);
}

}  // namespace engine

#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Clips the children of its rect: they are drawn and hit only inside it
// (the viewport of a scroll view).
class RectMask2D : public Behaviour {};

}  // namespace engine

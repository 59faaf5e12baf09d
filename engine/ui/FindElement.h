#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

namespace engine::ui {

// The first active UI object (one with a RectTransform under an active
// canvas) called `name`, in draw order; nullptr when there is none.
GameObject* FindElement(std::string_view name);

}  // namespace engine::ui

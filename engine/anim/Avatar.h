#pragma once

#include <map>
#include <string>

#include "engine/anim/HumanBodyBones.h"

namespace engine {

// Which bone of a skeleton plays which humanoid role, by path below the
// animator's object ("root/Hips/lUpperLeg").
struct Avatar {
  std::map<HumanBodyBones, std::string> bones;
};

}  // namespace engine

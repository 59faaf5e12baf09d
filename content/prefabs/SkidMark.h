#pragma once

namespace engine {
class GameObject;
}

namespace content {

// One skid decal: a dark, see-through strip of rubber lying flat at the
// origin, which fades and removes itself after a few seconds.
engine::GameObject* BuildSkidMark();

}  // namespace content

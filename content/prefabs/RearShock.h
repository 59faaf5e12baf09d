#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The rear shock between the frame and the swing arm of a full-suspension
// bicycle: its body hangs from the frame and aims at a mount on the arm,
// and the spring inside it squashes as the arm swings up.
void BuildRearShock(engine::GameObject* frame, engine::GameObject* swingArm, float wheelRadius);

}  // namespace content

#pragma once

namespace engine {
class GameObject;
}
struct RiderParts;
class TriggerManager;

namespace content {

// The camera a flip ramp cuts to: an object tagged "StuntCamera" that the
// bicycle's trigger component keeps on the bicycle, with an animator whose
// "RotateLeftAnim" and "RotateRightAnim" swing the view around the rider.
engine::GameObject* BuildStuntCamera();

// The trigger component's sounds and rider, for one of the scene's bicycles.
void DressTriggerManager(TriggerManager* triggers, const RiderParts& rider);

}  // namespace content

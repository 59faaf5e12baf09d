#pragma once

#include "game/gameplay/replay/RideRecording.h"

class Bicycle_code;
class ControlHub;

// The pieces of a ride the recorder and the player read and write alike.
namespace RideCapture {

RideInput Read(const ControlHub& hub);
void Write(const RideInput& in, ControlHub& hub);
// The bicycle's state now, hashed.
RideKeyframe Keyframe(const Bicycle_code& bike, uint32_t step);
RidePose Pose(const Bicycle_code& bike);
// The stunt keys a player pressed this frame, in the order a replay starts them.
bool StuntKeyDown(RideEventKind kind);
// Starts the stunt as its key would; false for events that are not stunts.
bool StartStunt(Bicycle_code& bike, RideEventKind kind);

}  // namespace RideCapture

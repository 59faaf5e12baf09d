/*
 * Carries ride state between the bicycle and the plain records of a recording. The recorder uses
 * the reading half, for inputs, stunt keys, poses and keyframes; the player uses the writing half,
 * and takes keyframes through the same function so that the hashes can be compared. Nothing is
 * kept between calls.
 */
#include "game/gameplay/replay/RideCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"
#include "game/bicycle/PedalControls.h"

using namespace engine;

namespace RideCapture {

// The values are matched to RideInput's members by position, while Write goes by name. A new
// control has to be added to both, or a replay would lose it.
RideInput Read(const ControlHub& hub) {
  return {hub.Vertical,    hub.Horizontal,  hub.VerticalMassShift, hub.HorizontalMassShift,
          hub.rearBrakeOn, hub.restartBike, hub.fullRestartBike,   hub.reverse};
}

void Write(const RideInput& in, ControlHub& hub) {
  hub.Vertical = in.Vertical;
  hub.Horizontal = in.Horizontal;
  hub.VerticalMassShift = in.VerticalMassShift;
  hub.HorizontalMassShift = in.HorizontalMassShift;
  hub.rearBrakeOn = in.rearBrakeOn;
  hub.restartBike = in.restartBike;
  hub.fullRestartBike = in.fullRestartBike;
  hub.reverse = in.reverse;
}

RideKeyframe Keyframe(const Bicycle_code& bike, uint32_t step) {
  RideKeyframe k;
  k.step = step;
  const Transform* t = bike.transform();
  k.position = t->position();
  k.rotation = t->rotation();
  if (const Rigidbody* rb = bike.GetComponent<Rigidbody>()) {
    k.velocity = rb->velocity();
    k.angularVelocity = rb->angularVelocity();
  }
  // The hash covers position, rotation and both velocities but not the step number, so it is taken
  // once those are filled in.
  k.hash = RideKeyframe::HashOf(k.position, k.rotation, k.velocity, k.angularVelocity);
  return k;
}

RidePose Pose(const Bicycle_code& bike) {
  return {bike.transform()->position(), bike.transform()->rotation()};
}

// True only in the frame the key goes down, so a held key gives one event. Kinds without a key,
// such as Respawn and Checkpoint, give false.
bool StuntKeyDown(RideEventKind kind) {
  switch (kind) {
    case RideEventKind::BunnyHop:
      return Input::GetKeyDown(KeyCode::Space);
    case RideEventKind::BackFlip:
      return Input::GetKeyDown(KeyCode::N);
    case RideEventKind::TurnLeft180:
      return Input::GetKeyDown(KeyCode::M);
    case RideEventKind::ShiftRight:
      return Input::GetKeyDown(KeyCode::B);
    case RideEventKind::HoldOneSecond:
      return Input::GetKeyDown(KeyCode::Slash);
    case RideEventKind::Manual:
      return Input::GetKeyDown(KeyCode::Alpha2);
    default:
      return false;
  }
}

// False also when the bicycle has no pedal controls. Four stunts run as routines on those
// controls; the back flip and the manual are direct calls.
bool StartStunt(Bicycle_code& bike, RideEventKind kind) {
  PedalControls* p = bike.linkToStunt();
  if (!p) return false;
  switch (kind) {
    case RideEventKind::BunnyHop:
      p->StartRoutine(p->StuntBunnyHope(), "StuntBunnyHope");
      break;
    case RideEventKind::BackFlip:
      p->BackFlip();
      break;
    case RideEventKind::TurnLeft180:
      p->StartRoutine(p->StuntTurnLeft180(), "StuntTurnLeft180");
      break;
    case RideEventKind::ShiftRight:
      p->StartRoutine(p->StuntBunnyShiftRight(), "StuntBunnyShiftRight");
      break;
    case RideEventKind::HoldOneSecond:
      p->StartRoutine(p->StuntHoldForOneSecond(), "StuntHoldForOneSecond");
      break;
    case RideEventKind::Manual:
      p->StuntManual();
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace RideCapture

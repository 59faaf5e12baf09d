#pragma once

#include <memory>

#include "content/levels/LevelData.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace content {

// A placement's spot on the track: where it stands and which way the
// track runs there.
struct TrackSpot {
  engine::Vector3 position;
  float yaw = 0;
};

// A mesh that is seen, on a child "look" of `g`.
void Look(engine::GameObject* g, std::shared_ptr<engine::Mesh> mesh);

// The kinds a level may place. Off-road triggers: "Barrier", "CheckPoint",
// "CCTV", "Stone", "Coins", "FinishLine", "Water", "RoadWater",
// "AttachTrolly"; plain volumes by their tag: "BackFlip", "ResetPoint",
// "SlopeEnter", "SlopeExit", "Finish", "DeadZone". Props: "box",
// "football", "bowling_pin", "crate", "trolley"; and the level's ambience:
// "plane" (flies on along the track, `up` metres high, 40 if unset),
// "scenery" (a tree, rock or cone, picked afresh each time), "hitter" (a
// beam `size.x` wide, `size.y` high, solid `size.z` seconds into the
// level), "ragdoll" (a dummy thrown off as the level starts),
// "spawned_ramp" (a small ramp laid from its template) and "gt_stand" (the
// GT arena's grandstand, laid as the level starts, facing the track).
bool IsTriggerWorkKind(const std::string& kind);
bool IsTriggerKind(const std::string& kind);
bool IsPropKind(const std::string& kind);

// One trigger volume, never drawn itself. What a rider must see comes with
// it: the finish arch, a reset point's posts, checkpoint flags, a coin, a
// barrier gate, the water's surface. A "Stone" volume brings its stones,
// kinematic on the slope beside the track until it lets them go.
void PlaceTrigger(engine::GameObject* parent, const TrackPlacement& t, const TrackSpot& at);

// One prop: boxes, footballs and bowling pins are light bodies that scatter,
// a crate is heavy, a trolley stands still.
void PlaceProp(engine::GameObject* parent, const TrackPlacement& p, const TrackSpot& at);

}  // namespace content

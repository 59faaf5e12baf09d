#include "game/extreme/ExtremeAutopilot.h"

#include "engine/math/Mathf.h"
#include "game/extreme/GameController.h"

using engine::Mathf;

void ExtremeAutopilot::OnDisable() {
  if (!rider) return;
  rider->isLeft(false);
  rider->isRight(false);
}

void ExtremeAutopilot::Update() {
  GameController* gc = GameController::Instance;
  Player_mine* r = rider.get();
  if (!gc || !r) return;
  if (gc->readyForControls()) gc->onControlsSelection(static_cast<int>(controllerType::Arrows));
  if (!r->isStartRuning) return;
  r->Controls = controllerType::Arrows;
  if (!path)
    path = gc->levels.empty() ? nullptr
                              : gc->levels[static_cast<size_t>(gc->currentLevel)].pathManager;
  if (!path) return;

  int way = SteerTowards(*r, *path);
  r->isRight(way > 0);
  r->isLeft(way < 0);
}

int ExtremeAutopilot::SteerTowards(const Player_mine& r, const WaypointPath& p) const {
  engine::Vector3 at = r.transform()->position();
  float err = p.XAt(at.z + r.speed * lookAhead) - at.x;
  float yaw = Mathf::DeltaAngle(0, r.transform()->eulerAngles().y) * Mathf::Deg2Rad;
  // Let go, and the drift stops at once while the turn unwinds over a
  // fifth of a second or so: that much travel is still to come.
  float coast = r.speed * Mathf::Abs(Mathf::Sin(yaw)) * coastTime;
  bool headingThere = yaw * err > 0;
  if (Mathf::Abs(err) <= deadband + (headingThere ? coast : 0)) return 0;
  return err > 0 ? 1 : -1;
}

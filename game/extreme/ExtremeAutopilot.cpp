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
  if (gc->readyForControls() && !gc->isStartgame && !gc->finished() && !gc->failed())
    gc->onControlsSelection(static_cast<int>(controllerType::Arrows));
  if (!r->isStartRuning) return;
  r->Controls = controllerType::Arrows;
  if (!path)
    path = gc->levels.empty() ? nullptr
                              : gc->levels[static_cast<size_t>(gc->currentLevel)].pathManager;
  if (!path) return;

  engine::Vector3 at = r->transform()->position();
  float target = path->XAt(at.z + r->speed * lookAhead);
  float yaw = Mathf::DeltaAngle(0, r->transform()->eulerAngles().y) * Mathf::Deg2Rad;
  float sideways = r->speed * (Mathf::Sin(yaw) + r->driftInput() / 25);
  float want = Mathf::Clamp((target - at.x) * gain, -r->speed * 0.6f, r->speed * 0.6f);
  bool right = sideways < want - slack;
  bool left = sideways > want + slack;
  r->isRight(right);
  r->isLeft(left);
}

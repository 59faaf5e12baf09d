/*
 * Reports the state of the extreme ride as JSON and switches its autopilot on or off. Both
 * functions check that an engine is current before they reach for GameController::Instance, and
 * find the rider through it. ExtremeSection only reads, while ExtremeAutopilotCommand changes the
 * component on the rider.
 */
#include "game/extreme/ExtremeDiagnostics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "game/bicycle/BicycleAutomation.h"
#include "game/extreme/CycleHandler.h"
#include "game/extreme/EnemyHanlder.h"
#include "game/extreme/ExtremeAutopilot.h"
#include "game/extreme/GameController.h"

namespace {

const char* ControlName(controllerType c) {
  switch (c) {
    case controllerType::Touch:
      return "Touch";
    case controllerType::Arrows:
      return "Arrows";
    case controllerType::Tilt:
      return "Tilt";
    case controllerType::KeyBoard:
      return "KeyBoard";
  }
  // Reached only by a value outside the four cases.
  return "";
}

}  // namespace

nlohmann::ordered_json ExtremeSection() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  GameController* gc = GameController::Instance;
  if (!gc) return nullptr;
  // The ordered type keeps keys as inserted, so the order of the assignments below is the order of
  // the output.
  nlohmann::ordered_json j;
  j["level"] = gc->currentLevel;
  j["levels"] = gc->levels.size();
  j["ready"] = gc->readyForControls();
  j["running"] = gc->isStartgame;
  Player_mine* rider = gc->CommonPlayerMineScript.get();
  // Null until the player has chosen, so the rider's initial setting is not reported as a choice.
  if (rider && gc->controlsChosen())
    j["controlType"] = ControlName(rider->Controls);
  else
    j["controlType"] = nullptr;
  // Without a rider these three keys are left out, not set to null.
  if (rider) {
    engine::Vector3 p = rider->transform()->position();
    j["speed"] = rider->speed;
    j["position"] = {p.x, p.y, p.z};
    j["yaw"] = rider->transform()->eulerAngles().y;
  }
  j["kills"] = gc->killedEnemies;
  int enemies = 0, left = 0;
  if (gc->SpwaningRef)
    for (const auto& e : gc->SpwaningRef->activeEnemies()) {
      // Entries whose object is gone count in neither total. Of five entries with one gone, one
      // knocked out and one fallen, enemies is 4 and enemiesLeft is at most 2.
      if (!e) continue;
      ++enemies;
      auto* h = e->GetComponent<EnemyHanlder>();
      if (e->activeInHierarchy() && h && !h->knockedOut() && !h->fallen()) ++left;
    }
  j["enemies"] = enemies;
  j["enemiesLeft"] = left;
  bool crashed = false;
  // Set before the loop so the key exists even with no ragdoll. Given several cycles, one crash is
  // enough for crashed, and the last ragdoll found supplies the position.
  j["ragdoll"] = nullptr;
  for (CycleHandler* c : engine::FindObjectsOfType<CycleHandler>()) {
    crashed = crashed || c->crashed();
    if (engine::GameObject* doll = c->ragdoll()) {
      // The hips: the root stays where it was made while the bones fly.
      engine::Transform* hips = doll->transform()->Find("root/Hips");
      engine::Vector3 p = (hips ? hips : doll->transform())->position();
      j["ragdoll"] = {p.x, p.y, p.z};
    }
  }
  j["crashed"] = crashed;
  j["finished"] = gc->finished();
  j["failed"] = gc->failed();
  j["totalReward"] = gc->totalReward;
  auto* pilot = rider ? rider->GetComponent<ExtremeAutopilot>() : nullptr;
  // False covers both a missing autopilot and a disabled one.
  j["autopilot"] = pilot && pilot->enabled();
  return j;
}

bool ExtremeAutopilotCommand(const std::vector<std::string>& args, std::string& error) {
  GameController* gc = engine::Engine::HasCurrent() ? GameController::Instance : nullptr;
  Player_mine* rider = gc ? gc->CommonPlayerMineScript.get() : nullptr;
  auto* pilot = rider ? rider->GetComponent<ExtremeAutopilot>() : nullptr;
  // With no extreme autopilot to switch, the arguments go on unchecked to the other handler, which
  // gives the result and any error.
  if (!pilot) return AutopilotCommand(args, error);
  // The count is tested first, so args[0] is not read from an empty list. A bad argument leaves
  // the autopilot as it was.
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
    error = "expected on or off";
    return false;
  }
  pilot->SetEnabled(args[0] == "on");
  return true;
}

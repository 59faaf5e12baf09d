/*
 * Plays one level in the running game and reports how it went. The public forms turn a set name
 * into a mode and an events flag, then meet in one Ride(), which seeds the dice, loads the scene
 * and lets either the autopilot or a HumanRider on scripted keys do the riding. It calls the
 * caller's `advance` to move time on until the controller reports an end or the limit is reached.
 * Results are read from live scene objects and singletons, so FreshSession() is there to clear
 * what earlier rides left in them.
 */
#include "content/levels/LevelRide.h"

#include <algorithm>

#include "content/levels/LevelLoader.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindElement.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/HumanRider.h"
#include "game/bicycle/RideAutopilot.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace content {

namespace {

// False when the element is missing or has no Button, which lets the ride loop try a button on
// each step and count only real presses.
bool Press(const char* element) {
  engine::GameObject* g = engine::ui::FindElement(element);
  auto* button = g ? g->GetComponent<engine::Button>() : nullptr;
  if (!button) return false;
  button->Press();
  return true;
}

// The events flag is tested first because events ride in CAREER mode, and the mode alone would
// lead to the normal set.
const char* SetOf(GameMode mode, bool special) {
  if (special) return LevelLoader::kEvents;
  if (mode == GameMode::GT_Stunt) return LevelLoader::kGtStunt;
  if (mode == GameMode::Offroad) return LevelLoader::kOffroad;
  return LevelLoader::kNormal;
}

// The piece of the track nearest `p`, by its kind and number.
std::string PieceNear(const std::vector<TrackPiece>& pieces, const engine::Vector3& p) {
  // Indexed by the numeric value of TrackPiece::Type, so the order must follow that enum, and a
  // new type needs its word here too.
  static const char* kinds[] = {"straight", "slope",  "kicker", "gap", "rollers",
                                "turn",     "bridge", "stairs", "drop"};
  float best = 1e18f;
  int nearest = -1;
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Pieces are found by their names in the scene, so the level must still be loaded when this
    // runs.
    engine::GameObject* g = engine::GameObject::Find("piece_" + std::to_string(i));
    if (!g) continue;
    for (engine::Collider* c : g->GetComponentsInChildren<engine::Collider>()) {
      engine::Vector3 lo = c->bounds().min(), hi = c->bounds().max();
      // Clamping `p` into the collider's box gives the box's closest point. With x from 2 to 6 and
      // p.x at 9, q.x is 6 and the squared distance along x is 9; a point inside gives 0. On a tie
      // the lower piece number stays.
      engine::Vector3 q = engine::Vector3::Max(lo, engine::Vector3::Min(hi, p));
      float d = (q - p).sqrMagnitude();
      if (d < best) {
        best = d;
        nearest = static_cast<int>(i);
      }
    }
  }
  if (nearest < 0) return "off the track";
  return std::string(kinds[static_cast<int>(pieces[static_cast<size_t>(nearest)].type)]) +
         " (piece " + std::to_string(nearest) + ")";
}

}  // namespace

void LevelRide::FreshSession() {
  GameManager::ResetForTests();
  SaveData::Instance() = SaveData();
  Tovra_AdsManager::ResetForTests();
}

// Events, like any other name not listed, come out as CAREER, so callers pass the events flag
// separately.
GameMode LevelRide::ModeOf(const std::string& set) {
  if (set == LevelLoader::kGtStunt) return GameMode::GT_Stunt;
  if (set == LevelLoader::kOffroad) return GameMode::Offroad;
  return GameMode::CAREER;
}

LevelRide LevelRide::Ride(GameMode mode, int level, float limitSeconds,
                          const std::function<void(float)>& advance) {
  return Ride(mode, false, level, limitSeconds, nullptr, advance);
}

LevelRide LevelRide::Ride(const std::string& set, int level, float limitSeconds,
                          const std::function<void(float)>& advance) {
  return Ride(ModeOf(set), set == LevelLoader::kEvents, level, limitSeconds, nullptr, advance);
}

LevelRide LevelRide::RideByHand(const std::string& set, int level, float limitSeconds,
                                engine::ScriptedInput& keys,
                                const std::function<void(float)>& advance) {
  return Ride(ModeOf(set), set == LevelLoader::kEvents, level, limitSeconds, &keys, advance);
}

LevelRide LevelRide::Ride(GameMode mode, bool special, int level, float limitSeconds,
                          engine::ScriptedInput* keys, const std::function<void(float)>& advance) {
  // The same dice for the same level, whatever was ridden before it in the
  // process: the proof and the reference times then see one ride.
  engine::Random::InitState(1000u * static_cast<uint32_t>(mode) + static_cast<uint32_t>(level));
  // The choice of level is in place before the scene loads, so whatever reads it while starting up
  // finds this one.
  GameManager& gm = GameManager::Instance();
  gm.currentGameMode = mode;
  gm.selectedLevel = level;
  gm.isSpecialLevel = special;
  engine::SceneManager::LoadScene(mode == GameMode::Offroad ? "OffRoadLevels" : "MyGamePlay");
  // Two frames pass before the controller and the bicycle are looked up. They are not counted in
  // ride.seconds.
  advance(2.0f / 60);
  LevelRide ride;
  Tovra_GameController* c = Tovra_GameController::instance.get();
  Bicycle_code* bike = engine::FindObjectOfType<Bicycle_code>();
  RideAutopilot* pilot = bike ? bike->GetComponent<RideAutopilot>() : nullptr;
  // Without a controller or an autopilot the record goes back untouched, before `started` is set.
  if (!c || !pilot) return ride;
  ride.started = true;
  if (c->gameplay_UI.instructionPanel && c->gameplay_UI.instructionPanel->activeSelf())
    Press("PlayBtn");
  HumanRider* human = nullptr;
  if (keys) {
    // The road as the autopilot would ride it, which the rider only sees
    // as far as its view reaches.
    human = bike->gameObject()->AddComponent<HumanRider>();
    human->bike = bike;
    human->road = pilot->waypoints;
    human->keyboard = keys;
    human->seed = 1000u * static_cast<uint32_t>(mode) + static_cast<uint32_t>(level);
    const std::vector<RideAutopilot::Waypoint>& road = pilot->waypoints;
    // Adds up the straight distances between neighbouring waypoints: points at 0, 3 and 7 m along
    // a line give 3 + 4 = 7. Starting at 1 leaves a road of no or one point at its initial length.
    for (size_t i = 1; i < road.size(); ++i)
      ride.roadLength += (road[i].position - road[i - 1].position).magnitude();
  } else {
    pilot->SetEnabled(true);
  }
  struct Ramp {
    engine::Vector3 at;
    float nearest = 1e9f, speed = 0;
  };
  std::vector<Ramp> ramps;
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("BackFlip"))
    ramps.push_back({g->transform()->position()});
  // A quarter second at a time: the finish is timed to that, and the
  // revive panel is answered within it. Frame by frame near a flip ramp,
  // to catch the speed it is taken at.
  float step = 0.25f;
  // The limit is tested before each step, so a ride can run slightly past it: a limit of 10.1 with
  // quarter steps ends at 10.25.
  while (ride.seconds < limitSeconds) {
    advance(step);
    ride.seconds += step;
    if (c->isCompleteCalled || c->isfailedCalled) break;
    ride.topSpeed = std::max(ride.topSpeed, bike->bikeSpeed);
    // Back to the coarse step on each pass, unless some ramp is within 12. The speed is taken
    // within 5, which leaves 7 to notice the ramp: at 20 units a second a quarter step covers 5,
    // so the fine steps begin in time.
    step = 0.25f;
    for (Ramp& r : ramps) {
      float d = (bike->transform()->position() - r.at).magnitude();
      // Each closer approach overwrites the last, leaving the speed at the nearest point reached.
      // A ramp never approached within 5 keeps speed 0.
      if (d < 5 && d < r.nearest) {
        r.nearest = d;
        r.speed = bike->bikeSpeed;
      }
      if (d < 12) step = 1.0f / 60;
    }
    if (Press("ReviveBtn")) ++ride.respawns;
  }
  if (human) {
    const std::vector<LevelRecord>& set = LevelLoader::Set(SetOf(mode, special));
    // Builds lines such as "<why> at 42 m on a turn (piece 3)"; the distance is cut to whole
    // metres. The place is left out when the set has no record for this level.
    for (const HumanRider::Fall& f : human->fallList()) {
      std::string where = level < static_cast<int>(set.size())
                              ? PieceNear(set[static_cast<size_t>(level)].pieces, f.lastOnWheels)
                              : "";
      ride.falls.push_back(f.why + " at " + std::to_string(static_cast<int>(f.along)) + " m" +
                           (where.empty() ? "" : " on a " + where));
    }
    // The rider's own count replaces the one kept from revive presses in the loop.
    ride.respawns = human->falls();
    ride.reached = human->progress();
    // The keys belong to the caller and outlast this ride, so none may stay held down for the next
    // one.
    human->ReleaseKeys();
  }
  // Both flags false means the time limit ended the ride.
  ride.finished = c->isCompleteCalled;
  ride.failed = c->isfailedCalled;
  ride.flips = gm.flipCount;
  // Keeps the slowest ramp speed, a negative value meaning none taken yet: 9, 6 and 8 give 6.
  for (const Ramp& r : ramps)
    ride.flipRampSpeed = ride.flipRampSpeed < 0 ? r.speed : std::min(ride.flipRampSpeed, r.speed);
  return ride;
}

}  // namespace content

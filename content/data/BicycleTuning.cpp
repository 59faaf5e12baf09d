/*
 * Turns the bicycle file into tuning values and hands them out by position or by name. All() reads
 * the file on first use and keeps the list in a static cache; Get() searches that list, and
 * Reset() empties the cache. Values from the file are laid over the defaults in BicycleTuning, so
 * a key left out keeps its default.
 */
#include "content/data/BicycleTuning.h"

#include <optional>

#include "content/data/ContentFolder.h"
#include "content/data/JsonList.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

using Json = nlohmann::ordered_json;

namespace content {

namespace {

std::optional<std::vector<BicycleTuning>>& Cache() {
  static std::optional<std::vector<BicycleTuning>> cache;
  return cache;
}

// The slips start above zero while the values and stiffness may be 0. A curve that gives only
// stiffness keeps the other four numbers of the bicycle's default curve.
void ReadCurve(JsonFields& f, engine::WheelFrictionCurve& c) {
  f.Number("extremumSlip", c.extremumSlip, 0.001f, 10)
      .Number("extremumValue", c.extremumValue, 0, 10)
      .Number("asymptoteSlip", c.asymptoteSlip, 0.001f, 20)
      .Number("asymptoteValue", c.asymptoteValue, 0, 10)
      .Number("stiffness", c.stiffness, 0, 10);
}

// Every key is optional: a bicycle states only what it does differently.
void ReadBicycle(JsonFields& f, BicycleTuning& b) {
  const float big = 1e7f;
  // The chain stops at the first bad field, so later keys go unchecked until that one is mended. A
  // fault inside a friction curve comes back through Object() with the longer path, such as
  // forwardFriction.stiffness.
  f.Text("name", b.name)
      .Text("look", b.look)
      .Number("mass", b.mass, 1, 10000)
      .Vector("inertia", b.inertia, 0.001f, 10000)
      .Number("LegsPower", b.LegsPower, 0, 10000)
      .Number("frontBrakePower", b.frontBrakePower, 0, 10000)
      .Number("airRes", b.airRes, 0, 100)
      .Number("heldWatts", b.heldWatts, 0, 100000)
      .Number("sprintWatts", b.sprintWatts, 0, 100000)
      .Number("normalCoM", b.normalCoM, -5, 5)
      .Vector("markerStart", b.markerStart, -5, 5)
      .Bool("fullSuspension", b.fullSuspension)
      .Number("wheelbase", b.wheelbase, 0.3f, 5)
      .Number("walkingLock", b.walkingLock, 5, 60)
      .Number("wheelRadius", b.wheelRadius, 0.05f, 2)
      .Number("suspensionDistance", b.suspensionDistance, 0.01f, 2)
      .Number("spring", b.suspensionSpring.spring, 1, big)
      .Number("damper", b.suspensionSpring.damper, 0, big)
      .Number("targetPosition", b.suspensionSpring.targetPosition, 0, 1)
      .Number("forceAppPointDistance", b.forceAppPointDistance, 0, 2)
      .Number("wheelMass", b.wheelMass, 0.1f, 1000)
      .Object("forwardFriction", [&](JsonFields& c) { ReadCurve(c, b.forwardFriction); })
      .Object("sidewaysFriction", [&](JsonFields& c) { ReadCurve(c, b.sidewaysFriction); });
}

}  // namespace

std::string BicycleCatalog::DefaultPath() {
  return ContentFolder() + "/data/bicycles.json";
}

bool BicycleCatalog::Load(const std::string& path, std::vector<BicycleTuning>& out,
                          std::string& error) {
  return LoadJsonList<BicycleTuning>(path, "bicycles", &ReadBicycle, out, error);
}

const std::vector<BicycleTuning>& BicycleCatalog::All() {
  auto& cache = Cache();
  if (!cache) {
    std::vector<BicycleTuning> list;
    std::string error;
    if (!Load(DefaultPath(), list, error)) {
      engine::Log::Error("Bicycle tuning: " + error + "; riding the built-in bicycle");
      // One bad value costs the whole list, not just its own bicycle: the catalog becomes a single
      // default entry, which also leaves Get() something to return.
      list = {BicycleTuning{}};
    }
    cache = std::move(list);
  }
  return *cache;
}

// The match is exact and case-sensitive, and the first of two equal names wins. The reference
// points into the cache, so it must not be kept across Reset().
const BicycleTuning& BicycleCatalog::Get(const std::string& name) {
  const auto& all = All();
  for (const BicycleTuning& b : all)
    if (b.name == name) return b;
  return all.front();
}

void BicycleCatalog::Reset() {
  Cache().reset();
}

}  // namespace content

#include "content/data/BicycleTuning.h"

#include <cmath>
#include <optional>

#include "content/data/ContentFolder.h"
#include "content/data/JsonList.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

using engine::Vector3;
using Json = nlohmann::ordered_json;

namespace content {

namespace {

std::optional<std::vector<BicycleTuning>>& Cache() {
  static std::optional<std::vector<BicycleTuning>> cache;
  return cache;
}

// Reads one field into `out`, leaving the default when the field is absent.
class FieldReader {
 public:
  FieldReader(const Json& object, std::string where) : object_(object), where_(std::move(where)) {}

  bool Number(const char* key, float& out, float min, float max) {
    if (!object_.contains(key)) return true;
    const Json& v = object_[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min ||
        v.get<double>() > max)
      return Fail(key, "expected a number from " + Fmt(min) + " to " + Fmt(max));
    out = v.get<float>();
    return true;
  }
  bool Bool(const char* key, bool& out) {
    if (!object_.contains(key)) return true;
    if (!object_[key].is_boolean()) return Fail(key, "expected true or false");
    out = object_[key].get<bool>();
    return true;
  }
  bool Text(const char* key, std::string& out) {
    if (!object_.contains(key)) return true;
    if (!object_[key].is_string()) return Fail(key, "expected a string");
    out = object_[key].get<std::string>();
    return true;
  }
  bool Vector(const char* key, Vector3& out, float min, float max) {
    if (!object_.contains(key)) return true;
    const Json& v = object_[key];
    if (!v.is_array() || v.size() != 3) return Fail(key, "expected [x, y, z]");
    float c[3];
    for (int i = 0; i < 3; ++i) {
      if (!v[i].is_number() || !std::isfinite(v[i].get<double>()) || v[i].get<double>() < min ||
          v[i].get<double>() > max)
        return Fail(key, "expected numbers from " + Fmt(min) + " to " + Fmt(max));
      c[i] = v[i].get<float>();
    }
    out = Vector3(c[0], c[1], c[2]);
    return true;
  }
  bool Curve(const char* key, engine::WheelFrictionCurve& out) {
    if (!object_.contains(key)) return true;
    if (!object_[key].is_object()) return Fail(key, "expected an object");
    FieldReader r(object_[key], where_ + "." + key);
    bool ok = r.Number("extremumSlip", out.extremumSlip, 0.001f, 10) &&
              r.Number("extremumValue", out.extremumValue, 0, 10) &&
              r.Number("asymptoteSlip", out.asymptoteSlip, 0.001f, 20) &&
              r.Number("asymptoteValue", out.asymptoteValue, 0, 10) &&
              r.Number("stiffness", out.stiffness, 0, 10);
    if (!ok) error_ = r.error_;
    return ok;
  }
  const std::string& error() const { return error_; }

 private:
  static std::string Fmt(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  bool Fail(const char* key, const std::string& what) {
    error_ = where_ + "." + key + ": " + what;
    return false;
  }

  const Json& object_;
  std::string where_;
  std::string error_;
};

bool ReadBicycle(const Json& j, const std::string& where, BicycleTuning& b, std::string& error) {
  if (!j.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  FieldReader r(j, where);
  float big = 1e7f;
  bool ok =
      r.Text("name", b.name) && r.Text("look", b.look) && r.Number("mass", b.mass, 1, 10000) &&
      r.Vector("inertia", b.inertia, 0.001f, 10000) &&
      r.Number("LegsPower", b.LegsPower, 0, 10000) &&
      r.Number("frontBrakePower", b.frontBrakePower, 0, 10000) &&
      r.Number("airRes", b.airRes, 0, 100) && r.Number("heldWatts", b.heldWatts, 0, 100000) &&
      r.Number("sprintWatts", b.sprintWatts, 0, 100000) &&
      r.Number("normalCoM", b.normalCoM, -5, 5) && r.Vector("markerStart", b.markerStart, -5, 5) &&
      r.Number("comHeight", b.comHeight, 0, 3) &&
      r.Number("frontBrakeDrag", b.frontBrakeDrag, 0, 100) &&
      r.Number("rearBrakeDrag", b.rearBrakeDrag, 0, 100) &&
      r.Number("balanceTorque", b.balanceTorque, -1, big) &&
      r.Number("manualPitch", b.manualPitch, 0, 45) && r.Bool("fullSuspension", b.fullSuspension) &&
      r.Number("wheelbase", b.wheelbase, 0.3f, 5) &&
      r.Number("walkingLock", b.walkingLock, 5, 60) &&
      r.Number("wheelRadius", b.wheelRadius, 0.05f, 2) &&
      r.Number("suspensionDistance", b.suspensionDistance, 0.01f, 2) &&
      r.Number("spring", b.suspensionSpring.spring, 1, big) &&
      r.Number("damper", b.suspensionSpring.damper, 0, big) &&
      r.Number("targetPosition", b.suspensionSpring.targetPosition, 0, 1) &&
      r.Number("forceAppPointDistance", b.forceAppPointDistance, 0, 2) &&
      r.Number("wheelMass", b.wheelMass, 0.1f, 1000) &&
      r.Curve("forwardFriction", b.forwardFriction) &&
      r.Curve("sidewaysFriction", b.sidewaysFriction);
  if (!ok) error = r.error();
  return ok;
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
      list = {BicycleTuning{}};
    }
    cache = std::move(list);
  }
  return *cache;
}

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

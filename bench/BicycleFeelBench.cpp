// Every bicycle of content/data/bicycles.json on a flat field, ridden by its
// input record as a keyboard rider would, at 1/60 s frames: the figures that
// say whether it rides like a bicycle, each printed beside its target.
//   BicycleFeelBench                  every bicycle
//   BicycleFeelBench NAME             one of them
//   BicycleFeelBench --file F [NAME]  the bicycles of another tuning file
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentRegistration.h"
#include "content/data/BicycleTuning.h"
#include "content/prefabs/Bicycle.h"
#include "content/prefabs/Rider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/ControlHub.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kG = 9.81f;
// Power is worked out for a rider and bicycle of this mass together, so the
// figure reads as a person's watts whatever the body's tuned mass.
constexpr float kRiderKg = 85;
// The keyboard's full pedal and full brake on the input record.
constexpr float kPedal = 1 / 1.112f;

// A flat field as a triangle grid, as the test track lays its ground.
void Field() {
  const float cell = 50, x0 = -300, x1 = 300, z0 = -100, z1 = 1900;
  int nx = static_cast<int>((x1 - x0) / cell), nz = static_cast<int>((z1 - z0) / cell);
  std::vector<Vector3> v;
  std::vector<int> t;
  for (int z = 0; z <= nz; ++z)
    for (int x = 0; x <= nx; ++x)
      v.emplace_back(x0 + x * cell, 0, z0 + z * cell);
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      int a = z * (nx + 1) + x, b = a + 1, c = a + nx + 1, d = c + 1;
      t.insert(t.end(), {a, c, b, b, c, d});
    }
  GameObject::Create("ground")->AddComponent<MeshCollider>()->SetMesh(std::move(v), std::move(t));
}

// One bicycle with its rider on the field, in an engine of its own.
class Ride {
 public:
  explicit Ride(const content::BicycleTuning& tuning) : engine_(std::make_unique<Engine>()) {
    content::RegisterScenesSectionsAndWords();
    BuildScope scope;
    Field();
    parts_ = content::BuildBicycle(tuning, Vector3(0, 0, 0));
    content::BuildRider(parts_);
  }
  Bicycle_code& bike() { return *parts_.bike; }
  ControlHub& hub() { return *parts_.controlHub; }
  Rigidbody& body() { return *bike().cycleRB(); }
  float speed() { return body().velocity().magnitude(); }
  float z() { return bike().transform()->position().z; }
  float height() { return bike().transform()->position().y; }
  // Nose up is positive, in degrees.
  float pitch() {
    float x = bike().transform()->eulerAngles().x;
    return x > 180 ? 360 - x : -x;
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine_->Tick(kFrame);
  }
  void Seconds(float s) { Tick(static_cast<int>(std::lround(s / kFrame))); }
  // Rolling straight along +z at `metresPerSecond`, wheels spun up to it.
  void RollAt(float metresPerSecond) {
    hub().Clear();
    for (int i = 0; i < 30; ++i) {
      body().SetVelocity(bike().transform()->forward() * metresPerSecond);
      Tick();
    }
  }

 private:
  std::unique_ptr<Engine> engine_;
  content::BicycleParts parts_;
};

struct Stop {
  float metres = 0, meanG = 0, peakG = 0, noseDown = 0;
  bool crashed = false;
};

Stop Brake(Ride& r, float fromKmh, bool front, bool rear) {
  r.RollAt(fromKmh / 3.6f);
  Stop s;
  float z0 = r.z(), v0 = r.speed(), t = 0, last = v0;
  r.hub().Vertical = front ? -1 : 0;
  r.hub().rearBrakeOn = rear;
  int frames = 0;
  while (r.speed() > 0.3f && t < 15 && !r.bike().crashed) {
    r.Tick(6);  // a tenth of a second
    t += 6 * kFrame;
    s.peakG = Mathf::Max(s.peakG, (last - r.speed()) / (6 * kFrame) / kG);
    last = r.speed();
    s.noseDown = Mathf::Max(s.noseDown, -r.pitch());
    ++frames;
  }
  s.crashed = r.bike().crashed;
  s.metres = r.z() - z0;
  s.meanG = s.metres > 0 ? v0 * v0 / (2 * s.metres) / kG : 0;
  r.hub().Clear();
  return s;
}

void Row(const char* what, const std::string& value, const char* target) {
  std::printf("  %-36s %-40s %s\n", what, value.c_str(), target);
}

std::string Fmt(const char* format, double a, double b = 0, double c = 0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// A jump off a lip at 40 km/h, 15 degrees up and 1.5 m over the landing:
// metres flown before a wheel touches down.
float JumpDistance(const content::BicycleTuning& tuning) {
  Ride r(tuning);
  r.Tick();
  float v = 40 / 3.6f, up = 15 * Mathf::Deg2Rad;
  r.bike().transform()->SetPosition(Vector3(0, 1.5f + 0.6f, 0));
  r.body().SetVelocity(Vector3(0, v * std::sin(up), v * std::cos(up)));
  r.body().SetAngularVelocity(Vector3::zero());
  float z0 = r.z();
  for (int i = 0; i < 60 * 5; ++i) {
    r.Tick();
    if (i > 5 && (r.bike().coll_frontWheel->isGrounded() || r.bike().coll_rearWheel->isGrounded()))
      break;
  }
  return r.z() - z0;
}

void Measure(const content::BicycleTuning& tuning) {
  std::printf("%s\n", tuning.name.c_str());

  {  // Pedal held from a standstill on the flat.
    Ride r(tuning);
    r.Seconds(1);
    r.hub().Vertical = kPedal;
    float t = 0, to30 = -1;
    while (t < 90) {
      r.Tick();
      t += kFrame;
      if (to30 < 0 && r.speed() * 3.6f >= 30) to30 = t;
    }
    float top = r.speed();
    // Coasting from the top speed: what slows it is what the legs held off.
    r.hub().Vertical = 0;
    r.Seconds(0.5f);
    float decel = (top - r.speed()) / 0.5f;
    float watts = kRiderKg * decel * top;
    Row("flat top speed, pedal held", Fmt("%.1f km/h", top * 3.6f),
        "44-50 all-round, ~52 racer, 36-40 BMX/fat");
    Row("0 to 30 km/h, pedal held", to30 < 0 ? "never" : Fmt("%.1f s", to30), "5-8 s");
    Row("power to hold top speed", Fmt("%.0f W (85 kg)", watts), "300-400 W");
  }
  {
    Ride r(tuning);
    r.Seconds(1);
    Stop both = Brake(r, 50, true, true);
    Row("both brakes from 50 km/h",
        Fmt("%.1f m, %.2f g mean, %.2f g peak", both.metres, both.meanG, both.peakG),
        "16-18 m, ~0.6 g");
    // A stoppie a player sees: the rear tyre a hand's breadth up, some ten degrees.
    Row("  stoppie / over the bars",
        std::string(both.noseDown >= 10 ? "a stoppie" : "no stoppie") +
            Fmt(" (%.0f deg)", both.noseDown) + (both.crashed ? ", over the bars" : ", rides out"),
        "a stoppie near 0.6 g");
  }
  {
    Ride r(tuning);
    r.Seconds(1);
    Stop front = Brake(r, 30, true, false);
    Row("front brake from 30 km/h", Fmt("%.1f m, %.2f g", front.metres, front.meanG),
        "~6.4 m, ~0.55 g (keep)");
  }
  {
    Ride r(tuning);
    r.Seconds(1);
    Stop rear = Brake(r, 30, false, true);
    Row("rear brake only from 30 km/h", Fmt("%.2f g", rear.meanG), "0.3-0.4 g");
  }
  {  // At rest: where the centre of mass sits, and the pitch-over limit it gives.
    Ride r(tuning);
    r.Seconds(2);
    Vector3 com = r.body().worldCenterOfMass();
    float frontZ = r.bike().coll_frontWheel->transform()->position().z;
    Row("centre of mass at rest", Fmt("%.2f m above the road", com.y), "a real height");
    // Below the road it can never pitch over, however hard the brake.
    Row("  pitch-over limit b/h",
        com.y > 0.01f ? Fmt("%.2f g", (frontZ - com.z) / com.y) : "none (below the road)",
        "~0.6 g");
  }
  {  // In the air, 30 m up, moving at 12 m/s: the drag, and what weight shift does.
    Ride r(tuning);
    r.Tick();
    Transform* t = r.bike().transform();
    t->SetPosition(Vector3(0, 40, 0));
    r.body().SetVelocity(Vector3(0, 0, 12));
    r.body().SetAngularVelocity(Vector3::zero());
    r.Tick();
    float v0 = r.body().velocity().z, z0 = r.z(), p0 = r.pitch();
    r.hub().VerticalMassShift = -1;  // weight back
    r.Seconds(1);
    float v1 = r.body().velocity().z;
    float perMetre = std::log(v0 / v1) / (r.z() - z0);
    Row("air drag", Fmt("%.4f per metre", perMetre), "~0.003 per metre");
    content::BicycleTuning still = tuning;
    still.airRes = 0;
    float flown = JumpDistance(tuning), vacuum = JumpDistance(still);
    Row("  a jump at 40 km/h",
        Fmt("%.2f m, %.1f %% short of no drag", flown, 100 * (1 - flown / vacuum)), "within 3 %");
    Row("weight back in the air (V)", Fmt("%.0f deg/s nose up", r.pitch() - p0), "30-60 deg/s");
  }
  {  // The manual from rolling pace.
    Ride r(tuning);
    r.Seconds(1);
    r.RollAt(15 / 3.6f);
    r.hub().Vertical = 1;
    float maxPitch = 0, sum = 0;
    int n = 0;
    for (int i = 0; i < 60 * 20; ++i) {
      r.Tick();
      if (i > 60) {
        maxPitch = Mathf::Max(maxPitch, r.pitch());
        sum += r.pitch();
        ++n;
      }
    }
    Row("manual (key 2), 20 s",
        Fmt("%.1f deg mean, %.1f max, %.0f km/h", sum / n, maxPitch, r.speed() * 3.6f),
        "held at 10-25 deg");
  }
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetEchoLevel(LogLevel::Error);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<content::BicycleTuning> bicycles = content::BicycleCatalog::All();
  if (args.size() >= 2 && args[0] == "--file") {
    std::string error;
    if (!content::BicycleCatalog::Load(args[1], bicycles, error)) {
      std::fprintf(stderr, "BicycleFeelBench: %s\n", error.c_str());
      return 1;
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  std::string only = args.empty() ? "" : args[0];
  for (const content::BicycleTuning& b : bicycles)
    if (only.empty() || b.name == only) Measure(b);
  return 0;
}

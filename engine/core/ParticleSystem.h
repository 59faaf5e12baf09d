#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct ParticleBurst {
  float time = 0;  // seconds after Play
  int count = 10;
};

struct Particle {
  Vector3 position;  // world space
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  Color color = Color::white();
  // Size and colour now, after the over-lifetime modules.
  float currentSize = 1;
  Color currentColor = Color::white();
};

// Dust, sparks and confetti: billboards emitted from the object's position
// into a cone around its forward. Simulated every frame in every build, so a
// headless run knows how many particles a burst leaves; only the desktop
// build draws them.
class ParticleSystem : public Behaviour {
 public:
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0;
  float startLifetime = 1;
  float startSpeed = 5;
  float startSize = 0.3f;
  Color startColor = Color::white();
  // Multiplies world gravity (0, -9.81, 0): 1 falls like a stone, 0 floats.
  float gravityModifier = 0;
  int maxParticles = 1000;
  float rateOverTime = 10;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  float shapeAngle = 25;  // half-angle of the emission cone, degrees
  float shapeRadius = 0.1f;
  // Over-lifetime modules: colour is multiplied by a blend from start to
  // end; size by the curve over normalised age (an empty curve keeps 1).
  bool colorOverLifetime = false;
  Color colorOverLifetimeStart = Color::white();
  Color colorOverLifetimeEnd = Color(1, 1, 1, 0);
  AnimationCurve sizeOverLifetime;
  uint32_t randomSeed = 1;
  // Above 0, each particle is drawn as a streak along its flight, this many
  // seconds of travel long (rain, gusts); 0 draws round dots.
  float velocityStretch = 0;

  void Play();
  // Stops emitting; particles in flight live out their lives unless
  // `clear` drops them too.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && !stopped_; }
  bool IsAlive() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  // Advances emission and every particle by `dt` seconds of game time.
  void Simulate(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EmitOne();
  float Random01();

  std::vector<Particle> particles_;
  std::mt19937 rng_;
  bool seeded_ = false;
  bool playing_ = false;
  bool stopped_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
  size_t nextBurst_ = 0;
};

// Steps every enabled particle system after Update, in game time.
class ParticleSimulation : public EngineSystem {
 public:
  int order() const override { return 50; }
  void Update() override;
  void Add(ParticleSystem* ps);
  void Remove(ParticleSystem* ps);
  std::vector<ParticleSystem*> Live() const;

 private:
  std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine

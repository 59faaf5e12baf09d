/*
 * Emits particles into a cone and ages them on the CPU. An enabled component is registered with
 * the ParticleSimulation system, whose Update hands each live one the frame's game time; Simulate
 * then emits first, moves and ages the particles, and drops the expired ones. Two flags share the
 * state: it emits while playing_ is set and stopped_ is not, drains while both are set, and is
 * finished once playing_ is false.
 */
#include "engine/core/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  Engine::Current().GetSystem<ParticleSimulation>().Add(this);
}

void ParticleSystem::OnDisable() {
  if (Engine::HasCurrent())
    if (auto* sim = Engine::Current().FindSystem<ParticleSimulation>()) sim->Remove(this);
}

void ParticleSystem::Play() {
  // A call while already emitting changes nothing. After a stop, the clock, carry and bursts start
  // afresh and particles still in flight stay.
  if (playing_ && !stopped_) return;
  playing_ = true;
  stopped_ = false;
  time_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  stopped_ = true;
  if (clear) particles_.clear();
  if (particles_.empty()) playing_ = false;
}

float ParticleSystem::Random01() {
  // Seeding waits for the first draw, so a randomSeed set before then counts and a later change
  // does nothing.
  if (!seeded_) {
    // Our own generator, so effects never shift the game's random sequence.
    rng_.seed(randomSeed + static_cast<uint32_t>(GetInstanceID()));
    seeded_ = true;
  }
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i)
    EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Transform* t = transform();
  // The square root spreads directions roughly evenly over the cone instead of crowding its axis:
  // at shapeAngle 25, a draw of 0.25 gives 12.5 degrees.
  float angle = shapeAngle * Mathf::Deg2Rad * std::sqrt(Random01());
  float around = Random01() * 2 * Mathf::PI;
  Vector3 local(std::sin(angle) * std::cos(around), std::sin(angle) * std::sin(around),
                std::cos(angle));
  Vector3 dir = t->rotation() * local;
  Particle p;
  p.position = t->position() + dir * (shapeRadius * Random01());
  p.velocity = dir * startSpeed;
  // The floor keeps the age / lifetime division in Simulate away from zero.
  p.lifetime = std::max(0.001f, startLifetime);
  p.size = startSize;
  p.color = startColor;
  p.currentSize = startSize;
  p.currentColor = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  if (playing_ && !stopped_) {
    time_ += dt;
    float active = time_ - startDelay;
    if (active > 0) {
      // The walk halts at the first burst not yet due, so `bursts` must be sorted by time.
      for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= active; ++nextBurst_)
        Emit(bursts[nextBurst_].count);
      // Only time past the delay emits. The fraction carries over: at rate 10 and dt 0.016 each
      // frame adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
      float emitTime = std::min(dt, active);
      emitCarry_ += rateOverTime * emitTime;
      int whole = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(whole);
      Emit(whole);
    }
    if (active >= duration) {
      if (loop) {
        // Wrapping keeps the overshoot and skips the delay on later loops: active 5.1 with
        // duration 5 resumes at 0.1.
        time_ = startDelay + std::fmod(active, std::max(0.001f, duration));
        nextBurst_ = 0;
      } else {
        stopped_ = true;
      }
    }
  }
  const Vector3 gravity = Vector3(0, -9.81f, 0) * gravityModifier;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    float life = Mathf::Clamp01(p.age / p.lifetime);
    p.currentColor = colorOverLifetime
                         ? p.color * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, life)
                         : p.color;
    p.currentSize =
        sizeOverLifetime.length() > 0 ? p.size * sizeOverLifetime.Evaluate(life) : p.size;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (stopped_ && particles_.empty()) playing_ = false;
}

void ParticleSimulation::Add(ParticleSystem* ps) {
  for (auto& r : systems_)
    if (r.get() == ps) return;
  systems_.emplace_back(ps);
}

void ParticleSimulation::Remove(ParticleSystem* ps) {
  std::erase_if(systems_, [ps](const Ref<ParticleSystem>& r) { return !r || r.get() == ps; });
}

std::vector<ParticleSystem*> ParticleSimulation::Live() const {
  std::vector<ParticleSystem*> out;
  for (auto& r : systems_)
    if (r && r->isActiveAndEnabled()) out.push_back(r.get());
  return out;
}

void ParticleSimulation::Update() {
  std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return !r; });
  for (ParticleSystem* ps : Live())
    ps->Simulate(Time::deltaTime);
}

}  // namespace engine

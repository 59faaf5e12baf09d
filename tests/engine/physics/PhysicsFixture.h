/*
 * Support for physics tests: a behaviour writes the contact callbacks it gets into a list of
 * strings, and a fixture builds floors and boxes and moves the engine on by whole fixed steps. A
 * test sets up its objects, calls Steps, and then reads poses, bodies or the log.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

namespace spokes::test {

// Records the contact callbacks an object receives.
class ContactLog : public engine::Behaviour {
 public:
  std::vector<std::string> events;  // "TriggerEnter:other", "CollisionExit:other", ...
  std::vector<engine::Collision> collisions;
  std::function<void(engine::Collider*)> onTriggerEnter;

  // Matches at the start of an event only, so "TriggerEnter" counts every object and
  // "TriggerEnter:box" also counts "box2".
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& e : events)
      if (e.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  void OnTriggerEnter(engine::Collider* other) override {
    events.push_back("TriggerEnter:" + other->gameObject()->name);
    // Runs after the event is stored, so the hook already finds its own entry in the log.
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(engine::Collider* other) override {
    events.push_back("TriggerExit:" + other->gameObject()->name);
  }
  void OnCollisionEnter(const engine::Collision& c) override {
    events.push_back("CollisionEnter:" + c.gameObject->name);
    collisions.push_back(c);
  }
  void OnCollisionExit(const engine::Collision& c) override {
    events.push_back("CollisionExit:" + c.gameObject->name);
  }
};

class PhysicsTest : public EngineTest {
 protected:
  // Runs exactly `n` fixed steps of 0.02 s.
  void Steps(int n) {
    int64_t target = engine_->fixedStepCount() + n;
    // A tick of 0.005 s is a quarter of a fixed step, so no tick can run two steps and pass the
    // target.
    while (engine_->fixedStepCount() < target)
      engine_->Tick(0.005f);
  }
  // A static floor whose top is at y = 0.
  engine::GameObject* Ground(float size = 200) {
    auto* g = engine::GameObject::Create("ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<engine::BoxCollider>()->size = {size, 1, size};
    return g;
  }
  engine::GameObject* Box(const std::string& name, engine::Vector3 at, float mass = 1,
                          engine::Vector3 size = {1, 1, 1}) {
    engine::BuildScope scope;
    auto* g = engine::GameObject::Create(name);
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->size = size;
    g->AddComponent<engine::Rigidbody>()->SetMass(mass);
    return g;
  }
};

}  // namespace spokes::test

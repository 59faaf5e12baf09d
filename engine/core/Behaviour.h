#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

// A component with an enabled switch and the frame callbacks. Game
// components derive from this.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Runs the routine now until its first wait; it then resumes from the
  // engine's frame loop. Stops when the object is destroyed or deactivated.
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(const std::string& name);
  void StopAllRoutines();

  // Timed calls in game time, named so they can be cancelled.
  void Invoke(const std::string& name, std::function<void()> fn, float delaySeconds);
  void InvokeRepeating(const std::string& name, std::function<void()> fn, float delaySeconds,
                       float periodSeconds);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // The engine calls these; game components override the ones they need.
  // The three per-frame ones note when they run as left here, so the
  // engine's frame loops stop visiting a behaviour that never overrode them.
  virtual void Start() {}
  virtual void FixedUpdate() { idlePhases_ |= kIdleFixedUpdate; }
  virtual void Update() { idlePhases_ |= kIdleUpdate; }
  virtual void LateUpdate() { idlePhases_ |= kIdleLateUpdate; }
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnAnimatorIK(int layerIndex) {}

 private:
  friend class Engine;
  friend class GameObject;
  static constexpr unsigned char kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
  bool enabled_ = true;
  bool started_ = false;
  bool startQueued_ = false;
  unsigned char idlePhases_ = 0;  // the kIdle… callbacks found left at their defaults
  int listIndex_ = -1;            // slot in the engine's behaviour list, -1 when not in it
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// A piece of behaviour or data attached to a game object. Engine components
// (rigid bodies, colliders, cameras) hook the lifecycle callbacks below; game
// components derive from Behaviour.
class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  bool awakened() const { return awakened_; }
  // Destroy was asked for; it goes at the end of the frame.
  bool destroyQueued() const { return destroyQueued_; }

 protected:
  // Once per component, when it is created on an active object (or at its
  // first activation). Scene-set fields are already in place.
  virtual void Awake() {}
  // Each time the component becomes active and enabled.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Before the component goes away; only for components that were awakened.
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  bool awakened_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyQueued_ = false;
};

}  // namespace engine

#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject;

// Fades and gates a whole subtree of UI at once.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // What the groups above (and on) `object` allow, up to a group that
  // ignores its parents.
  static float EffectiveAlpha(const GameObject* object);
  static bool AllowsInteraction(const GameObject* object);
  static bool AllowsRaycasts(const GameObject* object);

  CanvasGroup() { ++groupsVersion_; }
  ~CanvasGroup() override { ++groupsVersion_; }
  // Moves on whenever the set of groups above some object may have changed
  // (a group made or gone, any object moved in the hierarchy), so a control
  // can keep the groups it found and look again only then.
  static uint64_t structureVersion() { return groupsVersion_ + Transform::hierarchyVersion(); }

 private:
  static inline uint64_t groupsVersion_ = 0;
};

}  // namespace engine

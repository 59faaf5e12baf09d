#pragma once

#include "engine/core/Behaviour.h"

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
};

}  // namespace engine

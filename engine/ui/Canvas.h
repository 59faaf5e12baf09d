#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A screen-space canvas covers the screen and scales
// its reference layout to the screen size, matching width and height
// half-and-half in log space, so a 16:9 layout keeps its proportions on any
// 16:9 screen and degrades evenly on others.
class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher draws on top and takes pointers first
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;  // 0: scale by width, 1: by height
  // The camera a ScreenSpaceCamera or WorldSpace canvas is drawn with.
  Ref<Component> worldCamera;
  float planeDistance = 100;

  // Screen pixels per canvas unit (1 for world-space canvases).
  float scaleFactor() const;
  RectTransform* rectTransform() const;
  // Not nested inside another canvas.
  bool isRootCanvas() const;
  // Order of registration, to break ties between equal sorting orders.
  uint64_t registrationIndex() const { return registration_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t registration_ = 0;
};

}  // namespace engine

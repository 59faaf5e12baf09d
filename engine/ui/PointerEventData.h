#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

// What a pointer is doing, handed to every handler it reaches. Positions are
// screen pixels, origin bottom-left.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;          // since the previous frame
  Vector2 pressPosition;  // where the current press began
  Vector2 scrollDelta;
  Ref<GameObject> pointerCurrentRaycast;  // topmost target under the pointer now
  Ref<GameObject> pointerEnter;           // the object the pointer is over
  Ref<GameObject> pointerPress;           // the object that took the press
  Ref<GameObject> rawPointerPress;        // the target under the press, handler or not
  Ref<GameObject> pointerDrag;            // the object being dragged
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = -1;  // real time of the last press, for double clicks
  bool used = false;

  void Use() { used = true; }
};

}  // namespace engine

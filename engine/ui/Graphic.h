#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class RectTransform;

// Anything the canvas draws. The renderer draws `DrawColor()`: the colour,
// times the tint of a selectable's transition, times the alpha of the canvas
// groups above.
class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Set by a Selectable's colour transition; white when none applies.
  Color tint = Color::white();

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  Color DrawColor() const;
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tweener.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of UI elements. Each targets its component, so destroying the
// element ends the tween; a null element gives a tween that is already dead.
std::shared_ptr<Tweener> DOFade(Graphic* graphic, float alpha, float duration);
std::shared_ptr<Tweener> DOColor(Graphic* graphic, const Color& color, float duration);
std::shared_ptr<Tweener> DOFillAmount(Image* image, float amount, float duration);
std::shared_ptr<Tweener> DOFade(CanvasGroup* group, float alpha, float duration);
std::shared_ptr<Tweener> DOAnchorPos(RectTransform* rect, const Vector2& position, float duration);
std::shared_ptr<Tweener> DOSizeDelta(RectTransform* rect, const Vector2& size, float duration);

}  // namespace engine

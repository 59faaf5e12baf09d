#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace content {

// The object that carries the remote switches and the analytics wrapper
// through the whole run; the first scene of the game creates it.
engine::GameObject* CreateServices();

// The panel that promotes the packaged list's games, for a menu's canvas.
engine::GameObject* CreateCrossPromotion(engine::GameObject* canvas, engine::Vector2 position);
// The panel that rotates through a few promoted entries of the scene's own.
engine::GameObject* CreatePromotionRotator(engine::GameObject* canvas, engine::Vector2 position);
// Points the cross promotion at the packaged lists in content/data.
void UsePromotionList();

}  // namespace content

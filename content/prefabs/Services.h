#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace content {

enum class ServicesUse {
  WithAds,
  // The consent prompt: no ad may load, let alone show, before the player
  // has answered it.
  BeforeConsent,
};

// The objects that carry the remote switches, the analytics wrapper and the
// ads through the whole run; every screen the game can start on calls it,
// and later copies remove themselves. Returns the services object.
engine::GameObject* CreateServices(ServicesUse use = ServicesUse::WithAds);

// The panel that promotes the packaged list's games, for a menu's canvas.
engine::GameObject* CreateCrossPromotion(engine::GameObject* canvas, engine::Vector2 position);
// The panel that rotates through a few promoted entries of the scene's own.
engine::GameObject* CreatePromotionRotator(engine::GameObject* canvas, engine::Vector2 position);
// The rotator as the main menu shows it: a small card, gone with remove-ads.
engine::GameObject* CreateMenuPromotion(engine::GameObject* parent, engine::Vector2 position);
// Points the cross promotion at the packaged lists in content/data.
void UsePromotionList();

}  // namespace content

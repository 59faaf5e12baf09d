#pragma once

#include "game/gameplay/GameplayProps.h"

namespace engine {
class GameObject;
}
class Tovra_GameController;

namespace content {

// The ride's video offers on its result panels: doubling a finished
// level's coins, and on the level-complete panel the countdown to a bonus
// video with a plain interstitial when none can be offered.
void AddGameplayOffers(engine::GameObject* canvas, Gameplay_UI& ui,
                       Tovra_GameController* controller);

}  // namespace content

#pragma once

#include "engine/core/Behaviour.h"

// Marks the game's logo on a screen; the logo's look and motion come from
// the scene.
class Tovra_Logo : public engine::Behaviour {};

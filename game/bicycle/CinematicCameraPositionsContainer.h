#pragma once

#include "engine/core/Component.h"

// Marks the object whose children are the places a cinematic camera may
// stand; it holds nothing itself.
class CinematicCameraPositionsContainer : public engine::Component {};

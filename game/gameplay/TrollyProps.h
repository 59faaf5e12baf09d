#pragma once

#include "engine/core/Behaviour.h"

// Marks a trolley on an off-road track; the tracks find it by this type.
class TrollyProps : public engine::Behaviour {};

#pragma once

#include "engine/math/Color.h"

namespace engine {
class GameObject;
}

namespace content {

// The rider's kit: jersey, shorts, skin and the helmet's shell and stripe.
struct RiderLook {
  engine::Color jersey = engine::Color(0.15f, 0.35f, 0.80f);
  engine::Color shorts = engine::Color(0.10f, 0.10f, 0.12f);
  engine::Color skin = engine::Color(0.93f, 0.76f, 0.62f);
  engine::Color helmet = engine::Color(0.95f, 0.85f, 0.10f);
  engine::Color stripe = engine::Color(0.10f, 0.10f, 0.10f);
};

// Gives a rider its body. Bones are found by name (hips or pelvis, spine or
// chest, head, upper arms, forearms, thighs, shins, with left and right in
// the name); each gets a limb drawn from it to its child bone, so the body
// follows the animation. The head gets a helmet. A rider object with no
// such bones gets a seated figure of its own, fixed to it.
void DressRider(engine::GameObject* riderRoot, const RiderLook& look = {});

}  // namespace content

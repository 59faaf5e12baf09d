#pragma once

#include "content/prefabs/Rider.h"
#include "engine/core/GameObject.h"

namespace spokes::test {

// A stand-in for the bicycle's frame: a handlebar and a crank with two
// pedals where a real bicycle has them, for riders to sit on.
struct RiderRig {
  engine::GameObject* bike = nullptr;
  engine::Transform* handlebar = nullptr;
  engine::Transform* crank = nullptr;
  engine::Transform* leftPedal = nullptr;
  engine::Transform* rightPedal = nullptr;

  RiderRig() {
    bike = engine::GameObject::Create("bike");
    handlebar = engine::GameObject::Create("handlebar", bike->transform())->transform();
    handlebar->SetLocalPosition({0, 1.05f, 0.45f});
    crank = engine::GameObject::Create("bicycle_pedals", bike->transform())->transform();
    crank->SetLocalPosition({0, 0.32f, 0.05f});
    leftPedal = engine::GameObject::Create("pedal_l", crank)->transform();
    leftPedal->SetLocalPosition({-0.15f, 0, 0.17f});
    rightPedal = engine::GameObject::Create("pedal_r", crank)->transform();
    rightPedal->SetLocalPosition({0.15f, 0, -0.17f});
  }

  content::RiderMount Mount() const {
    content::RiderMount m;
    m.parent = bike->transform();
    m.seat = {0, 0, 0};
    m.handlebar = handlebar;
    m.leftPedal = leftPedal;
    m.rightPedal = rightPedal;
    return m;
  }
};

}  // namespace spokes::test

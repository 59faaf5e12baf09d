#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace content {

// How one bicycle of the line-up looks: paint, tyres and proportions.
struct BicycleLook {
  std::string name = "Street";
  engine::Color frameColor = engine::Color(0.85f, 0.12f, 0.10f);
  engine::Color accentColor = engine::Color(0.95f, 0.95f, 0.95f);
  engine::Color tireColor = engine::Color(0.08f, 0.08f, 0.08f);
  engine::Color rimColor = engine::Color(0.75f, 0.76f, 0.78f);
  engine::Color saddleColor = engine::Color(0.12f, 0.12f, 0.12f);
  float wheelRadius = 0.34f;  // to the outside of the tyre
  float tireThickness = 0.035f;
  float tubeRadius = 0.022f;
  int spokes = 24;
};

// One look per bicycle of the tuning records, in their order; indices past
// the end wrap around so a new record always gets some paint.
const std::vector<BicycleLook>& BicycleLooks();
const BicycleLook& LookForBicycle(int index);
// The look a tuning record names ("trail", "racer", ...), matched without
// regard to case; an unknown name gets the first look.
const BicycleLook& LookNamed(std::string_view name);

// Wheel with tyre, rim, hub and spokes, turning about its local X axis.
std::shared_ptr<engine::Mesh> WheelMesh(const BicycleLook& look);
// Crank arms, pedals and chainring around the bottom bracket (X axis).
std::shared_ptr<engine::Mesh> CrankMesh(const BicycleLook& look);
// The bar across its clamp at the origin (X axis), with grips and a stem
// down to `stemFrom`, the top of the head tube in the bar's own space.
std::shared_ptr<engine::Mesh> HandlebarMesh(const BicycleLook& look,
                                            const engine::Vector3& stemFrom = {0, -0.05f, -0.08f});

// Gives the bicycle prefab its look: wheel meshes as the first child of
// "coll_front_wheel" and "coll_rear_wheel", cranks on "bicycle_pedals", the
// fork and handlebar on their parts and the frame (with the rear swing arm
// when the prefab has one) on the root. Parts the prefab lacks are drawn on
// the frame instead. Dressing again replaces the old look.
void DressBicycle(engine::GameObject* bicycleRoot, const BicycleLook& look);

}  // namespace content

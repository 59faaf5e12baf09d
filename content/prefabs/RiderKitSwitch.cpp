/*
 * Turns the rider's drawn pieces on or off along with this component, searching for them afresh at
 * each switch under the parent of its object.
 */
#include "content/prefabs/RiderKitSwitch.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace content {

namespace {
// A piece that matches is still searched for more pieces below it.
void Collect(engine::Transform* t, std::vector<engine::GameObject*>& out) {
  for (engine::Transform* c : t->children()) {
    if (c->gameObject()->name.rfind("look_", 0) == 0) out.push_back(c->gameObject());
    Collect(c, out);
  }
}
}  // namespace

void RiderKitSwitch::Show(bool visible) {
  engine::Transform* rider = transform()->parent();
  if (!rider) return;
  std::vector<engine::GameObject*> pieces;
  Collect(rider, pieces);
  for (engine::GameObject* g : pieces)
    g->SetActive(visible);
}

}  // namespace content

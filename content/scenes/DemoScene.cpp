#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace content {

namespace {

void Build() {
  engine::GameObject::Create("Demo");
}

const bool registered = engine::RegisterScene("DemoScene", &Build);

}  // namespace

}  // namespace content

#include "game/bicycle/skidMarksDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/MeshRenderer.h"
#include "engine/math/Mathf.h"

using namespace engine;

void skidMarksDestroy::Start() {
  // Its own copy, so each decal fades on its own clock.
  if (auto* renderer = GetComponentInChildren<MeshRenderer>()) skidMat = renderer->material();
  Destroy(gameObject(), static_cast<float>(destoryThisTime));
}

void skidMarksDestroy::Update() {
  Material* mat = skidMat.get();
  if (!mat) return;
  mat->color.a = Mathf::Max(0.0f, mat->color.a - alphaFade);
}

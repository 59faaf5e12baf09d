/*
 * Adds fixed camera views to a ride: Add builds a holder, registers its children with the camera,
 * and LateUpdate moves the holder whenever the camera's target changes.
 */
#include "content/scenes/RideCameraViews.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/bicycle/BikeCamera.h"
#include "game/bicycle/CinematicCameraPositionsContainer.h"

using namespace engine;

namespace content {

RideCameraViews* RideCameraViews::Add(BikeCamera* camera) {
  struct View {
    const char* name;
    Vector3 at;
    Vector3 euler;
  } views[] = {{"CameraView_side", {3.5f, 1.2f, 0}, {8, -90, 0}},
               {"CameraView_front", {0, 1.4f, 4.5f}, {10, 180, 0}},
               {"CameraView_top", {0, 9, -5}, {60, 0, 0}}};
  GameObject* holder = GameObject::Create("CameraPositions");
  holder->AddComponent<CinematicCameraPositionsContainer>();
  for (const View& v : views) {
    GameObject* view = GameObject::Create(v.name, holder->transform());
    view->transform()->SetLocalPosition(v.at);
    view->transform()->SetLocalRotation(Quaternion::Euler(v.euler));
    camera->cameraSwitchView.push_back(view->transform());
  }
  auto* self = holder->AddComponent<RideCameraViews>();
  self->follow = camera;
  // Run once by hand, so a target that is already set gets the views at once.
  self->LateUpdate();
  return self;
}

void RideCameraViews::LateUpdate() {
  Transform* bicycle = follow ? follow->target.get() : nullptr;
  // Without a camera or target the holder stays where it is; under the right bicycle there is
  // nothing to do.
  if (!bicycle || transform()->parent() == bicycle) return;
  transform()->SetParent(bicycle, false);
  transform()->SetLocalPosition({});
  transform()->SetLocalRotation(Quaternion::identity());
}

}  // namespace content

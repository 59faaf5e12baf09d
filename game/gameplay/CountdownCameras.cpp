/*
 * Steps through a list of cameras, one per call to SwitchToNextCamera, moving this object to the
 * player's pose first. Reaching the last camera also switches the main camera and the controls
 * back on.
 */
#include "game/gameplay/CountdownCameras.h"

#include "engine/core/Transform.h"

using namespace engine;

void CountdownCameras::Start() {
  ResetPosition();
  _cam = GameObject::FindWithTag("MainCamera");
}

void CountdownCameras::ResetPosition() {
  if (!player) player = GameObject::FindWithTag("Player");
  if (!player) return;
  transform()->SetPositionAndRotation(player->transform()->position(),
                                      player->transform()->rotation());
}

Camera* CountdownCameras::SwitchToNextCamera() {
  ResetPosition();
  const int count = static_cast<int>(_cameras.size());
  // With three cameras this holds on the third call, when the index is 2; a fourth call returns
  // null. An empty list gives -1 and never matches.
  if (cameraIndex_ == count - 1) {
    if (_controls) _controls->SetActive(true);
    if (_cam)
      if (auto* main = _cam->GetComponent<Camera>()) main->SetEnabled(true);
  }
  if (cameraIndex_ >= count) return nullptr;
  DisableAllCountdownCameras();
  Camera* shown = _cameras[static_cast<size_t>(cameraIndex_)].get();
  ++cameraIndex_;
  // An empty slot still uses up its turn.
  if (!shown) return nullptr;
  shown->gameObject()->SetActive(true);
  shown->SetEnabled(true);
  return shown;
}

void CountdownCameras::DisableAllCountdownCameras() {
  for (const auto& cam : _cameras) {
    if (!cam) continue;
    cam->SetEnabled(false);
    cam->gameObject()->SetActive(false);
  }
}

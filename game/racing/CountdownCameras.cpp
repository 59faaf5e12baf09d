/*
 * Steps through a list of cameras during a race's count, one per SwitchToNextCamera call. While
 * cameras remain, a call moves this object to the player's pose, switches the listed cameras off
 * and turns on the one at cameraIndex_, which only grows.
 */
#include "game/racing/CountdownCameras.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

void CountdownCameras::ResetPosition() {
  if (!player) player = GameObject::FindWithTag("Player");
  GameObject* p = player;
  if (!p) return;
  transform()->SetPositionAndRotation(p->transform()->position(), p->transform()->rotation());
}

void CountdownCameras::Start() {
  ResetPosition();
  _cam = GameObject::FindWithTag("MainCamera");
}

Camera* CountdownCameras::SwitchToNextCamera() {
  ResetPosition();
  int count = static_cast<int>(_cameras.size());
  if (cameraIndex_ == count - 1) {
    if (GameObject* controls = _controls) controls->SetActive(true);
    if (GameObject* main = _cam)
      if (auto* c = main->GetComponent<Camera>()) c->SetEnabled(true);
  }
  if (cameraIndex_ >= count) return nullptr;
  DisableAllCountdownCameras();
  Camera* shown = _cameras[cameraIndex_];
  // The index moves on before the empty check, so an unset slot returns null once and the next
  // call goes on to the following camera.
  ++cameraIndex_;
  if (!shown) return nullptr;
  shown->gameObject()->SetActive(true);
  shown->SetEnabled(true);
  return shown;
}

void CountdownCameras::DisableAllCountdownCameras() {
  for (const Ref<Camera>& c : _cameras) {
    if (!c) continue;
    c->SetEnabled(false);
    c->gameObject()->SetActive(false);
  }
}

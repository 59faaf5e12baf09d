#include "game/gameplay/TriggerManager.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/BikeCamera.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/state/GameManager.h"

using namespace engine;

void TriggerManager::Start() {
  if (!_bicycle) _bicycle = GetComponent<Bicycle_code>();
  if (!mainCamera)
    if (GameObject* g = GameObject::FindWithTag("MainCamera"))
      mainCamera = g->GetComponent<Camera>();
  if (!stuntVoiceOverSourse) stuntVoiceOverSourse = GetComponent<AudioSource>();
}

void TriggerManager::OnTriggerEnter(Collider* other) {
  if (!other) return;
  ResetPoint(other) || SlopeView(other) || Finish(other) || DeadZone(other);
}

bool TriggerManager::ResetPoint(Collider* other) {
  if (!other->CompareTag("ResetPoint")) return false;
  if (_bicycle) {
    Transform* t = other->transform();
    _bicycle->resetPos = t->position() + Vector3::up() * 0.5f;
    _bicycle->resetRotation = t->rotation();
  }
  if (checkpointclip && stuntVoiceOverSourse) stuntVoiceOverSourse->PlayOneShot(checkpointclip);
  return true;
}

bool TriggerManager::SlopeView(Collider* other) {
  bool enter = other->CompareTag("SlopeEnter");
  if (!enter && !other->CompareTag("SlopeExit")) return false;
  BikeCamera* follow = mainCamera ? mainCamera->GetComponent<BikeCamera>() : nullptr;
  if (follow) {
    follow->tempAngle = enter ? 10 : 0;
    follow->tempDis = 0;
    follow->tempHeight = enter ? 1 : 0;
  }
  return true;
}

bool TriggerManager::Finish(Collider* other) {
  if (!other->CompareTag("Finish")) return false;
  GameManager& gm = GameManager::Instance();
  if (gm.showStats) return true;
  if (_bicycle) {
    for (auto* s :
         {&_bicycle->pedalingSound, &_bicycle->pedalingIdleSound, &_bicycle->collisionSound})
      if (*s) (*s)->Stop();
  }
  gm.showStats = true;
  if (Tovra_GameController::instance) Tovra_GameController::instance->LevelComplete();
  return true;
}

bool TriggerManager::DeadZone(Collider* other) {
  if (!other->CompareTag("DeadZone")) return false;
  GameManager& gm = GameManager::Instance();
  if (gm.showStats) return true;
  gm.showStats = true;
  if (Tovra_GameController::instance) Tovra_GameController::instance->RevivePlayer();
  return true;
}

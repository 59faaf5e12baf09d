/*
 * Sets the follow camera's temporary offsets from the tag of the volume entered, and ignores other
 * tags.
 */
#include "content/scenes/TestTrackSlopeView.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bicycle/BikeCamera.h"

using namespace engine;

namespace content {

void TestTrackSlopeView::OnTriggerEnter(Collider* other) {
  if (!other) return;
  bool enter = other->CompareTag("SlopeEnter");
  if (!enter && !other->CompareTag("SlopeExit")) return;
  // Looked up at each crossing; without a main camera that has a BikeCamera, the volume has no
  // effect.
  GameObject* camera = GameObject::FindWithTag("MainCamera");
  BikeCamera* follow = camera ? camera->GetComponent<BikeCamera>() : nullptr;
  if (!follow) return;
  follow->tempAngle = enter ? 10 : 0;
  follow->tempDis = 0;
  follow->tempHeight = enter ? 1 : 0;
}

}  // namespace content

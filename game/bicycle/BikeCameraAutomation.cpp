// The runner's view of the gameplay camera: its "camera" dump section.

#include "game/bicycle/BikeCameraAutomation.h"

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "game/bicycle/BikeCamera.h"

using namespace engine;

// Gives JSON null when no engine is running or no gameplay camera is found, so a reader must test
// for that before looking up keys.
nlohmann::ordered_json CameraSection() {
  if (!Engine::HasCurrent()) return nullptr;
  BikeCamera* cam = FindObjectOfType<BikeCamera>();
  if (!cam) return nullptr;
  nlohmann::ordered_json j;
  j["Switch"] = cam->Switch;
  // A Switch of 2 reads "fixed 2".
  j["view"] = cam->Switch == 0 ? "chase" : "fixed " + std::to_string(cam->Switch);
  Camera* lens = cam->currentCamera.get();
  // Both branches need one common type, hence the explicit JSON wrap; without a lens the field is
  // null.
  j["fieldOfView"] = lens ? nlohmann::ordered_json(lens->fieldOfView) : nullptr;
  Vector3 p = cam->transform()->position();
  j["position"] = {p.x, p.y, p.z};
  j["valueAssigned"] = cam->valueAssigned;
  j["refCamHeight"] = cam->refCamHeight;
  j["refCamDistance"] = cam->refCamDistance;
  j["refCamAngle"] = cam->refCamAngle;
  j["tempHeight"] = cam->tempHeight;
  j["tempDis"] = cam->tempDis;
  j["tempAngle"] = cam->tempAngle;
  return j;
}

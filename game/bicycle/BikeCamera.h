#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class Bicycle_code;

// The gameplay camera. It chases the chosen bicycle from behind, widens its
// view with speed, pulls in when something stands between it and the rider,
// lifts and tilts on slopes the track marks, lets the player flip through a
// few fixed views, and after a crash stays put and watches the rider.
class BikeCamera : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> myCycles;
  std::vector<engine::Ref<engine::GameObject>> bikerMan;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> BikerMan;
  float smooth = 0.3f;       // seconds for the yaw to catch up
  float lerpSmooth = 0.01f;  // share of the slope offsets' gap closed per frame
  float distance = 5;
  float height = 1;
  float Angle = 20;  // pitch, degrees
  std::vector<engine::Ref<engine::Transform>> cameraSwitchView;
  engine::LayerMask lineOfSightMask;
  float refCamHeight = 0, refCamDistance = 0, refCamAngle = 0;
  float tempDis = 0, tempHeight = 0, tempAngle = 0;
  float yVelocity = 0;
  int Switch = 0;  // 0 the chase view, n the fixed view n
  engine::Ref<Bicycle_code> bikeScript;
  bool valueAssigned = false;
  engine::Ref<engine::Camera> currentCamera;
  engine::Vector3 zeroVector;

  // Follows bicycle `indexValue` of myCycles and its rider in bikerMan.
  void SetInitialProps(int indexValue);
  // Next view: chase, fixed view 1, ..., the last fixed view, chase again.
  void CameraSwitch();
  void SetSlopeCameraView(float _distance, float _height, float _angle);
  void LerpValues(float disLerp, float heightLerp, float angleLerp);
  void DisableAudioListener();

 protected:
  void Start() override;
  void Update() override;

 private:
  void FixedView(engine::Transform* view, float dt);
  void ChaseView(float dt);
};

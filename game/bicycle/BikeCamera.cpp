/*
 * Each frame eases the slope offsets, sets the lens from the bicycle's speed, then takes one path:
 * watch the rider after a crash, hold a fixed view, or chase. Update stays idle until
 * SetInitialProps has supplied a target and its script. SetSlopeCameraView only stores goals in
 * the temp fields; LerpValues moves the ref fields towards them, and ChaseView adds those to the
 * base distance, height and pitch.
 */
#include "game/bicycle/BikeCamera.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/state/GameManager.h"

using namespace engine;

void BikeCamera::SetInitialProps(int indexValue) {
  // A bad index is the caller's mistake; stay idle rather than read past
  // the end of the scene's lists.
  if (indexValue < 0 || indexValue >= static_cast<int>(myCycles.size()) ||
      indexValue >= static_cast<int>(bikerMan.size())) {
    Log::Warning("BikeCamera: no bicycle " + std::to_string(indexValue) + " to follow");
    return;
  }
  GameObject* cycle = myCycles[indexValue].get();
  GameObject* rider = bikerMan[indexValue].get();
  target = cycle ? cycle->transform() : nullptr;
  BikerMan = rider ? rider->transform() : nullptr;
  bikeScript = cycle ? cycle->GetComponent<Bicycle_code>() : nullptr;
  // Set even when the chosen entry is empty; Update tests the target and script separately and
  // stays idle without them.
  valueAssigned = true;
}

void BikeCamera::CameraSwitch() {
  // With two fixed views the value runs 0, 1, 2, 0; with none it falls straight back to 0.
  Switch += 1;
  if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void BikeCamera::SetSlopeCameraView(float _distance, float _height, float _angle) {
  // A height of zero or less ends the slope view, whatever the distance and angle passed with it.
  if (_height <= 0) {
    tempDis = tempHeight = tempAngle = 0;
    return;
  }
  tempDis = _distance;
  tempHeight = _height;
  tempAngle = _angle;
}

void BikeCamera::LerpValues(float disLerp, float heightLerp, float angleLerp) {
  // The share applies per call: at 0.01, an offset of 0 with a goal of 2 becomes 0.02, then
  // 0.0398.
  float t = Mathf::Clamp01(lerpSmooth);
  refCamDistance = Mathf::Lerp(refCamDistance, disLerp, t);
  refCamHeight = Mathf::Lerp(refCamHeight, heightLerp, t);
  refCamAngle = Mathf::Lerp(refCamAngle, angleLerp, t);
}

void BikeCamera::DisableAudioListener() {
  if (auto* listener = GetComponent<AudioListener>()) listener->SetEnabled(false);
}

void BikeCamera::Start() {
  if (!currentCamera) currentCamera = GetComponent<Camera>();
}

void BikeCamera::Update() {
  Transform* bike = target.get();
  Bicycle_code* b = bikeScript.get();
  if (!bike || !valueAssigned || !b || GameManager::Instance().showStats) return;
  float dt = Time::deltaTime;

  LerpValues(tempDis, tempHeight, tempAngle);

  // 60 degrees at rest, 70 at 100 km/h, and the cap of 90 from 300 km/h.
  if (Camera* cam = currentCamera.get())
    cam->fieldOfView = Mathf::Clamp(b->bikeSpeed / 10 + 60, 60.0f, 90.0f);

  if (Input::GetKeyDown(KeyCode::C)) CameraSwitch();

  if (b->crashed) {
    // The goals in the temp fields survive, so after a restart the chase view eases back to them
    // from zero.
    Switch = 0;
    refCamHeight = refCamDistance = refCamAngle = 0;
    if (Transform* rider = BikerMan.get()) transform()->LookAt(rider);
    return;
  }

  if (Switch >= 1) {
    // Switch counts fixed views from 1, hence the minus one; a value past the list leaves the
    // camera where it is.
    if (Switch <= static_cast<int>(cameraSwitchView.size()))
      if (Transform* view = cameraSwitchView[Switch - 1].get()) FixedView(view, dt);
    return;
  }
  ChaseView(dt);
}

void BikeCamera::FixedView(Transform* view, float dt) {
  Transform* self = transform();
  // zeroVector carries SmoothDamp's velocity from frame to frame, so it does not stay zero.
  self->SetPosition(Vector3::SmoothDamp(self->position(), view->position(), zeroVector, 0.06f, dt));
  self->SetRotation(Quaternion::Slerp(self->rotation(), view->rotation(), 0.05f));
}

void BikeCamera::ChaseView(float dt) {
  Transform* self = transform();
  Transform* bike = target.get();
  float yaw =
      Mathf::SmoothDampAngle(self->eulerAngles().y, bike->eulerAngles().y, yVelocity, smooth, dt);
  // Only yaw follows the bicycle; its lean and pitch never tilt the view. This must precede
  // reading the rotation for the backward direction.
  self->SetEulerAngles(Vector3(Angle + refCamAngle, yaw, 0));

  Vector3 pivot = bike->position() + Vector3(0, height + refCamHeight, 0);
  Vector3 back = self->rotation() * Vector3(0, 0, -1);
  // With distance 5 and an offset of 2 the camera sits 7 behind the pivot, or 3 if the ray hits
  // something at 3.
  float length = distance + refCamDistance;
  float d = length;
  // Triggers are the track's markers, not walls: they never block the view.
  RaycastHit hit;
  if (Physics::Raycast(pivot, back, hit, length, lineOfSightMask.value,
                       QueryTriggerInteraction::Ignore))
    d = hit.distance;
  self->SetPosition(pivot + back * d);
}

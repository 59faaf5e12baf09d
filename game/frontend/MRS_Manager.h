#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

// Moves, rotates and scales its own object, each with its own delay, ease
// and loops: a menu's bobbing logo, a spinning coin, a pulsing button.
class MRS_Manager : public engine::Behaviour {
 public:
  // One of the three motions. Values are offsets from where the object
  // stands (movement), angles added (rotation) or a target (scale).
  struct Props {
    engine::Vector3 value;
    float duration = 1;
    engine::Ease ease = engine::Ease::InOutSine;
    int loops = -1;  // -1: for ever
    engine::LoopType loopType = engine::LoopType::Yoyo;
  };

  // True: plays each time the object is enabled; false: once, at start.
  bool isOnEnable = true;
  Props movement;
  Props rotation;
  Props scale{engine::Vector3::one()};
  bool canMove = false;
  bool canRorate = false;
  bool canScale = false;
  float setMoveDelay = 0;
  float setRotationDelay = 0;
  float setScaleDelay = 0;

  bool playing() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play();
  void StopAndRestore();

  engine::TweenHandle moveTween_, rotateTween_, scaleTween_;
  engine::Vector3 startPosition_, startAngles_, startScale_;
};

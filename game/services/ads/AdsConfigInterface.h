#pragma once

#include "engine/core/Behaviour.h"

// What the ad facade asks of the ad configuration component.
class AdsConfigInterface : public engine::Behaviour {
 public:
  // The no-internet panel and the late start of the ad services.
  virtual void CheckNetworkConnection() = 0;

  static AdsConfigInterface* Instance();
  void Register();
  // Registers this one unless another is: a later copy then destroys itself
  // (the component, not its object) and the answer is false.
  bool Claim();
  bool IsRegistered();
  void Unregister();
};

#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/services/remote_config/AD_Placeholders.h"
#include "game/services/remote_config/RemoteConfigVariable.h"
#include "game/services/remote_config/sdk/RemoteConfigService.h"

// Holds the remote switches: the scene's values, overlaid at start by what
// the previous run stored, then by each fetch. Readers always see the latest.
class RemoteConfigManager : public engine::Behaviour {
 public:
  struct userAttributes {};
  struct appAttributes {};

  bool isInitialized = false;
  std::vector<RemoteConfigVariable> remoteConfigVariables;

  // The live manager, or nullptr.
  static RemoteConfigManager* Instance();

  bool GetRemoteConfigBoolValue(AD_Placeholders placeholder) const;
  int GetRemoteConfigIntegerValue(AD_Placeholders placeholder) const;
  float GetRemoteConfigFloatValue(AD_Placeholders placeholder) const;
  std::string GetRemoteConfigStringValue(AD_Placeholders placeholder) const;

  void InitializeAfterInternet();
  void ApplyRemoteConfig(const sdk::ConfigResponse& configResponse);

  static int ConvertBoolToInteger(bool value) { return value ? 1 : 0; }
  static bool ConvertIntegerToBool(int value) { return value != 0; }

  engine::Routine StartSequence();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  const RemoteConfigVariable* Find(AD_Placeholders placeholder) const;
  void LoadSavedValues();
  void SaveValues();

  std::vector<int> subscriptions_;
};

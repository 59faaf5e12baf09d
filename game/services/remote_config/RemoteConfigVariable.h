#pragma once

#include <string>
#include <vector>

#include "game/services/remote_config/AD_Placeholders.h"

enum class RemoteConfigVariableType {
  BoolType = 0,
  IntegerType = 1,
  FloatType = 2,
  StringType = 3
};

// One remote switch as the scene configures it; `variableType` says which
// value field is live.
struct RemoteConfigVariable {
  AD_Placeholders placeholderName = AD_Placeholders::BannerShow;
  RemoteConfigVariableType variableType = RemoteConfigVariableType::BoolType;
  bool boolValue = true;
  int integerValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// The list the game's scenes carry: every key with the type its readers use
// and its first-run value (what a player who never reached the service sees).
std::vector<RemoteConfigVariable> SceneRemoteConfigVariables();

#pragma once

#include <string>
#include <vector>

#include "game/frontend/ModeSelection.h"
#include "game/state/GameEnums.h"

namespace content {

// How the modes and the looks of the bicycle shop open, as a designer sets
// them in content/data/selection.json. The modes are listed in button order;
// the ride announces the ones at positions 1, 2, 5 and 6 as GT stunt,
// racing, free ride and off-road.
struct ModeRule {
  GameMode mode = GameMode::CAREER;
  std::vector<ModeUnlockMechanism> rules;  // none: open from the start
  std::string hint;                        // how a locked mode opens
};

struct EnvironmentRule {
  EnvironmentEnum environment = EnvironmentEnum::MOUNTAINS;
  int career = 0, gtStunt = 0, timeTrial = 0, racing = 0;
};

struct SelectionRules {
  std::vector<ModeRule> modes;
  std::vector<EnvironmentRule> environments;
};

// The one reader of selection.json. A bad file or value is logged naming
// the file and field, and the built-in rules take its place.
class SelectionRulesFile {
 public:
  static const SelectionRules& Get();
  static bool Load(const std::string& path, SelectionRules& out, std::string& error);
  static SelectionRules BuiltIn();
  static std::string DefaultPath();
  static void Reset();
};

}  // namespace content

#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace content {

// The how-to-play page's list of ride keys, written out from the key
// bindings each time the page opens, so a rebound key reads as it is.
class HowToPlayText : public engine::Behaviour {
 public:
  static std::string Keys();

 protected:
  void OnEnable() override;
};

}  // namespace content

#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace content {

// Counts the demo button's clicks and shows the count in its label.
class ClickCounter : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> label;
  std::string prefix = "Clicks: ";

  void Count();
  int clicks() const { return clicks_; }

 protected:
  void Awake() override { Show(); }

 private:
  void Show();
  int clicks_ = 0;
};

}  // namespace content

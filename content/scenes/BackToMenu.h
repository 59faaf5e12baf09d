#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace content {

// The way out of the screens that have no menu of their own (the test track
// and the developer scenes): Escape, or the "BackToMenu" button that Add()
// puts in a corner of the given canvas.
class BackToMenu : public engine::Behaviour {
 public:
  std::string menuScene = "MyMainMenu";

  void Leave();
  // Adds the component and its button to `canvas`.
  static BackToMenu* Add(engine::GameObject* canvas);

 protected:
  void Update() override;

 private:
  bool leaving_ = false;
};

}  // namespace content

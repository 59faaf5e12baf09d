#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The plain consent dialog: yes is remembered, no is asked again next start.
// The dialog is the component's first child.
class Tovra_ConsentScript : public engine::Behaviour {
 public:
  // Despite its name it holds 1 once the player said yes.
  static constexpr const char* kAnsweredKey = "IsFirsttime";

  std::string PrivacyPolicyLink;
  std::string TermConditionsLink;
  std::string SplashScreen = "SplashScreen";

  void Yes();
  void No();
  void openPrivacyPolicy();
  void openTermPolicy();

  engine::GameObject* dialog() const { return dialog_.get(); }

 protected:
  void Start() override;

 private:
  engine::Ref<engine::GameObject> dialog_;
};

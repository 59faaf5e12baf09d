#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The step messages of a tutorial level. Each message waits for its own
// action (a trigger or a button reports the step it saw); the next one comes
// a few seconds later, so the player has time to try what was just learnt.
class GameTutorial : public engine::Behaviour {
 public:
  static constexpr float kNextMessageDelay = 3;

  std::vector<engine::Ref<engine::GameObject>> Instruction;
  engine::Ref<engine::GameObject> MsgPanel;
  bool nextMsg = false;
  int x = 0;

  // `count`: the number of the step just performed (1 for the first).
  void ShowInstruction(int count);

 protected:
  void Start() override;

 private:
  engine::Routine NextMessage(int count);
  static void Show(const engine::Ref<engine::GameObject>& g, bool shown);
  engine::Ref<engine::GameObject> Message(int index) const;
};

/*
 * Shows one tutorial message at a time and moves on when the awaited step is reported. x holds
 * that step's number, and nextMsg is true while its message is up; ShowInstruction closes the
 * message and NextMessage opens the following one after a delay.
 */
#include "game/frontend/GameTutorial.h"

#include "engine/core/Time.h"

void GameTutorial::Show(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

engine::Ref<engine::GameObject> GameTutorial::Message(int index) const {
  if (index < 0 || index >= static_cast<int>(Instruction.size())) return {};
  return Instruction[static_cast<size_t>(index)];
}

void GameTutorial::Start() {
  Show(MsgPanel, true);
  Show(Message(0), true);
  nextMsg = true;
  x = 1;
}

void GameTutorial::ShowInstruction(int count) {
  // Drops repeated reports, steps out of turn and anything reported during the pause between
  // messages.
  if (!nextMsg || x != count) return;
  x = count + 1;
  // A stunt may have slowed the game; the lesson goes on at full speed.
  engine::Time::timeScale = 1;
  Show(MsgPanel, false);
  Show(Message(count - 1), false);
  nextMsg = false;
  StartRoutine(NextMessage(count));
}

engine::Routine GameTutorial::NextMessage(int count) {
  co_await engine::Seconds(kNextMessageDelay);
  if (count == static_cast<int>(Instruction.size())) co_return;  // the last lesson is done
  Show(MsgPanel, true);
  // Steps count from 1 but Instruction from 0, so after step 1 index 1 is the second message.
  Show(Message(count), true);
  nextMsg = true;
}

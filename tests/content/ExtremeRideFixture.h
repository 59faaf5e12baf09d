#pragma once

#include <string>

#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineTest.h"

class GameController;
class Player_mine;

// The extreme scene loaded on a fresh record, with scripted input, and the
// steps a player takes in it.
class ExtremeRide : public spokes::test::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads level `level` (zero-based) and waits for the control choice.
  void Load(int level);
  // Presses the UI button `name`.
  static void Press(const std::string& name);
  static bool Visible(const std::string& name);
  // Advances until `done` or `seconds` of game time have gone.
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // Holds the arrow key towards the level's path for one frame, as a
  // player on the keyboard would.
  void SteerWithKeys();

  engine::ScriptedInput input;
  GameController* gc = nullptr;
  Player_mine* rider = nullptr;
};

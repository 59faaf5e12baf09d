#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/headless/Script.h"
#include "app/headless/ScriptWords.h"
#include "app/session/GameSession.h"
#include "engine/platform/LaunchOptions.h"

#include "engine/math/Vector2.h"

namespace engine {
class ScriptedInput;
}  // namespace engine

namespace headless {

// Runs the game without a window: loads the first scene, ticks the engine at
// a fixed frame step (so a run repeats exactly for a seed) and carries out an
// automation script against it.
class Runner {
 public:
  // Exit codes: an expectation or a command failing at run time is kFailed.
  static constexpr int kOk = session::kOk;
  static constexpr int kFailed = session::kFailed;
  static constexpr int kBadInput = session::kBadInput;

  Runner(std::ostream& out, std::ostream& err);
  ~Runner();

  int Run(const engine::LaunchOptions& options);

  // For a script run in the game window: called once the engine exists (a
  // false return fails the run), after every frame (false ends the run as
  // the window closing would), and before the engine goes.
  std::function<bool()> onStarted;
  std::function<bool()> onFrame;
  std::function<void()> onStopping;

 private:
  bool ReadScript(const std::string& path, std::vector<ScriptCommand>& commands);
  bool CheckNames(const engine::LaunchOptions& options);
  int Start(const engine::LaunchOptions& options, const std::vector<ScriptCommand>& commands,
            std::size_t& next);
  void Stop();
  // False when the command failed; the message is on the error stream.
  bool Execute(const ScriptCommand& c);
  void Frames(long count);
  long FramesFor(double seconds) const;
  bool Until(const ScriptCommand& c);
  void PrintDump();
  bool Fail(const ScriptCommand& c, const std::string& why);
  // The screen centre of the active UI element c.name, and its canvas scale.
  bool Element(const ScriptCommand& c, engine::Vector2& at, float& scale);
  bool Pointer(const ScriptCommand& c);
  bool Key(const ScriptCommand& c);
  bool TypeInto(const ScriptCommand& c);
  bool Expect(const ScriptCommand& c);
  // A word a subsystem handles, through engine::Automation.
  bool HandOver(const ScriptCommand& c);

  // The word table's run functions drive the runner from inside.
  friend struct ScriptWords;

  std::ostream& out_;
  std::ostream& err_;
  double step_ = 1.0 / 60.0;
  bool quit_ = false;
  bool gameQuit_ = false;  // the game asked to quit, not the script
  session::GameSession session_;
  std::unique_ptr<engine::ScriptedInput> input_;
  // Pointer 0 between `down` and `up`.
  bool held_ = false;
  std::string heldOn_;
  engine::Vector2 pointerAt_;
  float heldScale_ = 1;
};

}  // namespace headless

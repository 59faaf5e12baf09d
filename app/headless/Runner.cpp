/*
 * Carries one run from start to finish: reads the script, opens the session with scripted input,
 * loads the first scene, then executes the commands or simply lets frames pass. Pointer, key and
 * typing commands feed input_ and tick frames after it, so the game gets time to react; checks
 * look at a freshly built dump. quit_ stops both frames and commands, and gameQuit_ records that
 * the game itself asked. Bad input is refused before the session opens; later trouble counts as a
 * failed run.
 */
#include "app/headless/Runner.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>

#include "app/headless/Dump.h"
#include "engine/core/Automation.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FindElement.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace headless {

using Kind = ScriptCommand::Kind;

Runner::Runner(std::ostream& out, std::ostream& err) : out_(out), err_(err), session_(err) {}

Runner::~Runner() {
  Stop();
}

int Runner::Run(const engine::LaunchOptions& options) {
  // A caller with options of its own has them copied into the process-wide ones; main already
  // passes those.
  if (&options != &engine::LaunchOptions::Current()) engine::LaunchOptions::Current() = options;
  std::vector<ScriptCommand> commands;
  if (!options.scriptPath.empty() && !ReadScript(options.scriptPath, commands)) return kBadInput;
  if (!CheckNames(options)) return kBadInput;
  step_ = options.frameStep;

  int code = kOk;
  try {
    std::size_t next = 0;
    // `next` comes back past the leading seed and net lines that Start has used, so the loop below
    // does not run them again.
    code = Start(options, commands, next);
    if (code == kOk && options.scriptPath.empty()) {
      Frames(FramesFor(options.seconds));
      PrintDump();
    }
    // `next` moves on even past the command during which the game quit, so afterwards it names the
    // first one not run. A quit line in that place is excused, since the script was about to end
    // anyway.
    for (; code == kOk && !quit_ && next < commands.size(); ++next)
      if (!Execute(commands[next])) code = kFailed;
    // The game ending itself with checks still to come must not pass for a
    // run where they held.
    if (code == kOk && gameQuit_ && next < commands.size() && commands[next].kind != Kind::Quit) {
      err_ << "line " << commands[next].line
           << ": not run: the game quit (Application.Quit) before it\n";
      code = kFailed;
    }
  } catch (const std::exception& e) {
    err_ << "spokes: the run stopped on an exception: " << e.what() << '\n';
    code = kFailed;
  }
  // Failures and caught exceptions come through here too, so onStopping can still run while the
  // engine exists.
  Stop();
  return code;
}

bool Runner::ReadScript(const std::string& path, std::vector<ScriptCommand>& commands) {
  std::string error;
  bool ok = false;
  if (path == "-") {
    ok = Script::Parse(std::cin, commands, error);
  } else {
    std::ifstream file(path);
    if (!file) {
      err_ << "spokes: cannot read the script " << path << '\n';
      return false;
    }
    ok = Script::Parse(file, commands, error);
  }
  if (!ok) err_ << error << '\n';
  return ok;
}

bool Runner::CheckNames(const engine::LaunchOptions& options) {
  // Names inside the script are checked as it is read.
  if (options.scene.empty() || engine::SceneManager::IsRegistered(options.scene)) return true;
  err_ << "spokes: --scene: no scene is called '" << options.scene << "'\n";
  return false;
}

int Runner::Start(const engine::LaunchOptions& options, const std::vector<ScriptCommand>& commands,
                  std::size_t& next) {
  if (!session_.Open(options, true)) return kFailed;
  // The scripted input is in place before onStarted and the first scene, so the first frame
  // already reads from it.
  input_ = std::make_unique<engine::ScriptedInput>();
  engine::Input::SetProvider(input_.get());
  if (onStarted && !onStarted()) return kFailed;

  // seed and net lines ahead of everything else set up the start itself.
  uint32_t seed = session::GameSession::SeedFor(options.seed);
  bool reachable = !options.offline;
  // A seed line overrides --seed and a net line overrides --offline. For "seed 7", "net", "click"
  // the first two are used up and `next` ends at 2. The same words further down the script run as
  // ordinary commands.
  for (; next < commands.size(); ++next) {
    const ScriptCommand& c = commands[next];
    if (c.kind == Kind::Seed)
      seed = static_cast<uint32_t>(c.number);
    else if (c.kind == Kind::Net)
      reachable = c.flag;
    else
      break;
  }
  session_.Begin(seed, reachable);
  // A run in the window sets onFrame, so its absence is taken to mean there is no window to
  // capture.
  if (!options.screenshotPath.empty() && !onFrame)
    engine::Log::Warning("Runner: --screenshot needs the window; headless runs take none");
  if (!session_.LoadFirstScene(options.scene)) return kFailed;
  // One frame passes before the first command, so checks see a scene that has already ticked.
  Frames(1);
  return kOk;
}

void Runner::Stop() {
  if (onStopping && session_.running()) onStopping();
  session_.Stop();
  if (input_) {
    // Input was given a raw pointer to the object input_ owns, so it has to be cleared before the
    // object is freed.
    engine::Input::SetProvider(nullptr);
    input_.reset();
  }
}

// Does nothing once quit_ is set, so callers can ask for frames several times in a row without
// testing it. onFrame is still called for the frame in which the game quits.
void Runner::Frames(long count) {
  for (long i = 0; i < count && !quit_; ++i) {
    session_.engine().Tick(static_cast<float>(step_));
    if (engine::Application::quitRequested()) quit_ = gameQuit_ = true;
    if (onFrame && !onFrame()) quit_ = true;
  }
}

long Runner::FramesFor(double seconds) const {
  // Rounds up so the frames cover the whole time: 0.25 s at a step of 0.1 is 2.5, hence 3 frames.
  // The small subtraction absorbs division error, so 300.0000000001 stays 300 instead of becoming
  // 301. Zero seconds gives no frames.
  return static_cast<long>(std::ceil(seconds / step_ - 1e-6));
}

bool Runner::Fail(const ScriptCommand& c, const std::string& why) {
  err_ << "line " << c.line << ": " << why << '\n';
  return false;
}

void Runner::PrintDump() {
  // The indent of -1 keeps the dump on one line. Invalid UTF-8 in a string is replaced, where the
  // default handler would throw, and endl flushes so a reader on a pipe gets the line at once.
  out_ << Dump::Build().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
       << std::endl;
}

bool Runner::Until(const ScriptCommand& c) {
  long limit = FramesFor(c.number);
  std::string message;
  auto holds = [&] {
    if (c.kind == Kind::UntilScene) {
      const std::string& now = session_.engine().activeScene().name;
      if (now == c.name) return true;
      message = "expected scene == " + c.name + ", actual \"" + now + "\"";
      return false;
    }
    return c.expectation.Check(Dump::Build(Dump::SectionOf(c.expectation.path)), message);
  };
  // The condition is tested before the first frame and again after the last, so a limit of 3
  // frames means up to 4 tests. A limit of zero tests once, and a condition met in the very frame
  // that quits still counts.
  for (long frame = 0;; ++frame) {
    if (holds()) return true;
    if (frame >= limit || quit_) break;
    Frames(1);
  }
  if (gameQuit_) return Fail(c, "until did not hold before the game quit: " + message);
  char seconds[32];
  // %g writes 5 as "5", where std::to_string would give "5.000000".
  std::snprintf(seconds, sizeof seconds, "%g", c.number);
  return Fail(c, "until did not hold within " + std::string(seconds) + " s: " + message);
}

bool Runner::Execute(const ScriptCommand& c) {
  // The parser refuses words it cannot find, so a parsed command has its `def` set.
  return c.def->run(*this, c);
}

bool Runner::Expect(const ScriptCommand& c) {
  std::string message;
  if (c.expectation.Check(Dump::Build(Dump::SectionOf(c.expectation.path)), message)) return true;
  return Fail(c, message);
}

bool Runner::HandOver(const ScriptCommand& c) {
  std::string error;
  if (engine::Automation::Run(c.word, c.args, error)) return true;
  return Fail(c, c.source + ": " + error);
}

bool Runner::Element(const ScriptCommand& c, engine::Vector2& at, float& scale) {
  engine::GameObject* g = engine::ui::FindElement(c.name);
  if (!g) return Fail(c, c.source + ": no active UI element is called '" + c.name + "'");
  // The cast is unchecked: it relies on FindElement returning only objects whose transform is a
  // RectTransform.
  at = static_cast<engine::RectTransform*>(g->transform())->ScreenCenter();
  auto* canvas = g->GetComponentInParent<engine::Canvas>();
  scale = canvas ? canvas->scaleFactor() : 1;
  return true;
}

// The pointer goes where a person's finger would, so whatever is topmost
// there gets the press, as it would for them.
bool Runner::Pointer(const ScriptCommand& c) {
  engine::Vector2 at;
  float scale = 1;
  switch (c.kind) {
    case Kind::Click:
      if (held_) return Fail(c, c.source + ": the pointer is held on " + heldOn_ + " (up first)");
      if (!Element(c, at, scale)) return false;
      input_->PointerDown(0, at);
      // The frame between press and release lets the game see them as two separate states.
      Frames(1);
      input_->PointerUp(0);
      Frames(1);
      return true;
    case Kind::Down:
      if (held_) return Fail(c, c.source + ": the pointer is held on " + heldOn_ + " (up first)");
      if (!Element(c, at, scale)) return false;
      // Kept across commands: drag and up depend on what is held, while click, down and typing
      // refuse to start until it is released.
      held_ = true;
      heldOn_ = c.name;
      pointerAt_ = at;
      heldScale_ = scale;
      input_->PointerDown(0, at);
      Frames(1);
      return true;
    case Kind::Drag: {
      if (!held_)
        return Fail(c, c.source + ": the pointer is not held (down " + c.name + " first)");
      if (c.name != heldOn_) return Fail(c, c.source + ": the pointer is held on " + heldOn_);
      // A few frames of movement, so drag handlers see a motion and not a jump.
      constexpr int kSteps = 5;
      // Drag distances are in canvas units and become screen units through the scale: 100 at a
      // scale of 2 is 200 on screen, in 5 steps of 40.
      engine::Vector2 step{static_cast<float>(c.x) * heldScale_ / kSteps,
                           static_cast<float>(c.y) * heldScale_ / kSteps};
      for (int i = 0; i < kSteps; ++i) {
        // The position is carried over, so a second drag goes on from where the first one ended.
        pointerAt_ = pointerAt_ + step;
        input_->PointerMove(0, pointerAt_);
        Frames(1);
      }
      return true;
    }
    case Kind::Up:
      if (!held_)
        return Fail(c, c.source + ": the pointer is not held (down " + c.name + " first)");
      // Released over another element: the finger moves there first.
      if (c.name != heldOn_) {
        // When the target is missing the command fails with the pointer still held.
        if (!Element(c, at, scale)) return false;
        pointerAt_ = at;
        input_->PointerMove(0, at);
        Frames(1);
      }
      input_->PointerUp(0);
      held_ = false;
      heldOn_.clear();
      Frames(1);
      return true;
    default:
      return true;
  }
}

bool Runner::Key(const ScriptCommand& c) {
  engine::KeyCode key = engine::ParseKeyName(c.name);
  // KeyDown only presses and KeyUp only releases; the remaining kind passes both tests and does a
  // full press, with a frame after each half.
  if (c.kind != Kind::KeyUp) {
    input_->PressKey(key);
    Frames(1);
  }
  if (c.kind != Kind::KeyDown) {
    input_->ReleaseKey(key);
    Frames(1);
  }
  return true;
}

bool Runner::TypeInto(const ScriptCommand& c) {
  engine::GameObject* g = engine::ui::FindElement(c.name);
  // A missing element passes this test on purpose of the message: Element below reports it by
  // name.
  if (g && !g->GetComponent<engine::InputField>())
    return Fail(c, c.source + ": " + c.name + " is not an input field");
  if (held_) return Fail(c, c.source + ": the pointer is held on " + heldOn_ + " (up first)");
  engine::Vector2 at;
  float scale = 1;
  if (!Element(c, at, scale)) return false;
  // Clicks the field first, then types, then presses Return. Each step gets its own frame, so they
  // reach the game in that order.
  input_->PointerDown(0, at);
  Frames(1);
  input_->PointerUp(0);
  Frames(1);
  input_->TypeText(c.text);
  Frames(1);
  input_->PressKey(engine::KeyCode::Return);
  Frames(1);
  input_->ReleaseKey(engine::KeyCode::Return);
  Frames(1);
  return true;
}

}  // namespace headless

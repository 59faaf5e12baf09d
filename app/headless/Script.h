#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "app/headless/Expectation.h"

namespace headless {

struct ScriptWord;

// One line of an automation script, checked for form when the script is read
// so that a bad line stops the run before anything happens.
struct ScriptCommand {
  enum class Kind {
    Seed,        // number
    Net,         // flag
    Scene,       // name
    Wait,        // number: seconds
    Frames,      // count
    UntilScene,  // name, number: timeout
    Until,       // expectation, number: timeout
    Click,       // name
    Down,        // name
    Up,          // name
    Drag,        // name, x, y
    KeyDown,     // name: the key
    KeyUp,
    KeyTap,
    Tilt,     // x, y, z
    Text,     // name, text
    Dump,     //
    Expect,   // expectation
    Quit,     //
    Record,   // name: the file
    Replay,   // name: the file
    Command,  // word, args: handled through engine::Automation
  };

  Kind kind = Kind::Dump;
  const ScriptWord* def = nullptr;  // its row of the word table, which runs it
  int line = 0;
  std::string source;  // the line as written, for messages
  std::string name;
  std::string text;
  double number = 0;
  double x = 0, y = 0, z = 0;
  bool flag = false;
  int count = 0;
  Expectation expectation;
  std::string word;
  std::vector<std::string> args;
};

class Script {
 public:
  static constexpr double kDefaultUntilSeconds = 30;
  // What one line may hold. Beyond these a line is refused as malformed: an
  // expected value is walked recursively and a path is searched part by
  // part, so without a bound a hostile line exhausts the stack or memory.
  static constexpr std::size_t kMaxLineLength = 16384;
  static constexpr std::size_t kMaxValueDepth = 64;
  static constexpr std::size_t kMaxPathParts = 64;

  // Reads every line; false with `error` = "line N: why" at the first bad one.
  // The words are those of ScriptWords, and those engine::Automation has a
  // handler for; scene and key names must exist.
  static bool Parse(std::istream& in, std::vector<ScriptCommand>& out, std::string& error);
  static bool Parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
};

}  // namespace headless

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace headless {

class Runner;
class ScriptLine;
struct ScriptCommand;

// One word of the script language: what it takes, how its line is read, and
// what the runner does with it. Adding a word is one row in ScriptWords.cpp.
struct ScriptWord {
  std::string_view word;
  std::string_view args;  // as the usage shows them
  std::string_view help;
  // Fills `c` from the line (word and form already checked to be this row);
  // false with `why` set when the line is malformed.
  bool (*parse)(const ScriptLine& line, ScriptCommand& c, std::string& why);
  // Carries out a parsed line; false when it failed (the message is out).
  bool (*run)(Runner& runner, const ScriptCommand& c);
};

struct ScriptWords {
  // In the order the usage lists them.
  static const std::vector<ScriptWord>& All();
  // The row for `word`; a word a subsystem handles (engine::Automation) gets
  // the row that hands it over. nullptr for a word nobody knows.
  static const ScriptWord* Find(std::string_view word);
  // The script language as `spokes --help` prints it.
  static std::string Usage();
};

}  // namespace headless

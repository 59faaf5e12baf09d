/*
 * Turns script text into commands, one line at a time: the line is split into tokens, its word is
 * looked up in the word table, and that entry's parse function fills in the command. The first bad
 * line ends the reading with its number in the error. `out` then still holds the commands before
 * it, so callers must heed the result.
 */
#include "app/headless/Script.h"

#include <sstream>

#include "app/headless/ScriptLine.h"
#include "app/headless/ScriptWords.h"

namespace headless {

bool Script::Parse(std::istream& in, std::vector<ScriptCommand>& out, std::string& error) {
  out.clear();
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline leaves the '\r' of a Windows line ending, which would stick to the last token.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<ScriptLine::Token> tokens;
    std::string why;
    if (line.size() > kMaxLineLength) {
      error = "line " + std::to_string(number) + ": longer than " + std::to_string(kMaxLineLength) +
              " characters";
      return false;
    }
    if (!ScriptLine::Tokenise(line, tokens, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    // Blank lines give no command but have been counted, so reported numbers match the script.
    if (tokens.empty()) continue;
    ScriptCommand c;
    c.line = number;
    ScriptLine parsed(line, std::move(tokens));
    c.source = parsed.Rest(0);
    c.def = ScriptWords::Find(parsed.word());
    if (!c.def) why = "unknown command '" + parsed.word() + "'";
    if (!c.def || !c.def->parse(parsed, c, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    out.push_back(std::move(c));
  }
  // The loop ends the same way at the end of the input and on a read error; without this test a
  // script cut short would pass as complete.
  if (in.bad()) {
    error = "the script could not be read";
    return false;
  }
  return true;
}

bool Script::Parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
  std::istringstream in(text);
  return Parse(in, out, error);
}

}  // namespace headless

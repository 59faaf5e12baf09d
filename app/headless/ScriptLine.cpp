/*
 * Turns the raw text of a script line into tokens, and those into typed values for the parsers of
 * the single words. Tokenise comes first and keeps each token's place in the line beside its text.
 * A ScriptLine built from the same line and tokens then answers by token index, with the command
 * word at 0. Indexing is unchecked, so a parser has to test the number of tokens before it reads
 * one. Quotes stay on a token until Name or Unquote takes them off.
 */
#include "app/headless/ScriptLine.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "app/headless/Script.h"

namespace headless {

namespace {

// How deep the brackets of an expected value nest, strings skipped. The
// JSON library walks a value recursively, so a deep one would run the
// stack out long before any dump could hold it.
std::size_t Depth(const std::string& text) {
  // The value [{"a": "]"}] gives 2, as the bracket inside the string is not counted. The depth
  // stops at zero, so a stray closing bracket cannot wrap it round.
  std::size_t depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

bool ScriptLine::Tokenise(const std::string& line, std::vector<Token>& out, std::string& why) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    Token t;
    t.begin = i;
    if (line[i] == '"') {
      ++i;
      // An escape is stepped over as a pair, so an escaped quote does not end the token. A
      // backslash at the very end carries i past the size, which is why the test below is >= and
      // not ==.
      while (i < line.size() && line[i] != '"')
        i += line[i] == '\\' ? 2 : 1;
      if (i >= line.size()) {
        why = "unterminated quote";
        return false;
      }
      ++i;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        ++i;
    }
    t.end = i;
    t.text = line.substr(t.begin, t.end - t.begin);
    out.push_back(std::move(t));
  }
  return true;
}

bool ScriptLine::Number(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // The whole token has to be used up, so 5s is refused. errno catches 1e999, and isfinite the
  // words inf and nan, which strtod accepts.
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

bool ScriptLine::Unquote(const std::string& text, std::string& value) {
  if (text.empty() || text.front() != '"') {
    value = text;
    return true;
  }
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  // With exceptions off, a failed parse gives a discarded value, which is not a string and so ends
  // here too.
  if (!parsed.is_string()) return false;
  value = parsed.get<std::string>();
  return true;
}

bool ScriptLine::Fail(std::string& why, std::string text) const {
  why = std::move(text);
  return false;
}

bool ScriptLine::Args(std::size_t min, std::size_t max, std::string& why) const {
  // The command word is not an argument. At least that one token must be there, or the subtraction
  // wraps round.
  std::size_t n = t_.size() - 1;
  if (n >= min && n <= max) return true;
  std::string wanted =
      min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
  return Fail(why, t_[0].text + " wants " + wanted + " argument" + (max == 1 ? "" : "s") +
                       ", got " + std::to_string(n));
}

bool ScriptLine::OnOff(std::size_t i, bool& flag, std::string& why) const {
  const std::string& text = t_[i].text;
  if (text == "on" || text == "off") {
    flag = text == "on";
    return true;
  }
  return Fail(why, t_[0].text + " wants on or off, not '" + text + "'");
}

bool ScriptLine::Name(std::size_t i, std::string& name, std::string& why) const {
  if (!Unquote(t_[i].text, name) || name.empty()) return Fail(why, "bad name " + t_[i].text);
  return true;
}

bool ScriptLine::Coordinate(std::size_t i, double& value, std::string& why) const {
  if (!Number(t_[i].text, value)) return Fail(why, "'" + t_[i].text + "' is not a number");
  return true;
}

bool ScriptLine::Seconds(std::size_t i, double& value, bool zeroAllowed, std::string& why) const {
  if (!Number(t_[i].text, value) || value < 0 || (!zeroAllowed && value == 0))
    return Fail(why, "'" + t_[i].text + "' is not a " +
                         (zeroAllowed ? "number of seconds" : "positive number of seconds"));
  return true;
}

std::string ScriptLine::Rest(std::size_t i) const {
  // Cut from the source rather than joined from the tokens, so quotes and runs of blanks survive.
  return source_.substr(t_[i].begin, t_.back().end - t_[i].begin);
}

std::string ScriptLine::Rest(std::size_t i, std::size_t endToken) const {
  return source_.substr(t_[i].begin, t_[endToken - 1].end - t_[i].begin);
}

bool ScriptLine::ParseExpectation(std::size_t end, Expectation& e, std::string& why) const {
  // Tokens 1 to 3 must exist and end must be at least 4; until and expect refuse shorter lines
  // before they call this.
  e.path = t_[1].text;
  std::size_t parts = 1;
  for (char c : e.path)
    parts += c == '.';
  if (parts > Script::kMaxPathParts)
    return Fail(why, "the path has " + std::to_string(parts) + " parts; at most " +
                         std::to_string(Script::kMaxPathParts) + " are read");
  if (!Expectation::ParseOp(t_[2].text, e.op))
    return Fail(why, "unknown operator '" + t_[2].text + "' (== != < <= > >= contains)");
  e.valueText = Rest(3, end);
  if (Depth(e.valueText) > Script::kMaxValueDepth)
    return Fail(
        why, "the value nests deeper than " + std::to_string(Script::kMaxValueDepth) + " brackets");
  e.value = Expectation::ParseValue(e.valueText);
  return true;
}

}  // namespace headless

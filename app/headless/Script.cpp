#include "app/headless/Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/Automation.h"

namespace headless {

using Kind = ScriptCommand::Kind;

namespace {

struct Token {
  std::string text;
  std::size_t begin = 0, end = 0;
};

// Splits at blanks; a "double-quoted" run (with JSON escapes) is one token and
// a token starting with # ends the line.
bool Tokenise(const std::string& line, std::vector<Token>& out, std::string& why) {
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

bool Number(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

// A name or text token: a quoted one is decoded, a bare one taken as it is.
bool Unquote(const std::string& text, std::string& value) {
  if (text.empty() || text.front() != '"') {
    value = text;
    return true;
  }
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_string()) return false;
  value = parsed.get<std::string>();
  return true;
}

class LineParser {
 public:
  LineParser(std::string source, std::vector<Token> tokens)
      : source_(std::move(source)), t_(std::move(tokens)) {}

  bool Parse(ScriptCommand& c, std::string& why) {
    const std::string& w = t_[0].text;
    c.source = Rest(0);
    if (w == "seed") {
      double n = 0;
      if (!Args(1, 1, why)) return false;
      if (!Number(t_[1].text, n) || n < 0 || n > 4294967295.0 || n != std::floor(n))
        return Fail(why,
                    "seed wants a whole number from 0 to 4294967295, not '" + t_[1].text + "'");
      c.kind = Kind::Seed;
      c.number = n;
      return true;
    }
    if (w == "net") {
      if (!Args(1, 1, why) || !OnOff(t_[1].text, c.flag, why)) return false;
      c.kind = Kind::Net;
      return true;
    }
    if (w == "scene" || w == "click" || w == "down" || w == "up") {
      if (!Args(1, 1, why) || !Name(1, c.name, why)) return false;
      c.kind = w == "scene" ? Kind::Scene
                            : (w == "click" ? Kind::Click : (w == "down" ? Kind::Down : Kind::Up));
      return true;
    }
    if (w == "wait") {
      if (!Args(1, 1, why) || !Positive(1, c.number, true, why)) return false;
      c.kind = Kind::Wait;
      return true;
    }
    if (w == "frames") {
      double n = 0;
      if (!Args(1, 1, why)) return false;
      if (!Number(t_[1].text, n) || n < 0 || n != std::floor(n) || n > 1e8)
        return Fail(why, "frames wants a whole number of frames, not '" + t_[1].text + "'");
      c.kind = Kind::Frames;
      c.count = static_cast<int>(n);
      return true;
    }
    if (w == "until") return ParseUntil(c, why);
    if (w == "drag") {
      if (!Args(3, 3, why) || !Name(1, c.name, why) || !Coordinate(2, c.x, why) ||
          !Coordinate(3, c.y, why))
        return false;
      c.kind = Kind::Drag;
      return true;
    }
    if (w == "key") {
      if (!Args(2, 2, why)) return false;
      const std::string& edge = t_[1].text;
      if (edge == "down")
        c.kind = Kind::KeyDown;
      else if (edge == "up")
        c.kind = Kind::KeyUp;
      else if (edge == "tap")
        c.kind = Kind::KeyTap;
      else
        return Fail(why, "key wants down, up or tap, not '" + edge + "'");
      return Name(2, c.name, why);
    }
    if (w == "tilt") {
      if (t_.size() != 2 && t_.size() != 4) return Fail(why, "tilt wants X or X Y Z");
      if (!Coordinate(1, c.x, why)) return false;
      // Y and Z left out: the device held as at rest, screen facing the player.
      c.y = -1;
      c.z = 0;
      if (t_.size() == 4 && (!Coordinate(2, c.y, why) || !Coordinate(3, c.z, why))) return false;
      c.kind = Kind::Tilt;
      return true;
    }
    if (w == "text") {
      if (t_.size() < 3) return Fail(why, "text wants NAME STRING");
      if (!Name(1, c.name, why)) return false;
      std::string rest = Rest(2);
      if (t_.size() == 3 && !Unquote(rest, c.text)) return Fail(why, "bad quoted text " + rest);
      if (t_.size() > 3) c.text = rest;
      c.kind = Kind::Text;
      return true;
    }
    if (w == "autopilot") {
      bool on = false;
      if (!Args(1, 1, why) || !OnOff(t_[1].text, on, why)) return false;
      c.kind = Kind::Command;
      c.word = w;
      c.args = {t_[1].text};
      return true;
    }
    if (w == "dump" || w == "quit") {
      if (!Args(0, 0, why)) return false;
      c.kind = w == "dump" ? Kind::Dump : Kind::Quit;
      return true;
    }
    if (w == "expect") {
      if (t_.size() < 4) return Fail(why, "expect wants PATH OP VALUE");
      if (!ParseExpectation(t_.size(), c.expectation, why)) return false;
      c.kind = Kind::Expect;
      return true;
    }
    if (engine::Automation::HasCommand(w)) {
      c.kind = Kind::Command;
      c.word = w;
      for (std::size_t i = 1; i < t_.size(); ++i)
        c.args.push_back(t_[i].text);
      return true;
    }
    return Fail(why, "unknown command '" + w + "'");
  }

 private:
  bool Fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
  }

  bool Args(std::size_t min, std::size_t max, std::string& why) {
    std::size_t n = t_.size() - 1;
    if (n >= min && n <= max) return true;
    std::string wanted =
        min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    return Fail(why, t_[0].text + " wants " + wanted + " argument" + (max == 1 ? "" : "s") +
                         ", got " + std::to_string(n));
  }

  bool OnOff(const std::string& text, bool& flag, std::string& why) {
    if (text == "on" || text == "off") {
      flag = text == "on";
      return true;
    }
    return Fail(why, t_[0].text + " wants on or off, not '" + text + "'");
  }

  bool Name(std::size_t i, std::string& name, std::string& why) {
    if (!Unquote(t_[i].text, name) || name.empty()) return Fail(why, "bad name " + t_[i].text);
    return true;
  }

  bool Coordinate(std::size_t i, double& value, std::string& why) {
    if (!Number(t_[i].text, value)) return Fail(why, "'" + t_[i].text + "' is not a number");
    return true;
  }

  bool Positive(std::size_t i, double& value, bool zeroAllowed, std::string& why) {
    if (!Number(t_[i].text, value) || value < 0 || (!zeroAllowed && value == 0))
      return Fail(why, "'" + t_[i].text + "' is not a " +
                           (zeroAllowed ? "number of seconds" : "positive number of seconds"));
    return true;
  }

  // The raw text from token `i` to the last token.
  std::string Rest(std::size_t i) const {
    return source_.substr(t_[i].begin, t_.back().end - t_[i].begin);
  }
  std::string Rest(std::size_t i, std::size_t endToken) const {
    return source_.substr(t_[i].begin, t_[endToken - 1].end - t_[i].begin);
  }

  // PATH OP VALUE from token 1; VALUE runs from token 3 up to token `end`.
  bool ParseExpectation(std::size_t end, Expectation& e, std::string& why) {
    e.path = t_[1].text;
    if (!Expectation::ParseOp(t_[2].text, e.op))
      return Fail(why, "unknown operator '" + t_[2].text + "' (== != < <= > >= contains)");
    e.valueText = Rest(3, end);
    e.value = Expectation::ParseValue(e.valueText);
    return true;
  }

  bool ParseUntil(ScriptCommand& c, std::string& why) {
    c.number = Script::kDefaultUntilSeconds;
    Expectation::Op op;
    // "until scene == Menu" is the path form: scene is a dump field too.
    bool pathForm = t_.size() >= 3 && Expectation::ParseOp(t_[2].text, op);
    if (t_.size() >= 2 && t_[1].text == "scene" && !pathForm) {
      if (!Args(2, 3, why) || !Name(2, c.name, why)) return false;
      if (t_.size() == 4 && !Positive(3, c.number, false, why)) return false;
      c.kind = Kind::UntilScene;
      return true;
    }
    if (t_.size() < 4) return Fail(why, "until wants scene NAME [S] or PATH OP VALUE [S]");
    // A trailing number after the value is the time limit; a value with
    // blanks is written in quotes.
    std::size_t end = t_.size();
    double limit = 0;
    if (t_.size() >= 5 && Number(t_.back().text, limit)) {
      if (!Positive(t_.size() - 1, c.number, false, why)) return false;
      end = t_.size() - 1;
    }
    if (!ParseExpectation(end, c.expectation, why)) return false;
    c.kind = Kind::Until;
    return true;
  }

  std::string source_;
  std::vector<Token> t_;
};

}  // namespace

bool Script::Parse(std::istream& in, std::vector<ScriptCommand>& out, std::string& error) {
  out.clear();
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<Token> tokens;
    std::string why;
    if (!Tokenise(line, tokens, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    if (tokens.empty()) continue;
    ScriptCommand c;
    c.line = number;
    if (!LineParser(line, std::move(tokens)).Parse(c, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    out.push_back(std::move(c));
  }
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

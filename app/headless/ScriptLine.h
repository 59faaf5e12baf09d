#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/headless/Expectation.h"

namespace headless {

// One script line split into words, with the checks every command's parser
// shares. Each check returns false with `why` set to what a person fixing
// the script needs to read.
class ScriptLine {
 public:
  struct Token {
    std::string text;
    std::size_t begin = 0, end = 0;
  };

  // Splits at blanks; a "double-quoted" run (with JSON escapes) is one token
  // and a token starting with # ends the line. False on an unterminated quote.
  static bool Tokenise(const std::string& line, std::vector<Token>& out, std::string& why);
  static bool Number(const std::string& text, double& value);

  ScriptLine(std::string source, std::vector<Token> tokens)
      : source_(std::move(source)), t_(std::move(tokens)) {}

  const std::string& word() const { return t_[0].text; }
  std::size_t size() const { return t_.size(); }
  const std::string& operator[](std::size_t i) const { return t_[i].text; }

  bool Fail(std::string& why, std::string text) const;
  // Between min and max words after the command word.
  bool Args(std::size_t min, std::size_t max, std::string& why) const;
  bool OnOff(std::size_t i, bool& flag, std::string& why) const;
  // A name or text token: a quoted one is decoded, a bare one taken as it is.
  bool Name(std::size_t i, std::string& name, std::string& why) const;
  bool Coordinate(std::size_t i, double& value, std::string& why) const;
  bool Seconds(std::size_t i, double& value, bool zeroAllowed, std::string& why) const;
  // The raw text from token `i` to the last token, or up to `endToken`.
  std::string Rest(std::size_t i) const;
  std::string Rest(std::size_t i, std::size_t endToken) const;
  static bool Unquote(const std::string& text, std::string& value);
  // PATH OP VALUE from token 1; VALUE runs from token 3 up to token `end`.
  bool ParseExpectation(std::size_t end, Expectation& e, std::string& why) const;

 private:
  std::string source_;
  std::vector<Token> t_;
};

}  // namespace headless

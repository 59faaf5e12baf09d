#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace headless {

// "PATH OP VALUE" as written in `expect` and `until` lines, checked against
// the dump.
struct Expectation {
  enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

  std::string path;
  Op op = Op::Equal;
  nlohmann::ordered_json value;
  std::string valueText;  // as written, for messages

  // Parses OP; false when it is not one of == != < <= > >= contains.
  static bool ParseOp(const std::string& text, Op& op);
  static const char* OpText(Op op);
  // VALUE is JSON when it parses as JSON (numbers, true, false, null,
  // "quoted"), otherwise the bare text.
  static nlohmann::ordered_json ParseValue(const std::string& text);

  // The value at a dotted path ("ui.text.Counter", "ui.visible.0"), or null
  // when the path leads nowhere. A key holding dots ("kv.Level.1.Best") is
  // found too: the longest key that matches wins.
  static const nlohmann::ordered_json* Find(const nlohmann::ordered_json& root,
                                            const std::string& path);

  // Whether it holds for `actual` (null: the path leads nowhere, which holds
  // for no operator, so a mistyped path never passes).
  bool Holds(const nlohmann::ordered_json* actual) const;
  // Checks it against the dump; on failure `message` names the path, the
  // expected and the actual value.
  bool Check(const nlohmann::ordered_json& dump, std::string& message) const;
  std::string Describe() const;
};

}  // namespace headless

/*
 * Decides whether a value inside a JSON dump satisfies an operator and an expected value. A check
 * follows the dotted path to a node, compares that node with the parsed value and, on failure,
 * puts both into a message. The dump is only read: the path search returns a pointer into it,
 * which is good only while the dump lives.
 */
#include "app/headless/Expectation.h"

#include <cctype>
#include <vector>

namespace headless {

using json = nlohmann::ordered_json;

namespace {

// Empty parts are kept, so "a..b" gives "a", "" and "b". The last part is pushed after the loop,
// so the result has at least one element.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '.') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// Nine digits at most keeps the number below 2^32, so the std::stoul that follows cannot overflow
// and throw.
bool IsIndex(const std::string& s) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// At an object, the remaining parts are joined into ever longer keys. For "Level.1.Best" these are
// "Level", "Level.1" and "Level.1.Best", tried from the longest down. A key that matches but leads
// nowhere further is given up for the next shorter one.
const json* FindFrom(const json& node, const std::vector<std::string>& parts, std::size_t i) {
  if (i == parts.size()) return &node;
  if (node.is_object()) {
    std::string key;
    std::vector<std::string> keys;
    for (std::size_t j = i; j < parts.size(); ++j) {
      key += (j == i ? "" : ".") + parts[j];
      keys.push_back(key);
    }
    // `n` counts down to 0 inside the loop without the unsigned index wrapping. keys[n] covers
    // parts i to i+n, so the search goes on at i+n+1.
    for (std::size_t n = keys.size(); n-- > 0;) {
      auto it = node.find(keys[n]);
      if (it == node.end()) continue;
      if (const json* found = FindFrom(*it, parts, i + n + 1)) return found;
    }
    return nullptr;
  }
  if (node.is_array() && IsIndex(parts[i])) {
    std::size_t index = std::stoul(parts[i]);
    if (index < node.size()) return FindFrom(node[index], parts, i + 1);
  }
  return nullptr;
}

// Numbers compare by value whatever their JSON type (1 == 1.0), also inside
// arrays and objects.
bool Same(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    // Equal sizes and every key of `a` found in `b` make the key sets equal. Lookup by key leaves
    // key order out of it, which == on ordered_json would not.
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end() || !Same(*it, *other)) return false;
    }
    return true;
  }
  return a == b;
}

// <0, 0, >0, or nothing when the two cannot be ordered.
bool Order(const json& a, const json& b, int& result) {
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    result = x < y ? -1 : (x > y ? 1 : 0);
    return true;
  }
  if (a.is_string() && b.is_string()) {
    int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
    result = c < 0 ? -1 : (c > 0 ? 1 : 0);
    return true;
  }
  // Mixed types, booleans, null, arrays and objects have no order here.
  return false;
}

}  // namespace

bool Expectation::ParseOp(const std::string& text, Op& op) {
  static const std::pair<const char*, Op> ops[] = {
      {"==", Op::Equal},         {"!=", Op::NotEqual}, {"<", Op::Less},
      {"<=", Op::LessEqual},     {">", Op::Greater},   {">=", Op::GreaterEqual},
      {"contains", Op::Contains}};
  for (const auto& [name, value] : ops)
    if (text == name) {
      op = value;
      return true;
    }
  return false;
}

const char* Expectation::OpText(Op op) {
  switch (op) {
    case Op::Equal:
      return "==";
    case Op::NotEqual:
      return "!=";
    case Op::Less:
      return "<";
    case Op::LessEqual:
      return "<=";
    case Op::Greater:
      return ">";
    case Op::GreaterEqual:
      return ">=";
    case Op::Contains:
      return "contains";
  }
  return "?";
}

json Expectation::ParseValue(const std::string& text) {
  // With exceptions off, text that is not JSON comes back as a discarded value. So 12 becomes a
  // number and Menu stays text; the text 12 has to be written as "12" with its quotes.
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return json(text);
  return parsed;
}

const json* Expectation::Find(const json& root, const std::string& path) {
  if (path.empty()) return &root;
  return FindFrom(root, Split(path), 0);
}

bool Expectation::Holds(const json* actual) const {
  if (!actual) return false;
  int order = 0;
  switch (op) {
    case Op::Equal:
      return Same(*actual, value);
    case Op::NotEqual:
      // Values of different types count as unequal, so 1 != "1" holds.
      return !Same(*actual, value);
    case Op::Less:
      // Order must succeed before `order` is read: a pair without an order leaves it at 0, which
      // would pass <= and >=.
      return Order(*actual, value, order) && order < 0;
    case Op::LessEqual:
      return Order(*actual, value, order) && order <= 0;
    case Op::Greater:
      return Order(*actual, value, order) && order > 0;
    case Op::GreaterEqual:
      return Order(*actual, value, order) && order >= 0;
    case Op::Contains: {
      if (actual->is_array()) {
        for (const json& element : *actual)
          if (Same(element, value)) return true;
        return false;
      }
      // Text is searched for the value's written form, so 7 is found in "17". For an object the
      // same string is looked up as a key.
      std::string needle = value.is_string() ? value.get<std::string>() : value.dump();
      if (actual->is_string())
        return actual->get_ref<const std::string&>().find(needle) != std::string::npos;
      if (actual->is_object()) return actual->contains(needle);
      return false;
    }
  }
  return false;
}

bool Expectation::Check(const json& dump, std::string& message) const {
  const json* actual = Find(dump, path);
  if (Holds(actual)) return true;
  message = "expected " + Describe() + ", actual " +
            (actual ? actual->dump() : std::string("nothing at ") + path);
  return false;
}

std::string Expectation::Describe() const {
  return path + " " + OpText(op) + " " + valueText;
}

}  // namespace headless

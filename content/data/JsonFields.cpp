/*
 * Checks each value of a JSON object before storing it. A reader asks Skip() first, tests type and
 * range, then either writes its output or calls Fail(), and returns *this so that calls chain. A
 * non-empty error_ is the stop signal: the rest of the chain does nothing, and the caller tests
 * ok() once at the end. Fields stored before the failure keep their new values.
 */
#include "content/data/JsonFields.h"

#include <cmath>

namespace content {

// Must come before any o_[key], since indexing a const object with an absent key is undefined. A
// key present with null is not skipped; it goes on to fail the type test.
bool JsonFields::Skip(const char* key, Need need) {
  if (!ok()) return true;
  if (o_.contains(key)) return false;
  if (need == kRequired) Fail(key, "missing");
  return true;
}

// Only the first failure is kept, so a later call cannot hide the cause.
JsonFields& JsonFields::Fail(const std::string& key, const std::string& what) {
  if (ok()) error_ = where_ + "." + key + ": " + what;
  return *this;
}

JsonFields& JsonFields::Int(const char* key, int& out, int min, int max, Need need) {
  if (Skip(key, need)) return *this;
  const Json& v = o_[key];
  bool whole = v.is_number_integer() || (v.is_number_float() && std::isfinite(v.get<double>()) &&
                                         v.get<double>() == std::floor(v.get<double>()));
  // The range is tested as a double because casting an out-of-range value to int is undefined. 3.0
  // passes as 3, while 2.5 differs from its floor and fails.
  double d = whole ? v.get<double>() : 0;
  if (!whole || d < min || d > max)
    return Fail(
        key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  out = static_cast<int>(d);
  return *this;
}

JsonFields& JsonFields::Number(const char* key, float& out, float min, float max, Need need) {
  if (Skip(key, need)) return *this;
  const Json& v = o_[key];
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min ||
      v.get<double>() > max)
    return Fail(key, "expected a number from " + Short(min) + " to " + Short(max));
  out = v.get<float>();
  return *this;
}

JsonFields& JsonFields::Bool(const char* key, bool& out, Need need) {
  if (Skip(key, need)) return *this;
  if (!o_[key].is_boolean()) return Fail(key, "expected true or false");
  out = o_[key].get<bool>();
  return *this;
}

// Empty text passes here, unlike in Name().
JsonFields& JsonFields::Text(const char* key, std::string& out, Need need, size_t maxLength) {
  if (Skip(key, need)) return *this;
  if (!o_[key].is_string() || o_[key].get<std::string>().size() > maxLength)
    return Fail(key, "expected a text of at most " + std::to_string(maxLength) + " characters");
  out = o_[key].get<std::string>();
  return *this;
}

JsonFields& JsonFields::Name(const char* key, std::string& out, Need need) {
  if (Skip(key, need)) return *this;
  if (!o_[key].is_string() || o_[key].get<std::string>().empty())
    return Fail(key, "expected a name");
  out = o_[key].get<std::string>();
  return *this;
}

JsonFields& JsonFields::Vector(const char* key, engine::Vector3& out, float min, float max,
                               Need need) {
  if (Skip(key, need)) return *this;
  const Json& v = o_[key];
  bool good = v.is_array() && v.size() == 3;
  // Testing good first keeps v[i] from being touched unless v is a list of three. The output is
  // set only once all three pass.
  for (size_t i = 0; good && i < 3; ++i)
    good = v[i].is_number() && std::isfinite(v[i].get<double>()) && v[i].get<double>() >= min &&
           v[i].get<double>() <= max;
  if (!good) return Fail(key, "expected [x, y, z] from " + Short(min) + " to " + Short(max));
  out = engine::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  return *this;
}

std::string JsonFields::Short(float v) {
  std::string s = std::to_string(v);
  // The point stops the trimming: 10.000000 becomes "10." and then "10", not "1".
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string EntryPath(const std::string& key, size_t i, const nlohmann::ordered_json& entry) {
  std::string where = key + "[" + std::to_string(i) + "]";
  // A missing or overlong name leaves just the zero-based index, as in bicycles[2].
  if (entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
      entry["name"].get<std::string>().size() <= 80)
    where += " \"" + entry["name"].get<std::string>() + "\"";
  return where;
}

}  // namespace content

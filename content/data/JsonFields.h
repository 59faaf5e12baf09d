#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"
#include "game/state/GameEnums.h"

namespace content {

// Reads the fields of one JSON object of a data file, each checked as it is
// read. A required key that is missing, or any key of the wrong type or out
// of its range, stops the reading; the first such field is kept in `error()`
// with its path ("bicycles[2] \"Ridge\".mass: expected a number from 1 to
// 10000"). An optional key that is missing leaves its default.
class JsonFields {
 public:
  using Json = nlohmann::ordered_json;
  enum Need { kOptional, kRequired };

  JsonFields(const Json& object, std::string where) : o_(object), where_(std::move(where)) {}

  // Whole numbers; 3.0 is as good as 3.
  JsonFields& Int(const char* key, int& out, int min, int max, Need need = kOptional);
  JsonFields& Number(const char* key, float& out, float min, float max, Need need = kOptional);
  JsonFields& Bool(const char* key, bool& out, Need need = kOptional);
  JsonFields& Text(const char* key, std::string& out, Need need = kOptional,
                   size_t maxLength = 2000);
  // A text that is not empty.
  JsonFields& Name(const char* key, std::string& out, Need need = kOptional);
  // [x, y, z], each from min to max.
  JsonFields& Vector(const char* key, engine::Vector3& out, float min, float max,
                     Need need = kOptional);

  // One of the names of a table of {member, name} pairs.
  template <class E, class Names>
  JsonFields& Choice(const char* key, E& out, const Names& names, Need need = kOptional) {
    if (Skip(key, need)) return *this;
    const Json& v = o_[key];
    if (v.is_string())
      for (const auto& [member, name] : names)
        if (name == v.get<std::string>()) {
          out = member;
          return *this;
        }
    std::string all;
    for (const auto& [member, name] : names)
      all += (all.empty() ? "" : ", ") + std::string(name);
    return Fail(key, "expected one of " + all +
                         (v.is_string() ? ", not '" + v.get<std::string>() + "'" : ""));
  }
  // One of a game enum's member names, from its own table.
  template <class E>
  JsonFields& Enum(const char* key, E& out, Need need = kOptional) {
    return Choice(key, out, EnumNames<E>(), need);
  }

  // The object `key` through `read(JsonFields&)`, as "key".
  template <class Read>
  JsonFields& Object(const char* key, Read read, Need need = kOptional) {
    if (Skip(key, need)) return *this;
    if (!o_[key].is_object()) return Fail(key, "expected an object");
    JsonFields inner(o_[key], where_ + "." + key);
    read(inner);
    if (!inner.ok()) error_ = inner.error_;
    return *this;
  }
  // Every element of the list `key` through `read(JsonFields&, T&)`, as
  // "key[i]"; at most maxCount of them.
  template <class T, class Read>
  JsonFields& List(const char* key, std::vector<T>& out, size_t maxCount, Read read,
                   Need need = kOptional) {
    if (Skip(key, need)) return *this;
    const Json& v = o_[key];
    if (!v.is_array() || v.size() > maxCount)
      return Fail(key, "expected a list of at most " + std::to_string(maxCount));
    for (size_t i = 0; i < v.size() && ok(); ++i) {
      T item;
      if (ReadEntry(v[i], where_ + "." + key + "[" + std::to_string(i) + "]", item, read, error_))
        out.push_back(std::move(item));
    }
    return *this;
  }

  // One entry of a list, which must be an object, through `read`; false with
  // `error` naming it.
  template <class T, class Read>
  static bool ReadEntry(const Json& entry, const std::string& where, T& item, Read read,
                        std::string& error) {
    if (!entry.is_object()) {
      error = where + ": expected an object";
      return false;
    }
    JsonFields f(entry, where);
    read(f, item);
    if (!f.ok()) error = f.error_;
    return f.ok();
  }

  // For a rule the field readers cannot state (one field against another);
  // `key` may be a path below this object ("obstacles[2].z").
  JsonFields& Fail(const std::string& key, const std::string& what);
  bool Has(const char* key) const { return o_.contains(key); }
  // The object itself, for a shape of value the readers above do not know.
  const Json& object() const { return o_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& where() const { return where_; }

  // "2", "0.5": a bound as a message shows it.
  static std::string Short(float v);

 private:
  // True when there is nothing to read: an earlier field failed, or the key
  // is absent (a failure of its own when it is required).
  bool Skip(const char* key, Need need);

  const Json& o_;
  std::string where_;
  std::string error_;
};

// The path of entry i of list `key`, with the entry's name when it has one:
// levels[3] "Canyon Run".
std::string EntryPath(const std::string& key, size_t i, const nlohmann::ordered_json& entry);

}  // namespace content

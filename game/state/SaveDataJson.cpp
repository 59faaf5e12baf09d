#include "game/state/SaveDataJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/math/FloatText.h"
#include "game/state/SaveDataMembers.h"

namespace {

using json = nlohmann::ordered_json;

// Deepest place in a save: root / dailyRewardsData / rewards / element / member.
constexpr int kMaxDepth = 8;
// A log line, not a report: beyond this the problems are only counted.
constexpr std::size_t kMaxProblems = 20;

// Members are pairs with a const key, which a growing vector copies instead
// of moving, nested values and all: size every object up front.
json Object(std::size_t members) {
  json o = json::object();
  o.get_ref<json::object_t&>().reserve(members);
  return o;
}

// Through the shortest text that reads back as the same float, so a best
// time of 61.3 is stored as 61.3 and not as its double expansion.
json FloatValue(float value) {
  if (!std::isfinite(value)) return 0.0;
  return std::strtod(engine::ShortestFloatText(value).c_str(), nullptr);
}

// Reads members of one JSON object onto fields, noting every member it could
// not take as written.
class Reader {
 public:
  explicit Reader(std::vector<std::string>& problems) : problems_(problems) {}

  void Problem(const std::string& path, std::string_view what) {
    ++count_;
    if (problems_.size() < kMaxProblems) problems_.push_back(path + ": " + std::string(what));
  }
  void Finish() {
    if (count_ > problems_.size())
      problems_.push_back("and " + std::to_string(count_ - problems_.size()) + " more");
  }

  static const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }

  void Bool(const json& object, const char* key, bool& field, const std::string& path) {
    const json* v = Member(object, key);
    if (!v) return;
    if (!v->is_boolean()) return Problem(Join(path, key), "not true or false");
    field = v->get<bool>();
  }

  void String(const json& object, const char* key, std::string& field, const std::string& path) {
    const json* v = Member(object, key);
    if (!v) return;
    if (!v->is_string()) return Problem(Join(path, key), "not a string");
    field = v->get<std::string>();
  }

  // An integer held to [lo, hi]; a value outside int's range is not read.
  bool IntValue(const json& v, int& field, const std::string& path, int lo, int hi) {
    std::optional<long long> n = Integer(v);
    if (!n) {
      Problem(path, "not an integer");
      return false;
    }
    if (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
      Problem(path, "out of range");
      return false;
    }
    long long held = std::clamp<long long>(*n, lo, hi);
    if (held != *n) Problem(path, "held to " + std::to_string(held));
    field = static_cast<int>(held);
    return true;
  }

  void Int(const json& object, const char* key, int& field, const std::string& path,
           int lo = std::numeric_limits<int>::min(), int hi = std::numeric_limits<int>::max()) {
    if (const json* v = Member(object, key)) IntValue(*v, field, Join(path, key), lo, hi);
  }

  void Float(const json& object, const char* key, float& field, const std::string& path) {
    const json* v = Member(object, key);
    if (!v) return;
    if (!v->is_number()) return Problem(Join(path, key), "not a number");
    double d = v->get<double>();
    if (!(d >= 0 && d <= std::numeric_limits<float>::max()))
      return Problem(Join(path, key), "out of range");
    field = static_cast<float>(d);
  }

  // A list member rebuilt from the text. Elements that cannot be read become
  // new-game elements in their place: lists are matched to scene content by
  // position, so dropping one would shift every later entry.
  template <class T, class F>
  bool List(const json& object, const char* key, std::vector<T>& field, const std::string& path,
            F&& element) {
    const json* v = Member(object, key);
    if (!v) return false;
    std::string where = Join(path, key);
    if (!v->is_array()) {
      Problem(where, "not a list");
      return false;
    }
    std::size_t n = v->size();
    if (n > SaveDataJson::kMaxListLength) {
      Problem(where, std::to_string(n) + " entries, kept the first " +
                         std::to_string(SaveDataJson::kMaxListLength));
      n = SaveDataJson::kMaxListLength;
    }
    std::vector<T> out(n);
    for (std::size_t i = 0; i < n; ++i)
      element((*v)[i], out[i], where + "[" + std::to_string(i) + "]");
    field = std::move(out);
    return true;
  }

  template <class T, class F>
  void List(const json& object, const char* key, std::optional<std::vector<T>>& field,
            const std::string& path, F&& element) {
    std::vector<T> read;
    if (List(object, key, read, path, element)) field = std::move(read);
  }

  // True when `v` is an object; otherwise notes it and leaves the record new.
  bool Object(const json& v, const std::string& path) {
    if (v.is_object()) return true;
    Problem(path, "not an object");
    return false;
  }

 private:
  static std::string Join(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
  }

  static std::optional<long long> Integer(const json& v) {
    if (v.is_number_unsigned()) {
      auto u = v.get<unsigned long long>();
      if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        return std::numeric_limits<long long>::max();
      return static_cast<long long>(u);
    }
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
      double d = v.get<double>();
      // 12.0 is a fine 12; 12.5 is not a count of anything.
      if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e18)
        return static_cast<long long>(d);
    }
    return std::nullopt;
  }

  std::vector<std::string>& problems_;
  std::size_t count_ = 0;
};

// Walks a record's member list into a JSON object.
class Writer {
 public:
  explicit Writer(json& out) : out_(out) {}

  void Bool(const char* key, bool field) { out_[key] = field; }
  void String(const char* key, const std::string& field) { out_[key] = field; }
  void Int(const char* key, int field, int, int) { out_[key] = field; }
  void Float(const char* key, float field) { out_[key] = FloatValue(field); }

  template <class T>
  void List(const char* key, const std::vector<T>& list) {
    json a = json::array();
    a.get_ref<json::array_t&>().reserve(list.size());
    for (const T& item : list)
      a.push_back(Record(item));
    out_[key] = std::move(a);
  }
  void List(const char* key, const std::vector<int>& list, int, int) { out_[key] = json(list); }
  // An absent list is written as an empty one, so every version can read it.
  template <class T, class... Bounds>
  void List(const char* key, const std::optional<std::vector<T>>& list, Bounds... bounds) {
    List(key, list ? *list : std::vector<T>{}, bounds...);
  }
  template <class R>
  void Object(const char* key, const R& record) {
    out_[key] = Record(record);
  }

  template <class R>
  static json Record(const R& record) {
    Counter counter;
    save_members::Members(counter, record);
    json o = ::Object(counter.members);
    Writer w(o);
    save_members::Members(w, record);
    return o;
  }

 private:
  // Sizes an object before it is filled (see Object above).
  struct Counter {
    std::size_t members = 0;
    void Bool(const char*, bool) { ++members; }
    void String(const char*, const std::string&) { ++members; }
    void Int(const char*, int, int, int) { ++members; }
    void Float(const char*, float) { ++members; }
    template <class L, class... Bounds>
    void List(const char*, const L&, Bounds...) {
      ++members;
    }
    template <class R>
    void Object(const char*, const R&) {
      ++members;
    }
  };

  json& out_;
};

// Walks a record's member list over one object of the text.
class MemberReader {
 public:
  MemberReader(Reader& r, const json& object, std::string path)
      : r_(r), object_(object), path_(std::move(path)) {}

  void Bool(const char* key, bool& field) { r_.Bool(object_, key, field, path_); }
  void String(const char* key, std::string& field) { r_.String(object_, key, field, path_); }
  void Int(const char* key, int& field, int lo, int hi) {
    r_.Int(object_, key, field, path_, lo, hi);
  }
  void Float(const char* key, float& field) { r_.Float(object_, key, field, path_); }

  template <class L>
  void List(const char* key, L& list) {
    r_.List(object_, key, list, path_,
            [this](const json& e, auto& out, const std::string& p) { Record(r_, e, out, p); });
  }
  template <class L>
  void List(const char* key, L& list, int lo, int hi) {
    r_.List(object_, key, list, path_,
            [&](const json& e, int& out, const std::string& p) { r_.IntValue(e, out, p, lo, hi); });
  }
  template <class R>
  void Object(const char* key, R& record) {
    if (const json* v = Reader::Member(object_, key))
      Record(r_, *v, record, path_.empty() ? std::string(key) : path_ + "." + key);
  }

  // Applies `v` onto `record` when it is an object; otherwise notes it and
  // leaves the record as it was.
  template <class R>
  static void Record(Reader& r, const json& v, R& record, const std::string& path) {
    if (!r.Object(v, path)) return;
    MemberReader m(r, v, path);
    save_members::Members(m, record);
  }

 private:
  Reader& r_;
  const json& object_;
  std::string path_;
};

// Reads the text once without keeping it, stopping at the first object with
// more members than a save can have.
struct MemberLimit : nlohmann::json_sax<json> {
  std::vector<std::size_t> members;  // per open object or array (unused there)
  std::optional<std::string> over;

  bool Value() { return true; }
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    members.push_back(0);
    return true;
  }
  bool key(string_t&) override {
    if (++members.back() <= SaveDataJson::kMaxMembers) return true;
    over = "an object with more than " + std::to_string(SaveDataJson::kMaxMembers) + " members";
    return false;
  }
  bool end_object() override {
    members.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    members.push_back(0);
    return true;
  }
  bool end_array() override {
    members.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }
};

}  // namespace

json SaveDataJson::ToJson(const SaveData& record) {
  return Writer::Record(record);
}

std::string SaveDataJson::ToText(const SaveData& record) {
  // A profile name typed on some keyboards may not be valid UTF-8; replace
  // the bad bytes rather than fail the save.
  return ToJson(record).dump(4, ' ', false, json::error_handler_t::replace);
}

std::optional<json> SaveDataJson::Parse(std::string_view text, bool& trimmed,
                                        std::string* problem) {
  trimmed = false;
  auto fail = [&](std::string why) -> std::optional<json> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  if (text.size() > kMaxTextBytes)
    return fail(std::to_string(text.size()) + " bytes, over the limit of " +
                std::to_string(kMaxTextBytes));
  // Objects keep their members in order and look each new one up among
  // those before it: limited first, a document of many members cannot make
  // every start crawl.
  MemberLimit scan;
  if (!json::sax_parse(text.begin(), text.end(), &scan, json::input_format_t::json, true)) {
    if (scan.over) return fail(*scan.over);
    return fail("not valid JSON");
  }
  json::parser_callback_t limit = [&trimmed](int depth, json::parse_event_t, json&) {
    if (depth <= kMaxDepth) return true;
    trimmed = true;
    return false;
  };
  json doc = json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail("not valid JSON");
  return doc;
}

SaveDataJson::ReadResult SaveDataJson::Apply(std::string_view text, SaveData& record) {
  ReadResult result;
  bool trimmed = false;
  std::string problem;
  std::optional<json> parsed = Parse(text, trimmed, &problem);
  if (!parsed) {
    result.problems.push_back(problem);
    return result;
  }
  const json& doc = *parsed;
  if (!doc.is_object()) {
    result.problems.push_back("not a JSON object");
    return result;
  }
  result.parsed = true;
  Reader r(result.problems);
  if (trimmed) r.Problem("document", "nested too deeply; the deepest values were dropped");
  MemberReader::Record(r, doc, record, "");
  r.Finish();
  return result;
}

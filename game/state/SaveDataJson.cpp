#include "game/state/SaveDataJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/math/FloatText.h"
#include "game/state/SaveDataMembers.h"

namespace {

using json = nlohmann::ordered_json;

// Deepest place in a save: root / dailyRewardsData / rewards / element / member.
constexpr std::size_t kMaxDepth = 8;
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
  explicit Reader(std::vector<std::string>& problems)
      : problems_(problems), base_(problems.size()) {}

  void Problem(const std::string& path, std::string_view what) {
    ++count_;
    if (problems_.size() - base_ < kMaxProblems)
      problems_.push_back(path + ": " + std::string(what));
  }
  void Finish() {
    if (const std::size_t shown = problems_.size() - base_; count_ > shown)
      problems_.push_back("and " + std::to_string(count_ - shown) + " more");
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
      Problem(where, "more than " + std::to_string(SaveDataJson::kMaxListLength) +
                         " entries, kept the first " +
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
  // Problems noted before this reader (the parse's own) are not its to count.
  std::size_t base_;
  std::size_t count_ = 0;
};

// Walks a record's member list into a JSON object, noting the members that
// stand outside the digest.
class Writer {
 public:
  explicit Writer(json& out, std::vector<std::string>* outsideDigest = nullptr)
      : out_(out), outsideDigest_(outsideDigest) {}

  template <class K>
  void Bool(K key, bool field) {
    out_[Note(key)] = field;
  }
  template <class K>
  void String(K key, const std::string& field) {
    out_[Note(key)] = field;
  }
  template <class K>
  void Int(K key, int field, int, int) {
    out_[Note(key)] = field;
  }
  template <class K>
  void Float(K key, float field) {
    out_[Note(key)] = FloatValue(field);
  }

  template <class K, class T>
  void List(K key, const std::vector<T>& list) {
    json a = json::array();
    a.get_ref<json::array_t&>().reserve(list.size());
    for (const T& item : list)
      a.push_back(Record(item));
    out_[Note(key)] = std::move(a);
  }
  template <class K>
  void List(K key, const std::vector<int>& list, int, int) {
    out_[Note(key)] = json(list);
  }
  // An absent list is written as an empty one, so every version can read it.
  template <class K, class T, class... Bounds>
  void List(K key, const std::optional<std::vector<T>>& list, Bounds... bounds) {
    List(key, list ? *list : std::vector<T>{}, bounds...);
  }
  template <class K, class R>
  void Object(K key, const R& record) {
    out_[Note(key)] = Record(record);
  }

  // `outsideDigest`, when given, gets the keys of the record's own members
  // marked outside the digest.
  template <class R>
  static json Record(const R& record, std::vector<std::string>* outsideDigest = nullptr) {
    Counter counter;
    save_members::Members(counter, record);
    json o = ::Object(counter.members);
    Writer w(o, outsideDigest);
    save_members::Members(w, record);
    return o;
  }

 private:
  const char* Note(const char* key) { return key; }
  const char* Note(save_members::OutsideDigest key) {
    if (outsideDigest_) outsideDigest_->push_back(key.key);
    return key.key;
  }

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
  std::vector<std::string>* outsideDigest_;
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

// Builds the document in one pass over the text, within the bounds a save
// can have: values nested deeper than kMaxDepth and list entries past the
// limit are skipped as they are read, and an object of more than
// kMaxMembers members ends the reading, so the time is linear in the text
// and the memory bounded, whatever it holds. A container is attached to its
// parent only once it is closed: when the text breaks off, what was read
// whole before the break is kept, the value cut in half is not.
class BoundedBuilder : public nlohmann::json_sax<json> {
 public:
  // The root object as far as it was read whole; null when nothing was.
  json root;
  bool deep = false;
  bool longList = false;
  bool manyMembers = false;
  std::optional<std::string> error;

 private:
  // An object finds its members by name through an index once it has this
  // many: a hostile object of a few hundred members costs no more than a
  // small one.
  static constexpr std::size_t kIndexFrom = 8;

  struct Frame {
    json value;
    std::size_t count = 0;
    std::string key;
    std::unordered_map<std::string, std::size_t> index;
  };

  bool Admit() {
    if (skip_ > 0) return false;
    if (stack_.empty()) return true;
    Frame& f = stack_.back();
    if (!f.value.is_array()) return true;
    // One past the limit, so the reader can tell the list was longer.
    if (++f.count <= SaveDataJson::kMaxListLength + 1) return true;
    longList = true;
    return false;
  }

  bool Take(json&& v) {
    if (stack_.empty()) {
      root = std::move(v);
      return true;
    }
    Frame& f = stack_.back();
    if (f.value.is_array()) {
      f.value.get_ref<json::array_t&>().push_back(std::move(v));
      return true;
    }
    auto& members = f.value.get_ref<json::object_t&>();
    if (members.size() >= kIndexFrom && f.index.empty())
      for (std::size_t i = 0; i < members.size(); ++i)
        f.index.emplace(members.begin()[static_cast<std::ptrdiff_t>(i)].first, i);
    // A repeated name: the last one wins, as it would anywhere else.
    if (!f.index.empty()) {
      auto [it, added] = f.index.emplace(f.key, members.size());
      if (!added) {
        members.begin()[static_cast<std::ptrdiff_t>(it->second)].second = std::move(v);
        return true;
      }
    } else {
      for (auto& m : members)
        if (m.first == f.key) {
          m.second = std::move(v);
          return true;
        }
    }
    members.emplace_back(std::move(f.key), std::move(v));
    return true;
  }

  template <class T>
  bool Scalar(T&& v) {
    return Admit() ? Take(json(std::forward<T>(v))) : true;
  }

  bool Open(json empty) {
    if (!Admit()) {
      ++skip_;
      return true;
    }
    if (stack_.size() > kMaxDepth) {
      deep = true;
      ++skip_;
      return true;
    }
    Frame f;
    f.value = std::move(empty);
    stack_.push_back(std::move(f));
    return true;
  }

  bool Close() {
    if (skip_ > 0) {
      --skip_;
      return true;
    }
    json done = std::move(stack_.back().value);
    stack_.pop_back();
    return Take(std::move(done));
  }

 public:
  bool null() override { return Scalar(nullptr); }
  bool boolean(bool v) override { return Scalar(v); }
  bool number_integer(number_integer_t v) override { return Scalar(v); }
  bool number_unsigned(number_unsigned_t v) override { return Scalar(v); }
  bool number_float(number_float_t v, const string_t&) override { return Scalar(v); }
  bool string(string_t& v) override { return Scalar(std::move(v)); }
  bool binary(binary_t&) override { return Scalar(nullptr); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool key(string_t& k) override {
    if (skip_ > 0) return true;
    Frame& f = stack_.back();
    if (++f.count > SaveDataJson::kMaxMembers) {
      // No version writes such an object: the rest of the text is not read
      // at all, and what was read whole before it is kept.
      manyMembers = true;
      root = std::move(stack_.front().value);
      return false;
    }
    f.key = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t at, const std::string&,
                   const nlohmann::detail::exception&) override {
    error = "the text breaks off or goes wrong at byte " + std::to_string(at);
    // The root as far as it was read whole: its members closed before the
    // break. Anything inside it still open is dropped.
    if (!stack_.empty()) root = std::move(stack_.front().value);
    return false;
  }

 private:
  std::vector<Frame> stack_;
  int skip_ = 0;
};

// Bytes that are not UTF-8 (a profile name typed on some keyboard, one bit
// flipped on the disk) make the whole text unreadable as JSON: each bad
// sequence becomes U+FFFD instead. Returns how many were replaced.
std::size_t RepairUtf8(std::string_view in, std::string& out) {
  auto cont = [&](std::size_t i) {
    return i < in.size() && (static_cast<unsigned char>(in[i]) & 0xC0) == 0x80;
  };
  auto valid = [&](std::size_t i) -> std::size_t {  // length of a good sequence at i, or 0
    const auto c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) return 1;
    auto second = [&](unsigned char lo, unsigned char hi) {
      if (i + 1 >= in.size()) return false;
      const auto b = static_cast<unsigned char>(in[i + 1]);
      return b >= lo && b <= hi;
    };
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c == 0xE0) return second(0xA0, 0xBF) && cont(i + 2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
      return cont(i + 1) && cont(i + 2) ? 3 : 0;
    if (c == 0xED) return second(0x80, 0x9F) && cont(i + 2) ? 3 : 0;
    if (c == 0xF0) return second(0x90, 0xBF) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    if (c == 0xF4) return second(0x80, 0x8F) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    return 0;
  };
  std::size_t replaced = 0;
  std::size_t copied = 0;  // in[0, copied) is in `out` already
  for (std::size_t i = 0; i < in.size();) {
    if (static_cast<unsigned char>(in[i]) < 0x80) {
      ++i;
      continue;
    }
    if (std::size_t n = valid(i)) {
      i += n;
      continue;
    }
    if (replaced++ == 0) out.reserve(in.size() + 16);
    out.append(in.substr(copied, i - copied));
    out += "\xEF\xBF\xBD";
    copied = ++i;
    while (i < in.size() && cont(i))  // the rest of the broken sequence
      copied = ++i;
  }
  if (replaced) out.append(in.substr(copied));
  return replaced;
}

}  // namespace

json SaveDataJson::ToJson(const SaveData& record) {
  return Writer::Record(record);
}

std::string SaveDataJson::ToText(const SaveData& record) {
  // A profile name typed on some keyboards may not be valid UTF-8; replace
  // the bad bytes rather than fail the save.
  return ToJson(record).dump(4, ' ', false, json::error_handler_t::replace);
}

std::vector<std::string> SaveDataJson::OutsideDigest() {
  std::vector<std::string> outside;
  Writer::Record(SaveData(), &outside);
  return outside;
}

std::string SaveDataJson::ToSavedText(SaveData& record,
                                      std::string (*digest)(std::string_view text)) {
  // The members, each as it stands in the indented text: the record's text
  // and its digest copy's differ in four of them only, so every other one
  // is written once for both.
  std::vector<std::string> outside;
  const json doc = Writer::Record(record, &outside);
  static const json fresh = ToJson(SaveData());
  auto piece = [](const std::string& key, const json& value) {
    std::string out = "    " + json(key).dump() + ": ";
    const std::string v = value.dump(4, ' ', false, json::error_handler_t::replace);
    out.reserve(out.size() + v.size() + v.size() / 8);
    // A dumped string holds no raw line break: each one starts a line, one
    // level further in.
    std::size_t from = 0;
    for (std::size_t nl; (nl = v.find('\n', from)) != std::string::npos; from = nl + 1) {
      out.append(v, from, nl + 1 - from);
      out += "    ";
    }
    out.append(v, from, std::string::npos);
    return out;
  };
  auto join = [](const std::vector<std::string>& pieces) {
    std::size_t size = 4;
    for (const std::string& p : pieces)
      size += p.size() + 2;
    std::string out;
    out.reserve(size);
    out += "{\n";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      out += pieces[i];
      out += i + 1 < pieces.size() ? ",\n" : "\n";
    }
    out += "}";
    return out;
  };
  std::vector<std::string> pieces;
  std::vector<std::string> digestPieces;
  std::size_t hashAt = 0;
  for (const auto& [key, value] : doc.items()) {
    pieces.push_back(piece(key, value));
    bool own = std::find(outside.begin(), outside.end(), key) != outside.end();
    digestPieces.push_back(own ? piece(key, fresh[key]) : pieces.back());
    if (key == "hashOfSaveData") hashAt = pieces.size() - 1;
  }
  record.hashOfSaveData = digest(join(digestPieces));
  pieces[hashAt] = piece("hashOfSaveData", json(record.hashOfSaveData));
  return join(pieces);
}

std::optional<json> SaveDataJson::Parse(std::string_view text, std::vector<std::string>* problems) {
  auto note = [&](std::string why) {
    if (problems) problems->push_back(std::move(why));
  };
  if (text.size() > kMaxTextBytes) {
    note(std::to_string(text.size()) + " bytes, over the limit of " +
         std::to_string(kMaxTextBytes));
    return std::nullopt;
  }
  BoundedBuilder first;
  json::sax_parse(text.begin(), text.end(), &first, json::input_format_t::json, true);
  // Mended only when the text did not read, so a good record costs no
  // second pass.
  BoundedBuilder second;
  BoundedBuilder* used = &first;
  std::string repaired;
  if (first.error) {
    if (std::size_t bad = RepairUtf8(text, repaired)) {
      note("bytes that are not UTF-8 (" + std::to_string(bad) + "), each read as U+FFFD");
      json::sax_parse(repaired.begin(), repaired.end(), &second, json::input_format_t::json, true);
      used = &second;
    }
  }
  BoundedBuilder& builder = *used;
  if (builder.error) note(*builder.error);
  if (builder.deep) note("nested too deeply; the deepest values were dropped");
  if (builder.manyMembers)
    note("an object with more than " + std::to_string(kMaxMembers) +
         " members; the text after it was not read");
  if (builder.root.is_null()) {
    if (!builder.error) note("not valid JSON");
    return std::nullopt;
  }
  return std::move(builder.root);
}

SaveDataJson::ReadResult SaveDataJson::Apply(std::string_view text, SaveData& record) {
  ReadResult result;
  std::optional<json> parsed = Parse(text, &result.problems);
  if (!parsed) return result;
  const json& doc = *parsed;
  if (!doc.is_object()) {
    result.problems.push_back("not a JSON object");
    return result;
  }
  result.parsed = true;
  Reader r(result.problems);
  MemberReader::Record(r, doc, record, "");
  r.Finish();
  return result;
}

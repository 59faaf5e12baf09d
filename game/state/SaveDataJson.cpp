#include "game/state/SaveDataJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "game/state/GameManager.h"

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
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

template <class T, class F>
json ListValue(const std::vector<T>& list, F&& element) {
  json out = json::array();
  out.get_ref<json::array_t&>().reserve(list.size());
  for (const T& item : list)
    out.push_back(element(item));
  return out;
}

template <class T, class F>
json ListValue(const std::optional<std::vector<T>>& list, F&& element) {
  return list ? ListValue(*list, element) : json::array();
}

json PlayerValue(const PlayerProps& p) {
  json o = Object(5);
  o["playerName"] = p.playerName;
  o["playerHealth"] = p.playerHealth;
  o["playerDamage"] = p.playerDamage;
  o["playerRange"] = p.playerRange;
  o["isLocked"] = p.isLocked;
  return o;
}

json ModeValue(const ModeSelectionSaveableAttributes& m) {
  json o = Object(3);
  o["modeName"] = m.modeName;
  o["isLocked"] = m.isLocked;
  o["rewardedVideosToWatch"] = m.rewardedVideosToWatch;
  return o;
}

json EnvironmentValue(const EnvironmentSaveableAttributes& e) {
  json o = Object(2);
  o["name"] = e.name;
  o["locked"] = e.locked;
  return o;
}

json RewardValue(const Tovra_DailyRewardSaveableAttributes& r) {
  json o = Object(2);
  o["name"] = r.name;
  o["isClaimed"] = r.isClaimed;
  return o;
}

json RacingValue(const RacingLevelProps& r) {
  json o = Object(3);
  o["levelNo"] = r.levelNo;
  o["islooked"] = r.islooked;
  o["levelBestTime"] = FloatValue(r.levelBestTime);
  return o;
}

json StoreValue(const storeSavebleAttributes& s) {
  json o = Object(1);
  o["watchedVideoCount"] = s.watchedVideoCount;
  return o;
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

constexpr int kIntMax = std::numeric_limits<int>::max();

void ReadPlayer(Reader& r, const json& v, PlayerProps& p, const std::string& path) {
  if (!r.Object(v, path)) return;
  r.String(v, "playerName", p.playerName, path);
  r.Int(v, "playerHealth", p.playerHealth, path);
  r.Int(v, "playerDamage", p.playerDamage, path);
  r.Int(v, "playerRange", p.playerRange, path);
  r.Bool(v, "isLocked", p.isLocked, path);
}

void ReadMode(Reader& r, const json& v, ModeSelectionSaveableAttributes& m,
              const std::string& path) {
  if (!r.Object(v, path)) return;
  r.String(v, "modeName", m.modeName, path);
  r.Bool(v, "isLocked", m.isLocked, path);
  r.Int(v, "rewardedVideosToWatch", m.rewardedVideosToWatch, path, 0, kIntMax);
}

void ReadEnvironment(Reader& r, const json& v, EnvironmentSaveableAttributes& e,
                     const std::string& path) {
  if (!r.Object(v, path)) return;
  r.String(v, "name", e.name, path);
  r.Bool(v, "locked", e.locked, path);
}

void ReadReward(Reader& r, const json& v, Tovra_DailyRewardSaveableAttributes& d,
                const std::string& path) {
  if (!r.Object(v, path)) return;
  r.String(v, "name", d.name, path);
  r.Bool(v, "isClaimed", d.isClaimed, path);
}

void ReadRacing(Reader& r, const json& v, RacingLevelProps& t, const std::string& path) {
  if (!r.Object(v, path)) return;
  r.Int(v, "levelNo", t.levelNo, path, 0, kIntMax);
  r.Bool(v, "islooked", t.islooked, path);
  r.Float(v, "levelBestTime", t.levelBestTime, path);
}

void ReadStore(Reader& r, const json& v, storeSavebleAttributes& s, const std::string& path) {
  if (!r.Object(v, path)) return;
  r.Int(v, "watchedVideoCount", s.watchedVideoCount, path, 0, kIntMax);
}

void ReadDailyRewards(Reader& r, const json& doc, Tovra_DailyRewardsSaveableData& d) {
  const json* v = Reader::Member(doc, "dailyRewardsData");
  if (!v) return;
  const std::string path = "dailyRewardsData";
  if (!r.Object(*v, path)) return;
  r.List(*v, "rewards", d.rewards, path,
         [&](const json& e, auto& out, const std::string& p) { ReadReward(r, e, out, p); });
  r.String(*v, "lastRewardClaimTime", d.lastRewardClaimTime, path);
}

}  // namespace

json SaveDataJson::ToJson(const SaveData& s) {
  json doc = Object(22);
  doc["RemoveAds"] = s.RemoveAds;
  doc["CareerLevelsUnlocked"] = s.CareerLevelsUnlocked;
  doc["OffroadLevelsUnlocked"] = s.OffroadLevelsUnlocked;
  doc["TimeLevelsUnlocked"] = s.TimeLevelsUnlocked;
  doc["GTLevelsUnlocked"] = s.GTLevelsUnlocked;
  doc["extremeUnlocked"] = s.extremeUnlocked;
  doc["SelectedAvatar"] = s.SelectedAvatar;
  doc["ProfileName"] = s.ProfileName;
  doc["ProfileCreated"] = s.ProfileCreated;
  doc["isSound"] = s.isSound;
  doc["isMusic"] = s.isMusic;
  doc["isVibration"] = s.isVibration;
  doc["isRightControls"] = s.isRightControls;
  doc["Coins"] = s.Coins;
  doc["Players"] = ListValue(s.Players, PlayerValue);
  doc["playTime"] = ListValue(s.playTime, [](int t) { return json(t); });
  doc["gameModes"] = ListValue(s.gameModes, ModeValue);
  doc["environments"] = ListValue(s.environments, EnvironmentValue);
  doc["hashOfSaveData"] = s.hashOfSaveData;
  json daily = Object(2);
  daily["rewards"] = ListValue(s.dailyRewardsData.rewards, RewardValue);
  daily["lastRewardClaimTime"] = s.dailyRewardsData.lastRewardClaimTime;
  doc["dailyRewardsData"] = std::move(daily);
  doc["RacingLevelsData"] = ListValue(s.RacingLevelsData, RacingValue);
  doc["storeData"] = ListValue(s.storeData, StoreValue);
  return doc;
}

std::string SaveDataJson::ToText(const SaveData& record) {
  // A profile name typed on some keyboards may not be valid UTF-8; replace
  // the bad bytes rather than fail the save.
  return ToJson(record).dump(4, ' ', false, json::error_handler_t::replace);
}

std::optional<json> SaveDataJson::Parse(std::string_view text, bool& trimmed) {
  trimmed = false;
  json::parser_callback_t limit = [&trimmed](int depth, json::parse_event_t, json&) {
    if (depth <= kMaxDepth) return true;
    trimmed = true;
    return false;
  };
  json doc = json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

SaveDataJson::ReadResult SaveDataJson::Apply(std::string_view text, SaveData& s) {
  ReadResult result;
  bool trimmed = false;
  std::optional<json> parsed = Parse(text, trimmed);
  if (!parsed) {
    result.problems.push_back("not valid JSON");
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

  // Unlock counters past a mode's level count would open buttons that do not
  // exist; below one, not even the first level could be played.
  r.Bool(doc, "RemoveAds", s.RemoveAds, "");
  r.Int(doc, "CareerLevelsUnlocked", s.CareerLevelsUnlocked, "", 1, GameManager::totalLevelsCount);
  r.Int(doc, "OffroadLevelsUnlocked", s.OffroadLevelsUnlocked, "", 1,
        GameManager::offroadTotalLevelsCount);
  r.Int(doc, "TimeLevelsUnlocked", s.TimeLevelsUnlocked, "", 1, GameManager::totalLevelsCount);
  r.Int(doc, "GTLevelsUnlocked", s.GTLevelsUnlocked, "", 1, GameManager::gt_StuntTotalLevelsCount);
  r.Int(doc, "extremeUnlocked", s.extremeUnlocked, "", 1, GameManager::extremeTotalLevelsCount);
  r.Int(doc, "SelectedAvatar", s.SelectedAvatar, "", 0, kIntMax);
  r.String(doc, "ProfileName", s.ProfileName, "");
  r.Bool(doc, "ProfileCreated", s.ProfileCreated, "");
  r.Bool(doc, "isSound", s.isSound, "");
  r.Bool(doc, "isMusic", s.isMusic, "");
  r.Bool(doc, "isVibration", s.isVibration, "");
  r.Bool(doc, "isRightControls", s.isRightControls, "");
  r.Int(doc, "Coins", s.Coins, "", 0, kMaxCoins);
  r.List(doc, "Players", s.Players, "",
         [&](const json& e, auto& out, const std::string& p) { ReadPlayer(r, e, out, p); });
  r.List(doc, "playTime", s.playTime, "",
         [&](const json& e, int& out, const std::string& p) { r.IntValue(e, out, p, 0, kIntMax); });
  r.List(doc, "gameModes", s.gameModes, "",
         [&](const json& e, auto& out, const std::string& p) { ReadMode(r, e, out, p); });
  r.List(doc, "environments", s.environments, "",
         [&](const json& e, auto& out, const std::string& p) { ReadEnvironment(r, e, out, p); });
  r.String(doc, "hashOfSaveData", s.hashOfSaveData, "");
  ReadDailyRewards(r, doc, s.dailyRewardsData);
  r.List(doc, "RacingLevelsData", s.RacingLevelsData, "",
         [&](const json& e, auto& out, const std::string& p) { ReadRacing(r, e, out, p); });
  r.List(doc, "storeData", s.storeData, "",
         [&](const json& e, auto& out, const std::string& p) { ReadStore(r, e, out, p); });
  r.Finish();
  return result;
}

#include "content/levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "content/levels/LevelLoader.h"
#include "content/levels/TrackMeasure.h"
#include "engine/platform/JsonFile.h"

using Json = nlohmann::ordered_json;

namespace content {

namespace {

using Type = TrackPiece::Type;

// Our own stream of numbers: the standard distributions differ between
// libraries, and the committed files must not.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  uint32_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }
  // In [lo, hi], to a tenth: the files hold what the game reads back.
  float Range(float lo, float hi) {
    float u = static_cast<float>(Next() % 10001) / 10000.0f;
    return Tenth(lo + (hi - lo) * u);
  }
  int Int(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
  }
  bool Chance(float p) { return static_cast<float>(Next() % 10000) < p * 10000; }
  static float Tenth(float v) { return std::round(v * 10) / 10; }

 private:
  uint64_t s_;
};

enum class Feature { Hills, Rollers, Turn, Bridge, Stairs, Kicker, FlipRamp, Gap, Drop };

struct Weighted {
  Feature feature;
  float weight;
};

// What sets each special event apart from a career level of the same
// difficulty.
struct EventTwist {
  const char* name;
  bool flipRamps, clock, rain, wind, thunder;
  const char* instruction;
};

const EventTwist kEventTwists[] = {
    {"Clock Rush", false, true, false, false, false,
     "Event: the clock runs from the start. Reach the finish within %d seconds."},
    {"Thunder Road", false, false, true, false, true,
     "Event: rain and thunder all the way. Ride the wet track to the finish."},
    {"Gale Crossing", false, false, false, true, false,
     "Event: a gale blows dust across the track. Ride through it to the finish."},
    {"Flip Arena", true, false, false, false, false,
     "Event: GT flip ramps. Take each one fast and flip all the way to the finish."},
    {"Storm Front", false, false, true, true, true,
     "Event: rain, wind and thunder at once. Keep going to the finish."},
    {"Flip Rush", true, true, false, false, false,
     "Event: GT flip ramps against the clock. Reach the finish within %d seconds."},
};

const EventTwist& TwistOf(int number) {
  const int n = static_cast<int>(std::size(kEventTwists));
  return kEventTwists[((number % n) + n) % n];
}

std::vector<Weighted> Menu(const std::string& set, float d) {
  if (set == LevelLoader::kGtStunt)
    return {{Feature::FlipRamp, 3 + 2 * d}, {Feature::Kicker, 2}, {Feature::Gap, 2 + 2 * d},
            {Feature::Drop, 1 + d},         {Feature::Turn, 2},   {Feature::Hills, 1}};
  if (set == LevelLoader::kOffroad)
    return {{Feature::Hills, 3},      {Feature::Rollers, 3},   {Feature::Turn, 2},
            {Feature::Bridge, 2 + d}, {Feature::Stairs, 1.5f}, {Feature::Drop, 1 + d},
            {Feature::Gap, 0.5f + d}};
  return {{Feature::Hills, 2},       {Feature::Rollers, 2}, {Feature::Turn, 2},
          {Feature::Bridge, 1 + d},  {Feature::Stairs, 1},  {Feature::Kicker, 2},
          {Feature::Gap, 1 + 2 * d}, {Feature::Drop, 1 + d}};
}

Feature Pick(Rng& rng, const std::vector<Weighted>& menu) {
  float total = 0;
  for (const Weighted& w : menu)
    total += w.weight;
  float at = static_cast<float>(rng.Next() % 100000) / 100000.0f * total;
  for (const Weighted& w : menu) {
    if (at < w.weight) return w.feature;
    at -= w.weight;
  }
  return menu.back().feature;
}

TrackPiece Piece(Type type) {
  TrackPiece p;
  p.type = type;
  return p;
}

// The level's flip-ramp speed gate, with room to spare: off-road asks for
// 30 km/h, every other mode for 45.
float FlipSpeed(const std::string& set) {
  return set == LevelLoader::kOffroad ? 36 : 50;
}

// The road's width: room for a newcomer's wobbles on the first levels of a
// set, narrowing as the set gets harder.
float RoadWidth(float d) {
  return 7.5f - 2.5f * d;
}

struct Builder {
  const std::string& set;
  float d;
  Rng& rng;
  LevelRecord& level;
  float yaw = 0;  // the track's heading so far, kept within a quarter turn each way

  float Road() const { return Rng::Tenth(RoadWidth(d)); }

  int Add(const TrackPiece& p) {
    level.pieces.push_back(p);
    return static_cast<int>(level.pieces.size()) - 1;
  }
  void Trigger(const std::string& kind, int piece, float along, engine::Vector3 size) {
    TrackPlacement t;
    t.kind = kind;
    t.piece = piece;
    t.along = along;
    t.size = size;
    level.triggers.push_back(t);
  }

  void Lay(Feature f) {
    switch (f) {
      case Feature::Hills: {
        TrackPiece up = Piece(Type::Slope);
        up.width = Road();
        up.length = rng.Range(16, 24);
        up.rise = rng.Range(1, 1.5f + 2.5f * d);
        int climb = Add(up);
        TrackPiece top = Piece(Type::Straight);
        top.width = Road();
        top.length = rng.Range(6, 10);
        int crest = Add(top);
        // The chase camera lifts for the climb, so the crest stays in view.
        Trigger("SlopeEnter", climb, 1, {up.width + 2, 3, 1});
        Trigger("SlopeExit", crest, 1, {top.width + 2, 3, 1});
        TrackPiece down = up;
        down.length = rng.Range(18, 26);
        down.rise = -up.rise;
        Add(down);
        break;
      }
      case Feature::Rollers: {
        TrackPiece p = Piece(Type::Rollers);
        p.count = rng.Int(3, 6);
        p.length = Rng::Tenth(static_cast<float>(p.count) * rng.Range(6, 8));
        p.height = rng.Range(0.3f, 0.35f + 0.3f * d);
        p.width = Rng::Tenth(Road() + rng.Range(-0.3f, 0.5f));
        Add(p);
        break;
      }
      case Feature::Turn: {
        TrackPiece p = Piece(Type::Turn);
        float size = rng.Chance(0.5f) ? 90 : 60;
        float sign = rng.Chance(0.5f) ? 1 : -1;
        if (std::fabs(yaw + sign * size) > 90) sign = -sign;
        p.angle = sign * size;
        yaw += p.angle;
        p.radius = rng.Range(28 - 8 * d, 32 - 8 * d);
        p.bank = rng.Range(8, 14);
        p.width = Rng::Tenth(Road() + 1);
        Add(p);
        break;
      }
      case Feature::Bridge: {
        TrackPiece p = Piece(Type::Bridge);
        p.length = rng.Range(14 + 10 * d, 18 + 14 * d);
        // Narrow on purpose, though the first ones leave room to wobble.
        p.width = Rng::Tenth(std::max(1.8f, 4.2f - 2.4f * d + rng.Range(-0.2f, 0.2f)));
        Add(p);
        break;
      }
      case Feature::Stairs: {
        TrackPiece p = Piece(Type::Stairs);
        p.count = rng.Int(3, 4 + static_cast<int>(3 * d));
        p.length = static_cast<float>(p.count) * 2;
        p.rise = rng.Range(0.12f, 0.14f + 0.06f * d);
        p.width = Road();
        Add(p);
        break;
      }
      case Feature::Kicker: {
        TrackPiece p = Piece(Type::Kicker);
        p.length = rng.Range(4, 5);
        p.height = rng.Range(0.6f, 0.7f + 0.5f * d);
        p.table = rng.Range(3, 5);
        p.landing = Rng::Tenth(6 + 3 * p.height);
        p.width = Road();
        Add(p);
        break;
      }
      case Feature::FlipRamp: {
        TrackPiece p = Piece(Type::Kicker);
        p.length = rng.Range(5, 6);
        p.height = rng.Range(1.0f, 1.1f + 0.3f * d);
        p.table = rng.Range(4, 5);
        p.landing = Rng::Tenth(7 + 2 * p.height);
        p.width = std::max(6.0f, Road());
        p.speed = FlipSpeed(set);
        int at = Add(p);
        // The gate reads the speed at the foot of the ramp, before the climb
        // slows the bicycle.
        Trigger("BackFlip", at, -0.5f, {5, 3, 1});
        break;
      }
      case Feature::Gap: {
        TrackPiece p = Piece(Type::Gap);
        p.height = rng.Range(0.8f, 0.9f + 0.3f * d);
        p.length = rng.Range(1.5f + 1.5f * d, 2 + 2 * d);
        p.speed = Rng::Tenth(34 + 6 * d);
        p.width = Road();
        Add(p);
        break;
      }
      case Feature::Drop: {
        TrackPiece p = Piece(Type::Drop);
        p.length = 1;
        p.height = rng.Range(0.6f, 0.7f + 0.8f * d);
        p.width = Road();
        Add(p);
        break;
      }
    }
  }

  // Every run-up goes downhill, below the respawn point, so a restart has
  // the whole slope to get going again. A flip ramp asks more than a rider
  // holds on the flat (40-45 km/h): a steep one. A gap's speed is within the
  // legs' reach but far from a corner's: a gentle one, on which a rider who
  // stops pedalling gains little, so a newcomer is not carried past the
  // landing. Off-road flip ramps ask no more than a gap.
  bool Steep(Feature next) const {
    return next == Feature::FlipRamp && set != LevelLoader::kOffroad;
  }
  void RunUp(Feature next, float length, float width) {
    TrackPiece p = Piece(Type::Slope);
    p.length = length;
    p.rise = Rng::Tenth(-length * (Steep(next) ? 0.075f : 0.065f));
    p.width = width;
    p.speed = next == Feature::FlipRamp ? FlipSpeed(set) : 38;
    Add(p);
  }

  // The straight after a feature: it carries the respawn point, and a
  // flip ramp or a gap next needs the run-up to reach its speed.
  void RunOut(Feature next, bool last) {
    TrackPiece p = Piece(Type::Straight);
    bool fast = !last && (next == Feature::FlipRamp || next == Feature::Gap);
    p.length = last ? 32 : rng.Range(12, 20);
    float runUp = 0;
    if (fast) runUp = Steep(next) ? rng.Range(70, 80) : rng.Range(55, 65);
    p.width = Rng::Tenth(Road() + rng.Range(-0.3f, 0.3f));
    int at = Add(p);
    if (fast) RunUp(next, runUp, p.width);
    // Off-road tracks have their own checkpoint, finish line and coins.
    bool offroad = set == LevelLoader::kOffroad;
    Trigger(offroad ? "CheckPoint" : "ResetPoint", at, 2, {p.width + 1, 3, 1});
    if (last) {
      Trigger(offroad ? "FinishLine" : "Finish", at, 20, {p.width + 2, 4, 1});
      return;
    }
    if (offroad && rng.Chance(0.5f))
      Trigger("Coins", at, Rng::Tenth(p.length * 0.4f), {2, 2.5f, 2});
    if (rng.Chance(0.45f)) {
      static const char* kinds[] = {"box", "crate", "bowling_pin", "football"};
      TrackPlacement prop;
      prop.kind = kinds[rng.Int(0, 3)];
      prop.piece = at;
      prop.along = Rng::Tenth(p.length * 0.6f);
      prop.side = Rng::Tenth((p.width * 0.5f - 0.6f) * (rng.Chance(0.5f) ? 1 : -1));
      level.props.push_back(prop);
    }
  }
};

const char* kFirst[] = {"Copper", "Windy",  "Granite", "Sunny", "Misty", "Red", "Hidden",
                        "Broken", "Silver", "Long",    "Quiet", "Wild",  "Old", "Rocky"};
const char* kSecond[] = {"Ridge", "Lane",  "Hollow", "Crossing", "Bend",  "Gully", "Meadow",
                         "Pass",  "Docks", "Mill",   "Quarry",   "Creek", "Yard",  "Heights",
                         "Loop",  "Run",   "Steps",  "Flats",    "Drop"};

std::string NameOf(const std::string& set, int number) {
  // Each set walks the pairs from its own place, a step at a time that is
  // prime to the count of pairs: no name repeats within a set.
  const int a = static_cast<int>(std::size(kFirst)), b = static_cast<int>(std::size(kSecond));
  int offset = set == LevelLoader::kGtStunt ? 101 : (set == LevelLoader::kOffroad ? 59 : 0);
  int k = (offset + number * 37) % (a * b);
  std::string prefix = set == LevelLoader::kGtStunt ? "GT " : "";
  return prefix + kFirst[k % a] + " " + kSecond[k / a];
}

float RideSeconds(const LevelRecord& level) {
  float seconds = 0;
  for (const TrackPiece& p : level.pieces)
    seconds += PieceLength(p) / (PieceSpeed(p) / 3.6f);
  return seconds;
}

int RoundUp(float value, int step) {
  return static_cast<int>(std::ceil(value / static_cast<float>(step))) * step;
}

Json PieceJson(const TrackPiece& p) {
  static const char* names[] = {"straight", "slope",  "kicker", "gap", "rollers",
                                "turn",     "bridge", "stairs", "drop"};
  Json j;
  j["type"] = names[static_cast<int>(p.type)];
  auto put = [&](const char* key, float v) { j[key] = static_cast<double>(Rng::Tenth(v)); };
  switch (p.type) {
    case Type::Straight:
    case Type::Bridge:
      put("length", p.length);
      put("width", p.width);
      break;
    case Type::Slope:
      put("length", p.length);
      put("rise", p.rise);
      put("width", p.width);
      break;
    case Type::Kicker:
      put("length", p.length);
      put("height", p.height);
      put("table", p.table);
      put("landing", p.landing);
      put("width", p.width);
      break;
    case Type::Gap:
    case Type::Drop:
      put("length", p.length);
      put("height", p.height);
      put("width", p.width);
      break;
    case Type::Rollers:
      put("length", p.length);
      j["count"] = p.count;
      put("height", p.height);
      put("width", p.width);
      break;
    case Type::Turn:
      put("radius", p.radius);
      put("angle", p.angle);
      put("bank", p.bank);
      put("width", p.width);
      break;
    case Type::Stairs:
      put("length", p.length);
      j["count"] = p.count;
      put("rise", p.rise);
      put("width", p.width);
      break;
  }
  if (p.speed > 0) put("speed", p.speed);
  return j;
}

Json PlacementJson(const TrackPlacement& t, bool trigger) {
  Json j;
  j["kind"] = t.kind;
  j["piece"] = t.piece;
  j["along"] = static_cast<double>(Rng::Tenth(t.along));
  if (t.side != 0) j["side"] = static_cast<double>(Rng::Tenth(t.side));
  if (trigger)
    j["size"] = {static_cast<double>(Rng::Tenth(t.size.x)),
                 static_cast<double>(Rng::Tenth(t.size.y)),
                 static_cast<double>(Rng::Tenth(t.size.z))};
  return j;
}

Json LevelJson(const LevelRecord& l) {
  const Gameplay_Level_Props& v = l.values;
  Json j;
  j["name"] = l.name;
  j["winReward"] = v.winReward;
  j["loseReward"] = v.loseReward;
  j["timeInSeconds"] = v.timeInSeconds;
  j["timeReward"] = v.timeReward;
  if (v.isTimeBased) j["isTimeBased"] = true;
  if (v.failOnTimeUp) j["failOnTimeUp"] = true;
  if (v.showInstruction) {
    j["showInstruction"] = true;
    j["levelInstruction"] = v.levelInstruction;
  }
  if (v.isRain) j["isRain"] = true;
  if (v.isWind) j["isWind"] = true;
  if (v.isThunderStorm) j["isThunderStorm"] = true;
  j["pieces"] = Json::array();
  for (const TrackPiece& p : l.pieces)
    j["pieces"].push_back(PieceJson(p));
  j["triggers"] = Json::array();
  for (const TrackPlacement& t : l.triggers)
    j["triggers"].push_back(PlacementJson(t, true));
  j["props"] = Json::array();
  for (const TrackPlacement& t : l.props)
    j["props"].push_back(PlacementJson(t, false));
  return j;
}

}  // namespace

const std::vector<LevelGenerator::Plan>& LevelGenerator::Plans() {
  static const std::vector<Plan> plans = {{LevelLoader::kNormal, 70, 7001},
                                          {LevelLoader::kGtStunt, 30, 3002},
                                          {LevelLoader::kOffroad, 30, 3003},
                                          {LevelLoader::kEvents, 6, 6004}};
  return plans;
}

float LevelGenerator::Difficulty(int number, int total) {
  if (total < 2) return 0;
  float u = std::clamp(static_cast<float>(number) / static_cast<float>(total - 1), 0.0f, 1.0f);
  return std::pow(u, 1.3f);
}

LevelRecord LevelGenerator::Generate(const Plan& plan, int number) {
  const std::string set = plan.set;
  const bool event = set == LevelLoader::kEvents;
  const EventTwist& twist = TwistOf(number);
  // The events are for riders who have seen the career: all near its top.
  float d = event ? 0.9f + 0.1f * Difficulty(number, plan.total) : Difficulty(number, plan.total);
  Rng rng(static_cast<uint64_t>(plan.seed) * 1000 + static_cast<uint64_t>(number));
  LevelRecord level;
  level.name = event ? twist.name : NameOf(set, number);
  Builder b{set, d, rng, level};

  // More features as the set goes on, each a different one from the last.
  int count = 4 + static_cast<int>(std::round(8 * d)) + rng.Int(0, 1);
  // An event with flip ramps draws from the GT-stunt arena's features.
  const char* kinds = !event            ? plan.set
                      : twist.flipRamps ? LevelLoader::kGtStunt
                                        : LevelLoader::kNormal;
  std::vector<Weighted> menu = Menu(kinds, d);
  std::vector<Feature> features;
  for (int i = 0; i < count; ++i) {
    Feature f = Pick(rng, menu);
    if (!features.empty() && f == features.back()) f = Pick(rng, menu);
    features.push_back(f);
  }
  // The start: room to get going, and the run-up for what comes first.
  TrackPiece start = Piece(Type::Straight);
  bool fast = features.front() == Feature::FlipRamp || features.front() == Feature::Gap;
  start.length = 30;
  start.width = b.Road();
  b.Add(start);
  if (fast) b.RunUp(features.front(), b.Steep(features.front()) ? 75 : 60, start.width);
  for (size_t i = 0; i < features.size(); ++i) {
    b.Lay(features[i]);
    bool last = i + 1 == features.size();
    b.RunOut(last ? Feature::Hills : features[i + 1], last);
  }

  // The time is the autopilot's ride, reckoned from its speed on each piece
  // (its finishing times stay within 15% of that reckoning), plus a margin:
  // a fifth on top and 35 s for a respawn and a slip on the first level,
  // falling to 25 s on the last: legs that push by their power take a while
  // to get going again from a flag.
  Gameplay_Level_Props& v = level.values;
  float ride = RideSeconds(level);
  v.timeInSeconds = RoundUp(ride * 1.2f + 35 - 10 * d, 5);
  v.winReward = RoundUp(600 + 1900 * d, 50);
  v.loseReward = v.winReward / 10;
  v.timeReward = RoundUp(200 + 300 * d, 50);
  // Some career levels race the clock, though none of the first as many as
  // there are GT-stunt levels: a GT-stunt ride reads its clock and its
  // instruction from the career level of its own number.
  int stuntLevels = 0;
  for (const Plan& p : Plans())
    if (std::string(p.set) == LevelLoader::kGtStunt) stuntLevels = p.total;
  if (set == LevelLoader::kNormal && number >= stuntLevels && number % 4 == 1) {
    v.isTimeBased = true;
    v.failOnTimeUp = true;
    v.showInstruction = true;
    v.levelInstruction =
        "Beat the clock: reach the finish within " + std::to_string(v.timeInSeconds) + " seconds.";
  }
  if (event) {
    v.isTimeBased = v.failOnTimeUp = twist.clock;
    v.isRain = twist.rain;
    v.isWind = twist.wind;
    v.isThunderStorm = twist.thunder;
    v.showInstruction = true;
    std::string text = twist.instruction;
    if (size_t at = text.find("%d"); at != std::string::npos)
      text.replace(at, 2, std::to_string(v.timeInSeconds));
    v.levelInstruction = text;
  } else if (set != LevelLoader::kGtStunt) {
    v.isRain = number % 7 == 3;
    v.isWind = number % 5 == 2;
  } else {
    // The arena's grandstand by the start, on alternate sides; placed after
    // the draws, so the track itself is as the seed makes it.
    TrackPlacement stand;
    stand.kind = "gt_stand";
    stand.piece = 0;
    stand.along = 22;
    stand.side = number % 2 ? 14.0f : -14.0f;
    level.props.push_back(stand);
  }
  return level;
}

std::vector<LevelRecord> LevelGenerator::GenerateSet(const Plan& plan, int first) {
  std::vector<LevelRecord> out;
  for (int i = std::max(0, first); i < plan.total; ++i)
    out.push_back(Generate(plan, i));
  return out;
}

std::string LevelGenerator::ToJson(const std::vector<LevelRecord>& levels) {
  Json doc;
  doc["generated"] =
      "Written by spokes --generate-levels from the seed and the difficulty curve; edit the "
      "generator, not this file.";
  doc["levels"] = Json::array();
  for (const LevelRecord& l : levels)
    doc["levels"].push_back(LevelJson(l));
  return doc.dump(2) + "\n";
}

bool LevelGenerator::WriteAll(const std::string& dir, std::string& error,
                              std::vector<std::string>* written) {
  for (const Plan& plan : Plans()) {
    // A hand-made level that does not load still holds its place.
    std::vector<LevelRecord> handMade;
    std::vector<std::string> skipped;
    std::string path = dir + "/" + plan.set + ".json";
    if (!LevelLoader::Load(path, handMade, error, &skipped)) return false;
    int first = static_cast<int>(handMade.size());
    std::string out = dir + "/" + GeneratedName(plan.set) + ".json";
    std::string text = ToJson(GenerateSet(plan, first));
    if (!engine::JsonFile::WriteTextAtomic(out, text, error)) return false;
    if (written) written->push_back(out);
  }
  return true;
}

}  // namespace content

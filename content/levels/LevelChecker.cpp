/*
 * Checks level records against the limits of what can be ridden and gathers every problem as text
 * instead of stopping at the first. For one level, the record's values, the pieces and then the
 * placements each append to the same list, and the level's name is put in front at the end. The
 * full run loads each set's hand-made and generated files, checks the levels that loaded, and
 * compares the set's size with the generator's plan.
 */
#include "content/levels/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "content/levels/LevelGenerator.h"
#include "content/levels/LevelLoader.h"
#include "content/levels/TrackMeasure.h"
#include "content/levels/TrackTriggers.h"

namespace content {

namespace {

using Type = TrackPiece::Type;

// Shortest plain form for messages: 8 prints as "8" and 0.35 as "0.35", where std::to_string would
// pad both to six decimals.
std::string Num(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// Where a piece leaves the rider in the air, it must land on more track.
bool Airborne(const TrackPiece& p) {
  return p.type == Type::Gap || p.type == Type::Drop || p.type == Type::Kicker;
}

// Judges each piece by its own numbers, with extra rules for the first and the last one.
void CheckPieces(const LevelRecord& level, std::vector<std::string>& out) {
  const std::vector<TrackPiece>& pieces = level.pieces;
  if (pieces.empty()) {
    out.push_back("no track");
    // The checks below read the first and last piece, which an empty track does not have.
    return;
  }
  const TrackPiece& first = pieces.front();
  // The spawn stands a few metres onto the first piece, facing along it.
  if ((first.type != Type::Straight && first.type != Type::Slope) || first.length < 8)
    out.push_back("piece 0: the spawn needs a straight or a slope of at least 8 m to face");
  for (size_t i = 0; i < pieces.size(); ++i) {
    const TrackPiece& p = pieces[i];
    std::string at = "piece " + std::to_string(i) + ": ";
    if (PieceLength(p) < 0.5f) out.push_back(at + "shorter than half a metre");
    if (p.width < 0.8f)
      out.push_back(at + "narrower than a bicycle can ride (" + Num(p.width) + " m)");
    switch (p.type) {
      case Type::Turn:
        if (p.radius < p.width) out.push_back(at + "a turn tighter than its own width");
        break;
      case Type::Slope:
        // The absolute value holds climbs and descents to the same limit: a 20 m slope may rise or
        // fall 7 m.
        if (std::fabs(p.rise) > 0.35f * p.length)
          out.push_back(at + "a slope steeper than a bicycle climbs (" + Num(p.rise) + " m over " +
                        Num(p.length) + " m)");
        break;
      case Type::Gap:
        if (p.length > 8) out.push_back(at + "a gap wider than 8 m cannot be jumped");
        break;
      case Type::Drop:
        if (p.height > 4) out.push_back(at + "a drop deeper than 4 m");
        break;
      case Type::Stairs:
        // For stairs the rise is that of a single step, while for a slope it is the whole climb.
        if (p.rise > 0.3f) out.push_back(at + "steps higher than 0.3 m");
        break;
      default:
        break;
    }
  }
  if (Airborne(pieces.back()))
    out.push_back("piece " + std::to_string(pieces.size() - 1) +
                  ": the track ends in the air, with nothing to land on");
}

// Metres along the track from its start to `along` on `piece`.
float Distance(const std::vector<float>& starts, int piece, float along) {
  // The piece index must already be known to exist. With pieces of 30 and 20 m the starts are 0,
  // 30 and 50, so 5 m along piece 1 is 35 m.
  return starts[static_cast<size_t>(piece)] + along;
}

// Works in metres from the start of the track. The triggers are read first to collect respawn
// points and finishes, which the last loop then holds against the hard pieces.
void CheckPlacements(const LevelRecord& level, std::vector<std::string>& out) {
  const std::vector<TrackPiece>& pieces = level.pieces;
  std::vector<float> starts{0};
  for (const TrackPiece& p : pieces)
    starts.push_back(starts.back() + PieceLength(p));

  // Returns false only when the piece does not exist. A position off the piece's ends is reported
  // but still returns true, since a distance can be worked out for it.
  auto onTrack = [&](const TrackPlacement& t, const std::string& at) {
    if (t.piece < 0 || t.piece >= static_cast<int>(pieces.size())) {
      out.push_back(at + "on piece " + std::to_string(t.piece) + ", which the level lacks");
      return false;
    }
    float length = PieceLength(pieces[static_cast<size_t>(t.piece)]);
    // A metre of slack at both ends lets a trigger stand just before its piece, as the generator's
    // BackFlip gate does at -0.5 m.
    if (t.along < -1 || t.along > length + 1)
      out.push_back(at + Num(t.along) + " m along a piece of " + Num(length) + " m");
    return true;
  };

  // The spawn is the first respawn point.
  std::vector<float> respawns{3};
  std::vector<float> finishes;
  for (size_t i = 0; i < level.triggers.size(); ++i) {
    const TrackPlacement& t = level.triggers[i];
    std::string at = "trigger " + std::to_string(i) + " (" + t.kind + "): ";
    if (!IsTriggerKind(t.kind)) {
      out.push_back(at + "no trigger of the game has this tag");
      continue;
    }
    // Guards the indexing below: a trigger on a missing piece has no distance and counts neither
    // as respawn nor as finish.
    if (!onTrack(t, at)) continue;
    const TrackPiece& p = pieces[static_cast<size_t>(t.piece)];
    float d = Distance(starts, t.piece, t.along);
    // Off-road tracks use CheckPoint and FinishLine where the other sets use ResetPoint and
    // Finish; both pairs count alike here.
    if (t.kind == "ResetPoint" || t.kind == "CheckPoint") {
      if (p.type == Type::Gap || p.type == Type::Drop)
        out.push_back(at + "a respawn point over a gap or a drop");
      // A respawn point over a gap or drop is reported but still counted, so one mistake does not
      // also raise the distance problem below.
      respawns.push_back(d);
    } else if (t.kind == "Finish" || t.kind == "FinishLine") {
      if (t.size.x < p.width) out.push_back(at + "narrower than the track: it can be ridden round");
      finishes.push_back(d);
    }
  }
  for (size_t i = 0; i < level.props.size(); ++i) {
    const TrackPlacement& t = level.props[i];
    std::string at = "prop " + std::to_string(i) + " (" + t.kind + "): ";
    if (!IsPropKind(t.kind))
      out.push_back(at + "no prop of the game has this type");
    else
      onTrack(t, at);
  }

  if (finishes.empty()) {
    out.push_back("no finish: the level cannot be completed");
    // Without a finish there is no minimum to take below.
    return;
  }
  // The nearest finish ends the ride, so hard pieces starting beyond it need no respawn point.
  float finish = *std::min_element(finishes.begin(), finishes.end());
  // Triggers may be listed in any order; the search below keeps the last match, which is the
  // nearest only when they are sorted.
  std::sort(respawns.begin(), respawns.end());
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!IsHardPiece(pieces[i]) || starts[i] > finish) continue;
    // With respawn points at 3 and 32 m, a hard piece starting at 170 m is 138 m from the nearest
    // and is reported; one at 160 m is 128 m away and passes. Where none lies before the piece,
    // the track's start is used.
    float before = 0;
    for (float r : respawns)
      if (r <= starts[i]) before = r;
    if (starts[i] - before > LevelChecker::kRespawnReach)
      out.push_back("piece " + std::to_string(i) + ": the last respawn point is " +
                    Num(std::round(starts[i] - before)) + " m back, more than " +
                    Num(LevelChecker::kRespawnReach) + " m");
  }
}

void CheckValues(const LevelRecord& level, std::vector<std::string>& out) {
  const Gameplay_Level_Props& v = level.values;
  if (level.name.empty()) out.push_back("no name");
  if (v.winReward <= 0) out.push_back("winReward: a completed level pays nothing");
  if (v.loseReward > v.winReward) out.push_back("loseReward: failing pays more than winning");
  if (v.timeInSeconds < 10 || v.timeInSeconds > 3600)
    out.push_back("timeInSeconds: " + std::to_string(v.timeInSeconds) + " is not from 10 to 3600");
  if (v.failOnTimeUp && !v.isTimeBased)
    out.push_back("failOnTimeUp: set on a level without a countdown");
  if (v.showInstruction && v.levelInstruction.empty())
    out.push_back("showInstruction: set with no instruction to show");
  // Finiteness is tested separately because NaN compares false with everything and would slip past
  // the range test.
  if (!std::isfinite(level.startYaw) || std::fabs(level.startYaw) > 360)
    out.push_back("startYaw: not a heading");
}

}  // namespace

std::vector<std::string> LevelChecker::Check(const LevelRecord& level, const std::string& where) {
  std::vector<std::string> problems;
  CheckValues(level, problems);
  CheckPieces(level, problems);
  // A level without pieces is already reported as having no track; checking its placements would
  // only add a missing-piece problem for each.
  if (!level.pieces.empty()) CheckPlacements(level, problems);
  for (std::string& p : problems)
    p = where + ": " + p;
  return problems;
}

// Returns the number of problems, so zero means that nothing was reported.
int LevelChecker::CheckAll(std::ostream& out) {
  int problems = 0, levels = 0;
  // Printing and counting go together, so the total in the summary matches the lines above it.
  auto report = [&](const std::string& line) {
    out << line << '\n';
    ++problems;
  };
  for (const LevelGenerator::Plan& plan : LevelGenerator::Plans()) {
    // Shared by both files of a set, so a generated level may not repeat a hand-made one's name.
    // Different sets may use the same name.
    std::set<std::string> names;
    int count = 0;
    for (const std::string& file :
         {std::string(plan.set), LevelGenerator::GeneratedName(plan.set)}) {
      std::string path = LevelLoader::PathOf(file);
      // Only the generated file may be absent. A missing hand-made file goes on to the loader.
      if (file != plan.set && !std::filesystem::exists(path)) continue;
      std::vector<LevelRecord> set;
      std::vector<std::string> skipped;
      std::string error;
      if (!LevelLoader::Load(path, set, error, &skipped)) {
        report(error);
        continue;
      }
      for (const std::string& why : skipped)
        report(why);
      // Unavailable levels count too, since they keep their place in the set.
      count += static_cast<int>(set.size());
      for (size_t i = 0; i < set.size(); ++i) {
        if (!set[i].unavailable.empty()) continue;  // reported above
        ++levels;
        std::string where = file + ".json: \"" + set[i].name + "\"";
        if (!names.insert(set[i].name).second) report(where + ": a second level of this name");
        for (const std::string& p : Check(set[i], where))
          report(p);
      }
    }
    // The generator fills a set from the hand-made count up to the total: 12 hand-made and 58
    // generated make 70. A thirteenth hand-made level added without generating again gives 71 and
    // is reported here.
    if (count != plan.total)
      report(std::string(plan.set) + ": " + std::to_string(count) + " levels, the game expects " +
             std::to_string(plan.total));
  }
  out << "Checked " << levels << " levels: "
      << (problems == 0 ? std::string("no problems") : std::to_string(problems) + " problems")
      << '\n';
  return problems;
}

}  // namespace content

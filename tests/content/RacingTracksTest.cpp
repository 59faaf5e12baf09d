// The racing tracks as data: eight closed loops over the four environments,
// each card's length true to the road it builds, and a bad file named down
// to its field.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "content/racing/RacingTrackBuilder.h"
#include "content/racing/RacingTrackCatalog.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

using content::RacingTrack;
using content::RacingTrackCatalog;

namespace {

class RacingTracks : public spokes::test::EngineTest {};

TEST_F(RacingTracks, EightLoopsOverTheFourEnvironmentsWithTrueLengths) {
  const auto& tracks = RacingTrackCatalog::All();
  ASSERT_GE(tracks.size(), 8u);
  std::set<EnvironmentEnum> environments;
  std::set<RaceType> types;
  for (size_t i = 0; i < tracks.size(); ++i) {
    const RacingTrack& t = tracks[i];
    environments.insert(t.environment);
    types.insert(t.type);
    content::BuiltRacingTrack built = content::BuildRacingTrack(t, static_cast<int>(i));
    EXPECT_NEAR(built.line.length(), t.length, t.length * 0.05f) << t.name;
    ASSERT_EQ(built.checkpoints.size(), static_cast<size_t>(t.checkpoints) + 1) << t.name;
    EXPECT_EQ(built.checkpoints.front(), 0);
    for (size_t k = 1; k < built.checkpoints.size(); ++k)
      EXPECT_GT(built.checkpoints[k], built.checkpoints[k - 1]) << t.name;
    // Room on the grid: eight riders, four rows, behind the lap line on road.
    EXPECT_LT(built.line.TurnOver(-30, 30), 45) << t.name << ": the grid sits on a bend";
    EXPECT_GE(t.opponents, 0);
    EXPECT_LE(t.opponents, 7);
  }
  EXPECT_EQ(environments.size(), 4u);
  EXPECT_EQ(types.size(), 7u) << "every race type has a track";
}

// The road follows the line: a knot in it is a loop of road a metre across
// at a corner, which every rider slows to walking pace for.
TEST_F(RacingTracks, TheLineThroughTheControlPointsNeverKnotsItself) {
  for (const RacingTrack& t : RacingTrackCatalog::All()) {
    RacingLine line(content::SampleClosedLoop(t.points));
    float sharpest = 0, at = 0;
    for (float s = 0; s < line.length(); s += 2) {
      const float turn = line.TurnOver(s, 10);
      if (turn > sharpest) sharpest = turn, at = s;
    }
    EXPECT_LT(sharpest, 100) << t.name << ": turns " << sharpest << " degrees within 10 m at " << at
                             << " m";
  }
}

TEST_F(RacingTracks, ABadFileNamesItsFieldAndTheRaceFallsBackToTheOval) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"{\"tracks\": []}", "racing.json: tracks: expected a list of tracks"},
      {"{\"tracks\": [{\"name\": \"A\", \"environment\": \"MOON\"}]}",
       "tracks[0] \"A\".environment: expected one of MOUNTAINS, SUNNY, DESSERT, CITY"},
      {"{\"tracks\": [{\"name\": \"A\", \"environment\": \"CITY\", \"laps\": 0}]}",
       "tracks[0] \"A\".laps: expected a whole number from 1 to 20"},
      {"{\"tracks\": [{\"name\": \"A\", \"environment\": \"CITY\", \"laps\": 2, \"type\": "
       "\"Circuit\", \"difficulty\": \"Easy\", \"opponents\": 9}]}",
       "tracks[0] \"A\".opponents: expected a whole number from 0 to 7"},
  };
  std::string path = data_->str() + "/racing.json";
  for (const Case& c : cases) {
    std::ofstream(path) << c.text;
    std::vector<RacingTrack> out;
    std::string error;
    EXPECT_FALSE(RacingTrackCatalog::Load(path, out, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  RacingTrack oval = RacingTrackCatalog::BuiltIn();
  EXPECT_FALSE(RacingLine(content::SampleClosedLoop(oval.points)).empty());
}

}  // namespace

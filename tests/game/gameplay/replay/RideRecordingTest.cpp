/*
 * Builds one synthetic ride and sends it through the recording, ghost and medal code. The ride is
 * encoded to bytes and decoded again, whole, cut or altered, then offered as a ghost under its
 * mode and level and loaded back. The medal tests turn a time and a reference time into a medal,
 * then store the best one for a level. The ghost and medal store tests keep state between calls,
 * so their steps build on one another and must stay in order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/gameplay/replay/RideGhost.h"
#include "game/gameplay/replay/RideMedals.h"
#include "game/gameplay/replay/RideRecording.h"
#include "game/gameplay/replay/RideReplay.h"
#include "game/state/GameEnums.h"
#include "tests/game/state/StateFixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// A minute of riding as the autopilot writes it: the steering changes every
// frame, the pedal now and then, a restart and two flips.
RideRecording SampleRide(int mode = 1, int level = 2, float finish = 60) {
  RideRecording ride;
  ride.header.mode = mode;
  ride.header.levelIndex = level;
  ride.header.levelName = "Rolling Hills";
  ride.header.scene = "MyGamePlay";
  ride.header.seed = 77;
  ride.header.finishTime = finish;
  ride.header.splits = {12.5f, 31.25f};
  // At 50 steps a second these 3000 steps make the 60 seconds of the default finish time.
  // header.steps is not filled in here, so the 3000 a decoded ride reports has to come from the
  // inputs.
  for (int s = 0; s < 3000; ++s) {
    RideInput in;
    // A cycle of 360 steps: steps 0 to 119 give 0.85, steps 120 to 359 give -0.25, and step 360
    // starts over.
    in.Vertical = (s / 120) % 3 == 0 ? 0.85f : -0.25f;
    // The integer division holds each steering value for three steps: steps 3, 4 and 5 all give
    // sin(0.05) * 0.7.
    in.Horizontal = std::sin(static_cast<float>(s / 3) * 0.05f) * 0.7f;
    in.restartBike = s == 1500;
    in.rearBrakeOn = s > 2000 && s < 2050;
    ride.inputs.push_back(in);
    if (s % RideRecording::kKeyframeSteps == 0) {
      RideKeyframe k;
      k.step = static_cast<uint32_t>(s);
      // The negative zero is deliberate: it gives the round trip a value whose sign an ordinary
      // float comparison cannot check.
      k.position = {0.1f * s, 1, -0.0f};
      k.rotation = Quaternion::Euler(0, static_cast<float>(s % 360), 0);
      k.velocity = {1, 0, 3};
      // Comes after the fields are set, because the hash covers their values. The angular velocity
      // keeps its default but is hashed as well.
      k.hash = RideKeyframe::HashOf(k.position, k.rotation, k.velocity, k.angularVelocity);
      ride.keyframes.push_back(k);
    }
    if (s % RideRecording::kPoseSteps == 0)
      ride.poses.push_back(
          {{0.1f * s, 1, 0}, Quaternion::Euler(0, static_cast<float>(s % 360), 0)});
  }
  // The respawn sits on step 1500, the same step at which the inputs above press restartBike.
  ride.events = {{400, 1, RidePhase::LateUpdate, RideEventKind::BackFlip},
                 {1500, 0, RidePhase::Update, RideEventKind::Respawn},
                 {2200, 2, RidePhase::Update, RideEventKind::BunnyHop}};
  return ride;
}

TEST(RideRecording, RoundTripsExactlyAndStaysUnderAKilobyteASecond) {
  RideRecording ride = SampleRide();
  std::string bytes = ride.Encode();
  std::string error;
  auto back = RideRecording::Decode(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->inputs, ride.inputs);
  EXPECT_EQ(back->events, ride.events);
  ASSERT_EQ(back->keyframes.size(), ride.keyframes.size());
  for (std::size_t i = 0; i < ride.keyframes.size(); ++i) {
    // Comparing hashes stands in for comparing position, rotation and both velocities field by
    // field.
    EXPECT_EQ(back->keyframes[i].hash, ride.keyframes[i].hash);
    // The exact bits: -0 stays -0, or a replay would hash otherwise.
    EXPECT_EQ(std::signbit(back->keyframes[i].position.z),
              std::signbit(ride.keyframes[i].position.z));
  }
  EXPECT_EQ(back->header.steps, 3000u);
  EXPECT_EQ(back->header.seed, 77u);
  EXPECT_EQ(back->header.splits, ride.header.splits);
  EXPECT_EQ(back->header.levelName, "Rolling Hills");
  EXPECT_FLOAT_EQ(back->header.finishTime, 60);
  // 61440 bytes over 3000 steps leaves about 20 bytes a step, with keyframes, poses, events and
  // header included in that.
  EXPECT_LT(bytes.size(), 60u * 1024u) << bytes.size() << " bytes for a minute";
}

TEST(RideRecording, GhostPoseIsInterpolatedAndHeldAtTheEnd) {
  RideRecording ride = SampleRide();
  RidePose p;
  // Poses are 5 steps, or 0.1 s, apart and x grows by 0.1 a step. The first two therefore lie at 0
  // and 0.5, and 0.05 s falls on 0.25.
  ASSERT_TRUE(ride.PoseAt(0.05f, p));  // half way between the first two poses
  EXPECT_NEAR(p.position.x, 0.25f, 1e-4f);
  // Far beyond the minute recorded: the last pose, from step 2995 with x at 299.5, is held rather
  // than extrapolated.
  ASSERT_TRUE(ride.PoseAt(1000, p));
  EXPECT_NEAR(p.position.x, ride.poses.back().position.x, 1e-4f);
  // With no poses there is nothing to hold, so the call reports false.
  EXPECT_FALSE(RideRecording().PoseAt(1, p));
}

// Every cut and every flipped byte of a recording is refused with a
// message or, where it hits the plain header's text, read as another
// header; nothing crashes and no half ride comes back.
TEST(RideRecording, DamagedFilesAreRefusedNeverHalfRead) {
  std::string bytes = SampleRide().Encode();
  std::string error;
  // Samples every seventh length, starting with no bytes at all. The length stays below the full
  // size, so each piece really lacks its end.
  for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
    // Emptied each round, or a message left from the previous cut would satisfy the check below.
    error.clear();
    EXPECT_FALSE(RideRecording::Decode(std::string_view(bytes).substr(0, cut), error)) << cut;
    EXPECT_FALSE(error.empty());
  }
  int refused = 0;
  for (std::size_t at = 0; at < bytes.size(); at += 13) {
    std::string bad = bytes;
    // XOR with a nonzero value changes the byte whatever it held, so no round tests an undamaged
    // copy.
    bad[at] = static_cast<char>(bad[at] ^ 0x5a);
    // A changed byte may still decode, but then the number of inputs must agree with the step
    // count in the header.
    auto ride = RideRecording::Decode(bad, error);
    if (!ride)
      ++refused;
    else
      EXPECT_EQ(ride->inputs.size(), ride->header.steps);
  }
  // Without this the loop would also pass if Decode accepted every altered copy.
  EXPECT_GT(refused, 0);
}

TEST(RideRecording, RefusalsSayWhy) {
  std::string good = SampleRide().Encode();
  std::string newer = good;
  // The magic, SPOKESRIDE and a newline, is 11 bytes long, so index 11 is the first byte after it.
  newer[11] = 9;  // the format number, right after the magic
  struct Case {
    std::string bytes;
    std::string says;
  } cases[] = {
      {"", "not a ride recording"},
      {"{\"Coins\": 5}", "not a ride recording"},
      {newer, "recording format 9"},
      {good.substr(0, good.size() - 1), "cut short or damaged"},
      {good.substr(0, good.size() - 1) + static_cast<char>(good.back() ^ 1), "checksum"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RideRecording::Decode(c.bytes, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(RideGhost, SplitsReadAsAClockShowsThem) {
  EXPECT_EQ(RideGhost::SplitText(0.42f), "+0.42");
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // 1 of 1.10 would become part of the last escape.
  EXPECT_EQ(RideGhost::SplitText(-1.1f),
            "\xE2\x88\x92"
            "1.10");
  // The sign follows the rounded text: -0.001 rounds to 0.00 and is shown with a plus.
  EXPECT_EQ(RideGhost::SplitText(-0.001f), "+0.00");
}

class GhostFiles : public state_test::StateTest {};

TEST_F(GhostFiles, BestRunIsKeptUntilBeatenAndAnOldPhysicsGhostIsIgnoredOnce) {
  const int tt = static_cast<int>(GameMode::TIME_TRIAL);
  EXPECT_FALSE(RideReplay::LoadGhost(tt, 2));
  EXPECT_TRUE(RideReplay::OfferGhost(SampleRide(tt, 2, 40)));
  EXPECT_FALSE(RideReplay::OfferGhost(SampleRide(tt, 2, 41)));  // slower: the old ghost stays
  EXPECT_FALSE(RideReplay::OfferGhost(SampleRide(tt, 2, 40)));  // a tie is no win
  EXPECT_TRUE(RideReplay::OfferGhost(SampleRide(tt, 2, 39.5f)));
  auto ghost = RideReplay::LoadGhost(tt, 2);
  ASSERT_TRUE(ghost);
  EXPECT_FLOAT_EQ(ghost->header.finishTime, 39.5f);
  // Free rides and unfinished rides make no ghost.
  EXPECT_FALSE(RideReplay::OfferGhost(SampleRide(static_cast<int>(GameMode::FREE), 0, 10)));
  // A finish time of -1 marks the unfinished ride; taken as a number it would beat any real time.
  EXPECT_FALSE(RideReplay::OfferGhost(SampleRide(tt, 3, -1)));

  // Level 4 has had no ghost so far, so only the outdated file can cause the notice.
  RideRecording old = SampleRide(tt, 4, 30);
  old.header.physicsVersion = kRidePhysicsVersion - 1;
  std::string error;
  // Saved straight to the ghost's path, not through OfferGhost, to put a file with the older
  // physics version in place.
  ASSERT_TRUE(old.Save(RideReplay::GhostPath(tt, 4), error)) << error;
  std::string notice;
  EXPECT_FALSE(RideReplay::LoadGhost(tt, 4, &notice));
  EXPECT_FALSE(notice.empty());
  // Cleared so that the second load shows whether it writes anything itself.
  notice.clear();
  EXPECT_FALSE(RideReplay::LoadGhost(tt, 4, &notice));
  EXPECT_TRUE(notice.empty()) << "told once";
  // Any finish beats a ghost that no longer counts.
  EXPECT_TRUE(RideReplay::OfferGhost(SampleRide(tt, 4, 90)));

  // A damaged ghost is left out with a warning, and the next finish replaces it.
  std::ofstream(RideReplay::GhostPath(tt, 5), std::ios::binary) << "SPOKESRIDE\n garbage";
  // The temporary stream above closes at the end of its statement, so the bytes are in the file
  // before this load.
  EXPECT_FALSE(RideReplay::LoadGhost(tt, 5));
  EXPECT_TRUE(RideReplay::OfferGhost(SampleRide(tt, 5, 90)));
}

}  // namespace

namespace {

TEST(RideMedals, MarginsOverTheReferenceTime) {
  using RideMedals::Medal;
  // The limits are 1.05, 1.2 and 1.5 times the reference: 28 s gives 29.4, 33.6 and 42.
  RideMedals::Times t = RideMedals::For(28.0f);
  EXPECT_FLOAT_EQ(t.gold, 29.4f);
  EXPECT_FLOAT_EQ(t.silver, 33.6f);
  EXPECT_FLOAT_EQ(t.bronze, 42.0f);
  struct Case {
    float seconds;
    Medal medal;
  } cases[] = {{20, Medal::Gold},      {29.4f, Medal::Gold}, {29.41f, Medal::Silver},
               {33.6f, Medal::Silver}, {40, Medal::Bronze},  {42.01f, Medal::None}};
  // The limits are inclusive: 29.4 s still earns gold and 29.41 s drops to silver.
  for (const Case& c : cases)
    EXPECT_EQ(RideMedals::MedalFor(c.seconds, 28), c.medal) << c.seconds;
  // A level nobody measured has no medals to win.
  EXPECT_EQ(RideMedals::MedalFor(10, 0), Medal::None);
  EXPECT_EQ(RideMedals::PanelText(10, 0), "");
}

class MedalStore : public state_test::StateTest {};

TEST_F(MedalStore, TheLevelKeepsItsBestMedal) {
  using RideMedals::Medal;
  const int gt = static_cast<int>(GameMode::GT_Stunt);
  EXPECT_EQ(RideMedals::LevelMedal(gt, 0), Medal::None);
  // Award returns true only for a better medal than the one kept, so the bronze that follows
  // changes nothing.
  EXPECT_TRUE(RideMedals::Award(gt, 0, Medal::Silver));
  EXPECT_FALSE(RideMedals::Award(gt, 0, Medal::Bronze));
  EXPECT_EQ(RideMedals::LevelMedal(gt, 0), Medal::Silver);
  EXPECT_TRUE(RideMedals::Award(gt, 0, Medal::Gold));
  EXPECT_EQ(RideMedals::LevelMedal(gt, 0), Medal::Gold);
  EXPECT_EQ(RideMedals::LevelMedal(gt, 1), Medal::None);
  // An edited store shows no medal rather than a made-up one.
  engine::KeyValueStore::SetInt("medal_GT_Stunt_2", 42);
  // Index 1 had no medal before the write either, so this check means something only while the key
  // above is the one LevelMedal reads for that index. Change the key format in both places.
  EXPECT_EQ(RideMedals::LevelMedal(gt, 1), Medal::None);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <zlib.h>

#include "game/gameplay/replay/RideGhost.h"
#include "game/gameplay/replay/RideMedals.h"
#include "game/gameplay/replay/RidePlayer.h"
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
  // A finished ride ends at its finish, as the recorder stops there.
  const int steps = finish > 0 ? static_cast<int>(std::lround(finish / 0.02f)) : 3000;
  for (int s = 0; s < steps; ++s) {
    RideInput in;
    in.Vertical = (s / 120) % 3 == 0 ? 0.85f : -0.25f;
    in.Horizontal = std::sin(static_cast<float>(s / 3) * 0.05f) * 0.7f;
    in.restartBike = s == 1500;
    in.rearBrakeOn = s > 2000 && s < 2050;
    ride.inputs.push_back(in);
    if (s % RideRecording::kKeyframeSteps == 0) {
      RideKeyframe k;
      k.step = static_cast<uint32_t>(s);
      k.position = {0.1f * s, 1, -0.0f};
      k.rotation = Quaternion::Euler(0, static_cast<float>(s % 360), 0);
      k.velocity = {1, 0, 3};
      k.hash = RideKeyframe::HashOf(k.position, k.rotation, k.velocity, k.angularVelocity);
      ride.keyframes.push_back(k);
    }
    if (s % RideRecording::kPoseSteps == 0)
      ride.poses.push_back(
          {{0.1f * s, 1, 0}, Quaternion::Euler(0, static_cast<float>(s % 360), 0)});
  }
  for (RideEvent e : {RideEvent{400, 1, RidePhase::LateUpdate, RideEventKind::BackFlip},
                      RideEvent{1500, 0, RidePhase::Update, RideEventKind::Respawn},
                      RideEvent{2200, 2, RidePhase::Update, RideEventKind::BunnyHop}})
    if (e.step < static_cast<uint32_t>(steps)) ride.events.push_back(e);
  std::erase_if(ride.header.splits, [finish](float t) { return finish > 0 && t > finish; });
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

// Every cut and every flipped bit of a recording, its header included, is
// refused with a message; nothing crashes and no half ride comes back.
TEST(RideRecording, DamagedFilesAreRefusedNeverHalfRead) {
  std::string bytes = SampleRide().Encode();
  std::string error;
  for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
    error.clear();
    EXPECT_FALSE(RideRecording::Decode(std::string_view(bytes).substr(0, cut), error)) << cut;
    EXPECT_FALSE(error.empty());
  }
  const std::size_t headerEnd = bytes.find('}') + 1;
  for (std::size_t at = 0; at < bytes.size(); at += at < headerEnd ? 1 : 13) {
    for (int bit : {0, 5}) {
      std::string bad = bytes;
      bad[at] = static_cast<char>(bad[at] ^ (1 << bit));
      error.clear();
      EXPECT_FALSE(RideRecording::Decode(bad, error)) << "byte " << at << " bit " << bit;
      EXPECT_FALSE(error.empty());
    }
  }
}

// The layout around a header: magic, format, header, sizes, checksum, body.
struct Parts {
  uint32_t format = 0;
  std::string header, sizes, packed;
};

uint32_t Word(const std::string& b, std::size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return v;
}

std::string Bytes(uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>(v >> (8 * i)));
  return out;
}

Parts Split(const std::string& file) {
  Parts p;
  std::size_t at = 11;  // "SPOKESRIDE\n"
  p.format = Word(file, at);
  uint32_t headerSize = Word(file, at + 4);
  p.header = file.substr(at + 8, headerSize);
  p.sizes = file.substr(at + 8 + headerSize, 8);
  p.packed = file.substr(at + 8 + headerSize + 12);
  return p;
}

// Writes the parts back with a checksum that matches, as a format-1 file
// (body only under the checksum) or a format-2 one (everything).
std::string Seal(const Parts& p, uint32_t format) {
  std::string covered =
      Bytes(format) + Bytes(static_cast<uint32_t>(p.header.size())) + p.header + p.sizes;
  auto crc = [](uLong c, const std::string& s) {
    return crc32(c, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size()));
  };
  uint32_t sum =
      static_cast<uint32_t>(format == 1 ? crc(0, p.packed) : crc(crc(0, covered), p.packed));
  return "SPOKESRIDE\n" + covered + Bytes(sum) + p.packed;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from << " in " << text;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(RideRecording, TheHeaderIsUnderTheChecksum) {
  RideRecording ride = SampleRide(1, 2, 30.5f);
  ride.events.clear();
  Parts p = Split(ride.Encode());
  ASSERT_EQ(p.format, 2u);
  ASSERT_NE(p.header.find("\"finishTime\":30.5"), std::string::npos) << p.header;
  // A ghost that claims a faster time than it rode, and a seed, mode or
  // physics version flipped: each is refused as damaged.
  for (auto [from, to] :
       {std::pair<std::string, std::string>{"\"finishTime\":30", "\"finishTime\":10"},
        {"\"seed\":77", "\"seed\":79"},
        {"\"mode\":1", "\"mode\":0"},
        {"\"physicsVersion\":" + std::to_string(kRidePhysicsVersion),
         "\"physicsVersion\":" + std::to_string(kRidePhysicsVersion + 2)}}) {
    Parts bad = p;
    bad.header = Replace(p.header, from, to);
    std::string file = Seal(p, 2);
    file.replace(file.find(p.header), p.header.size(), bad.header);
    std::string error;
    EXPECT_FALSE(RideRecording::Decode(file, error)) << to;
    EXPECT_NE(error.find("checksum"), std::string::npos) << error;
  }
}

TEST(RideRecording, TodaysFormatOneFilesStillReadAndTheirHeaderMustAgreeWithTheRide) {
  // Without events the body is laid out as format 1 laid it out.
  RideRecording ride = SampleRide(1, 2, 30.5f);
  ride.events.clear();
  Parts p = Split(ride.Encode());
  std::string error;
  auto back = RideRecording::Decode(Seal(p, 1), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->inputs, ride.inputs);
  EXPECT_FLOAT_EQ(back->header.finishTime, 30.5f);
  // Format 1 has no checksum over its header: a finish time or a split the
  // ride does not bear out is refused all the same.
  for (auto [from, to] :
       {std::pair<std::string, std::string>{"\"finishTime\":30", "\"finishTime\":10"},
        {"\"splits\":[12.5", "\"splits\":[42.5"}}) {
    Parts bad = p;
    bad.header = Replace(p.header, from, to);
    error.clear();
    EXPECT_FALSE(RideRecording::Decode(Seal(bad, 1), error)) << to;
    EXPECT_NE(error.find("does not agree"), std::string::npos) << error;
  }
}

// Numbers out of every range a field can hold are refused before they are
// converted (a double beyond an int's range is undefined behaviour).
TEST(RideRecording, HostileHeaderNumbersAreRefusedWithAMessage) {
  RideRecording ride = SampleRide(1, 2, 30.5f);
  ride.events.clear();
  Parts p = Split(ride.Encode());
  const std::pair<std::string, std::string> cases[] = {
      {"\"mode\":1", "\"mode\":8.9e22"},
      {"\"mode\":1", "\"mode\":-3"},
      {"\"mode\":1", "\"mode\":1.5"},
      {"\"levelIndex\":2", "\"levelIndex\":18446744073709551615"},
      {"\"seed\":77", "\"seed\":4294967296"},
      {"\"seed\":77", "\"seed\":-1"},
      {"\"fixedStep\":0.0199", "\"fixedStep\":1e300,\"x\":0.0199"},
      {"\"finishTime\":30.5", "\"finishTime\":1e39"},
      {"\"finishTime\":30.5", "\"finishTime\":\"soon\""},
      {"\"splits\":[12.5", "\"splits\":[1e300"},
      {"\"steps\":", "\"steps\":-"},
  };
  for (const auto& [from, to] : cases) {
    Parts bad = p;
    bad.header = Replace(p.header, from, to);
    std::string error;
    EXPECT_FALSE(RideRecording::Decode(Seal(bad, 2), error)) << to;
    EXPECT_NE(error.find("header"), std::string::npos) << to << ": " << error;
  }
}

TEST(RideRecording, ThePlayOfAnInstructionKeepsItsExactFrame) {
  RideRecording ride = SampleRide();
  ride.events.insert(ride.events.begin(), {0, 100000, RidePhase::Update, RideEventKind::Play});
  std::string error;
  auto back = RideRecording::Decode(ride.Encode(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->events, ride.events);
}

TEST(RidePlayer, AMismatchShowsTheDigitsThatDiffer) {
  RideKeyframe want, got;
  want.step = got.step = 250;
  want.position = got.position = {12.3456789f, 1, -4};
  got.position.x = std::nextafter(want.position.x, 100.0f);
  std::string text = RidePlayer::Describe(want, got);
  EXPECT_NE(text.find("recorded position (12.3456793, 1, -4), replayed (12.3456802, 1, -4)"),
            std::string::npos)
      << text;
  // Equal positions: the part that does differ is named.
  got.position = want.position;
  got.velocity = {0, 0, 1e-7f};
  text = RidePlayer::Describe(want, got);
  EXPECT_NE(text.find("recorded velocity (0, 0, 0), replayed (0, 0, 1.00000001e-07)"),
            std::string::npos)
      << text;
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
  RideMedals::Times t = RideMedals::For(28.0f);
  EXPECT_FLOAT_EQ(t.gold, 29.4f);
  EXPECT_FLOAT_EQ(t.silver, 33.6f);
  EXPECT_FLOAT_EQ(t.bronze, 42.0f);
  struct Case {
    float seconds;
    Medal medal;
  } cases[] = {{20, Medal::Gold},      {29.4f, Medal::Gold}, {29.41f, Medal::Silver},
               {33.6f, Medal::Silver}, {40, Medal::Bronze},  {42.01f, Medal::None}};
  for (const Case& c : cases)
    EXPECT_EQ(RideMedals::MedalFor(c.seconds, 28), c.medal) << c.seconds;
  // The limits are the margins exactly, never rounded up to what a tenth shows.
  t = RideMedals::For(28.3f);
  EXPECT_NEAR(t.gold, 29.715f, 1e-4f);
  EXPECT_NEAR(t.silver, 33.96f, 1e-4f);
  EXPECT_NEAR(t.bronze, 42.45f, 1e-4f);
  EXPECT_EQ(RideMedals::MedalFor(29.70f, 28.3f), Medal::Gold);
  EXPECT_EQ(RideMedals::MedalFor(29.72f, 28.3f), Medal::Silver);
  EXPECT_EQ(RideMedals::MedalFor(42.46f, 28.3f), Medal::None);
  // The panel states each limit to the hundredth that is still inside it.
  EXPECT_NE(RideMedals::PanelText(29.72f, 28.3f).find("SILVER MEDAL  29.72 s   (gold 29.71 "),
            std::string::npos)
      << RideMedals::PanelText(29.72f, 28.3f);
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

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/desktop/DesktopSceneFixture.h"

namespace {

// The window build's sound as a player hears it, recorded through SDL's disk
// driver while a script rides career level 1: the file is read back and
// judged on its samples. On the disk driver the sound keeps step with the
// game's clock, so second s of the ride is sample s × rate of the file.
class BikeSoundTest : public ::testing::Test {
 protected:
  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;

  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test runs these under Xvfb";
  }

  // Mono samples (the left channel) of [from, to) seconds.
  std::vector<float> Span(double from, double to) const {
    size_t a = static_cast<size_t>(std::max(0.0, from) * kRate);
    size_t b = std::min(static_cast<size_t>(to * kRate), samples.size() / kChannels);
    std::vector<float> out;
    for (size_t i = a; i < b; ++i)
      out.push_back(samples[i * kChannels]);
    return out;
  }
  double Db(double from, double to) const {
    std::vector<float> s = Span(from, to);
    double sum = 0;
    for (float v : s)
      sum += static_cast<double>(v) * v;
    return 10 * std::log10(sum / std::max<size_t>(1, s.size()) + 1e-18);
  }
  // How much a steady tone at `hz` stands out of the sound around it, in dB:
  // its power against that of its neighbours a few bins away, over short
  // windows averaged so noise alone scores near 0.
  double ToneOverNoise(double from, double to, double hz) const {
    std::vector<float> s = Span(from, to);
    const size_t n = kRate / 20;  // 20 Hz bins
    auto power = [&](size_t at, double f) {
      double k = 2 * std::cos(2 * M_PI * f / kRate), s1 = 0, s2 = 0;
      for (size_t i = 0; i < n; ++i) {
        double s0 = s[at + i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
      }
      return s1 * s1 + s2 * s2 - k * s1 * s2;
    };
    double tone = 0, around = 0;
    for (size_t at = 0; at + n <= s.size(); at += n) {
      tone += power(at, hz);
      for (double d : {-160.0, -120.0, 120.0, 160.0})
        around += power(at, hz + d) / 4;
    }
    return 10 * std::log10((tone + 1e-18) / (around + 1e-18));
  }

  spokes::test::TempDir dir;
  std::vector<float> samples;
  std::vector<nlohmann::json> dumps;
};

TEST_F(BikeSoundTest, QuietAtRestLouderWithSpeedAndTheSkidOnlyWhileSkidding) {
  const std::string raw = dir.str() + "/sound.raw";
  std::ofstream(dir.str() + "/ride.txt") <<
      R"(# The music off, as a player may have it: what is left is the bicycle.
click SettingsBtn
click MusicBtn
click SettingsBackBtn
ads interstitial.fillRate 0
ads rewardedInterstitial.fillRate 0
ads appOpen.fillRate 0
session currentGameMode CAREER
session selectedLevel 0
session currentSelectedEnvironment CITY
scene MyGamePlay
controls keys
dump
wait 2
dump
key down Up
wait 2.5
dump
wait 2.5
dump
key up Up
key down X
wait 0.8
dump
key up X
wait 1.5
dump
quit
)";
  std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw + " SDL_DISKAUDIODELAY=0 " +
                    std::string(SPOKES_EXE) + " --temp-data --scene MyMainMenu --script " +
                    dir.str() + "/ride.txt > " + dir.str() + "/out.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream out(dir.str() + "/out.txt");
  for (std::string line; std::getline(out, line);)
    if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(dumps.size(), 6u);
  std::ifstream in(raw, std::ios::binary);
  in.seekg(0, std::ios::end);
  samples.resize(static_cast<size_t>(in.tellg()) / sizeof(float));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(samples.data()),
          static_cast<std::streamsize>(samples.size() * sizeof(float)));
  auto t = [&](size_t i) { return dumps[i]["t"].get<double>(); };
  auto speed = [&](size_t i) { return dumps[i]["bike"]["bikeSpeed"].get<double>(); };
  auto skidding = [&](size_t i) { return dumps[i]["bike"]["skidding"]["rear"].get<bool>(); };
  // The file runs exactly as long as the game's clock did.
  EXPECT_NEAR(static_cast<double>(samples.size()) / kChannels / kRate, t(5), 0.1);

  // At rest on the start line: near silence.
  EXPECT_EQ(speed(1), 0);
  double rest = Db(t(0) + 0.5, t(1));
  EXPECT_LT(rest, -60) << "a bicycle standing still makes no sound";

  // Pedalling away: the tyres and the chain rise with the speed.
  ASSERT_GT(speed(2), 10);
  ASSERT_GT(speed(3), speed(2) + 5);
  double slow = Db(t(2) - 0.5, t(2)), fast = Db(t(3) - 0.5, t(3));
  EXPECT_GT(slow, rest + 20) << "rolling is heard";
  EXPECT_GT(fast, slow + 3) << "faster is louder";
  EXPECT_LT(fast, -6) << "and never near full scale";

  // The rear brake at speed skids: its squeal is there only while it does.
  ASSERT_TRUE(skidding(4));
  ASSERT_FALSE(skidding(5));
  const double squeal = 1150;
  double during = ToneOverNoise(t(3) + 0.1, t(4), squeal);
  double before = ToneOverNoise(t(2), t(3), squeal);
  double after = ToneOverNoise(t(4) + 0.5, t(5), squeal);
  EXPECT_GT(during, 10) << "the skid squeals";
  EXPECT_LT(before, 4) << "no squeal while pedalling";
  EXPECT_LT(after, 4) << "the squeal stops with the skid";
  std::printf("rest %.1f dB, %.0f km/h %.1f dB, %.0f km/h %.1f dB; squeal %.1f / %.1f / %.1f dB\n",
              rest, speed(2), slow, speed(3), fast, before, during, after);
}

}  // namespace

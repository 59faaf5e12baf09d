/*
 * Checks sound playback from two sides: the state a source reports as frames go by, and the
 * samples the audio system writes when a test calls Mix on its own buffer. Silent clips serve for
 * timing, a sine for level and position. Changes to a source reach the mix through a frame update,
 * so tests step a frame between setting a source up and mixing. The last test covers the sample
 * generators by themselves, without an engine.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Clips are made and mixed at this same rate, so at pitch 1 one clip sample is one output frame.
// The sample-by-sample comparison with the sine relies on that.
constexpr int kRate = 48000;

class AudioTest : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Both settings are static and would carry over from one test to the next, so they are put
    // back before and after each test.
    AudioListener::pause = false;
    AudioListener::volume = 1;
  }
  void TearDown() override {
    AudioListener::pause = false;
    AudioListener::volume = 1;
    EngineTest::TearDown();
  }

  // The component is added before it has a clip, so nothing sounds until Play. Pass false for play
  // to set pitch, loop or other fields first. The caller keeps ownership of the clip.
  AudioSource* Source(AudioClip* clip, bool play = true) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    if (play) s->Play();
    return s;
  }
  AudioSystem& audio() { return Engine::Current().GetSystem<AudioSystem>(); }

  // RMS of the first channel of `frames` mixed frames.
  float MixRms(int frames = kRate / 10, int channels = 1) {
    // The filler of 99 makes any frame that Mix fails to write stand out as a huge level, so an
    // RMS of 0 proves that zeros were written.
    std::vector<float> buf(static_cast<size_t>(frames) * channels, 99.0f);
    // Mixing moves playback on, so a second call measures the next stretch of sound. The default
    // 0.1 s holds 44 whole cycles of the 440 Hz sine, so no partial cycle skews the RMS.
    audio().Mix(buf.data(), frames, channels, kRate);
    double sum = 0;
    for (int f = 0; f < frames; ++f)
      sum += buf[static_cast<size_t>(f) * channels] * buf[static_cast<size_t>(f) * channels];
    return static_cast<float>(std::sqrt(sum / frames));
  }

  // The fixture owns both clips, so the plain pointers handed to sources stay valid through the
  // whole test body.
  std::shared_ptr<AudioClip> silentSecond = AudioClip::CreateSilent("beep", 1.0f);
  std::shared_ptr<AudioClip> sine = MakeClip("a", SynthesizeTone(440, 1.0f, 0.5f, kRate), kRate);
};

TEST_F(AudioTest, NonLoopingSourceStopsAtItsEndInRealTime) {
  // Sound keeps its own clock: a frozen or slowed game does not stretch it.
  for (float scale : {1.0f, 0.4f, 0.0f}) {
    SCOPED_TRACE(scale);
    Time::timeScale = scale;
    AudioSource* s = Source(silentSecond.get());
    // At 60 frames a second this is half of the one-second clip. Frame 59 is still inside it and
    // frame 61 is past it, at every time scale.
    Frames(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    Frames(29);
    EXPECT_TRUE(s->isPlaying());
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
  }
}

TEST_F(AudioTest, PitchScalesPlaybackLength) {
  AudioSource* fast = Source(silentSecond.get(), false);
  fast->pitch = 2;
  fast->Play();
  AudioSource* slow = Source(silentSecond.get(), false);
  slow->pitch = 0.5f;
  slow->Play();
  // Pitch 2 plays the one-second clip in 0.5 s, so it still runs at 0.45 s and is over at 0.55 s.
  // Pitch 0.5 stretches it to 2 s, which the checks at 1.95 s and 2.05 s bracket.
  Advance(0.45f);
  EXPECT_TRUE(fast->isPlaying());
  Advance(0.1f);
  EXPECT_FALSE(fast->isPlaying());
  Advance(1.4f);
  EXPECT_TRUE(slow->isPlaying());
  Advance(0.1f);
  EXPECT_FALSE(slow->isPlaying());
}

TEST_F(AudioTest, LoopingSourceWrapsAndKeepsPlaying) {
  AudioSource* s = Source(silentSecond.get(), false);
  s->loop = true;
  s->Play();
  Advance(2.5f);
  EXPECT_TRUE(s->isPlaying());
  // After 2.5 s the one-second clip has wrapped twice and stands half way through its third pass.
  EXPECT_NEAR(s->time(), 0.5f, 0.03f);
}

TEST_F(AudioTest, ListenerPauseHoldsPlaybackUnlessIgnored) {
  AudioSource* held = Source(silentSecond.get());
  AudioSource* ui = Source(silentSecond.get(), false);
  ui->ignoreListenerPause = true;
  ui->Play();
  Advance(0.25f);
  AudioListener::pause = true;
  // Long enough for the source that ignores the pause to finish, while the held one stays at 0.25
  // s. The 0.8 s after the pause then takes the held one past its end.
  Advance(2.0f);
  EXPECT_TRUE(held->isPlaying());
  EXPECT_NEAR(held->time(), 0.25f, 0.02f);
  EXPECT_FALSE(ui->isPlaying());
  AudioListener::pause = false;
  Advance(0.8f);
  EXPECT_FALSE(held->isPlaying());
}

TEST_F(AudioTest, PauseDelayAndStop) {
  AudioSource* s = Source(silentSecond.get(), false);
  s->PlayDelayed(0.5f);
  // Uses up exactly the delay, so the clip is only now at its beginning.
  Advance(0.5f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.0f, 0.02f);
  Advance(0.25f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  // Longer than the 0.75 s left of the clip, so a pause that let time run would have ended it.
  Advance(1.0f);
  s->UnPause();
  EXPECT_NEAR(s->time(), 0.25f, 0.02f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, DisabledSourceStaysSilent) {
  AudioSource* s = Source(silentSecond.get(), false);
  s->SetEnabled(false);
  s->Play();
  s->PlayOneShot(silentSecond.get());
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0);
  s->SetEnabled(true);  // playOnAwake plays on enable
  EXPECT_TRUE(s->isPlaying());
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsRunBesideTheClip) {
  auto shortClip = AudioClip::CreateSilent("tick", 0.2f);
  AudioSource* s = Source(silentSecond.get(), false);
  s->PlayOneShot(shortClip.get(), 0.5f);
  s->PlayOneShot(shortClip.get());
  // isPlaying speaks for the source's main clip alone; one-shots are counted apart and drop out as
  // each one ends.
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 2);
  Advance(0.25f);
  EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(AudioTest, MixerRendersASineAtItsRmsLevel) {
  Source(sine.get());
  Frames(1);
  // A sine of peak 0.5 has an RMS of 0.5 / sqrt(2), on every output channel.
  EXPECT_NEAR(MixRms(), 0.5f / std::sqrt(2.0f), 0.005f);
  // Channels are interleaved: frame f has its two samples at 2f and 2f + 1.
  std::vector<float> stereo(2 * 512);
  audio().Mix(stereo.data(), 512, 2, kRate);
  for (int f = 0; f < 512; ++f)
    ASSERT_EQ(stereo[2 * f], stereo[2 * f + 1]);
}

TEST_F(AudioTest, MixerContinuesWhereTheLastBufferEnded) {
  Source(sine.get());
  Frames(1);
  std::vector<float> a(300), b(300);
  audio().Mix(a.data(), 300, 1, kRate);
  audio().Mix(b.data(), 300, 1, kRate);
  // Playback began a frame ago: the mix starts there, then runs on unbroken.
  const int start = static_cast<int>(std::lround(Time::unscaledDeltaTime * kRate));
  for (int i = 0; i < 300; ++i) {
    // With a frame of 1/60 s, start is 800: the first buffer covers samples 800 to 1099 and the
    // second goes on from 1100. A gap or a repeat between the calls would show at b[0].
    ASSERT_NEAR(a[i], sine->samples()[start + i], 1e-3f) << i;
    ASSERT_NEAR(b[i], sine->samples()[start + 300 + i], 1e-3f) << i;
  }
}

TEST_F(AudioTest, PitchResamplesTheMix) {
  AudioSource* s = Source(sine.get(), false);
  s->pitch = 2;
  s->Play();
  Frames(1);
  std::vector<float> buf(kRate / 10);
  audio().Mix(buf.data(), static_cast<int>(buf.size()), 1, kRate);
  int crossings = 0;
  for (size_t i = 1; i < buf.size(); ++i)
    if ((buf[i - 1] < 0) != (buf[i] < 0)) ++crossings;
  // 880 Hz over 0.1 s crosses zero about 176 times.
  EXPECT_NEAR(crossings, 176, 3);
}

TEST_F(AudioTest, GainsMuteAndPauseShapeTheMix) {
  auto mixer = AudioMixer::Create("Master");
  AudioMixerGroup* sfx = mixer->AddGroup("sfx", "sfx");
  const float full = 0.5f / std::sqrt(2.0f);
  AudioSource* s = Source(sine.get());
  s->outputAudioMixerGroup = sfx;

  // The gains multiply. -6 dB is 10^(-6/20) = 0.501, and with volume 0.5 and listener volume 0.5
  // the ratio is 0.501 * 0.5 * 0.5 = 0.125.
  struct Case {
    float groupDb;
    float volume;
    float listener;
    bool mute;
    bool listenerPause;
    float ratio;
  } cases[] = {
      {0, 1, 1, false, false, 1.0f},          {-6, 1, 1, false, false, 0.501f},
      {-80, 1, 1, false, false, 0.0f},        {0, 0.5f, 1, false, false, 0.5f},
      {-6, 0.5f, 0.5f, false, false, 0.125f}, {0, 1, 1, true, false, 0.0f},
      {0, 1, 1, false, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.groupDb << " dB, volume " << c.volume);
    // One source serves all rows, so every row writes every setting; one left out would keep its
    // value from the row before.
    ASSERT_TRUE(mixer->SetFloat("sfx", c.groupDb));
    s->volume = c.volume;
    s->mute = c.mute;
    AudioListener::volume = c.listener;
    AudioListener::pause = c.listenerPause;
    s->loop = true;
    Frames(1);
    EXPECT_NEAR(MixRms(), full * c.ratio, 0.005f);
  }
}

TEST_F(AudioTest, MixerParametersAndGroupLookup) {
  auto mixer = AudioMixer::Create("Master");
  AudioMixerGroup* sfx = mixer->AddGroup("sfx", "sfx");
  AudioMixerGroup* ui = mixer->AddGroup("ui", "ui", sfx);
  mixer->AddGroup("bgm", "bgm");
  // Starts away from 0, so that the 0 dB read below must have come from GetFloat.
  float db = 1;
  EXPECT_TRUE(mixer->GetFloat("ui", db));
  EXPECT_EQ(db, 0.0f);
  // Unknown names and NaN are refused with false, while a finite value below the range is accepted
  // and raised to -80 dB.
  EXPECT_FALSE(mixer->SetFloat("nope", -10));
  EXPECT_FALSE(mixer->GetFloat("nope", db));
  EXPECT_FALSE(mixer->SetFloat("ui", NAN));
  EXPECT_TRUE(mixer->SetFloat("ui", -200));
  mixer->GetFloat("ui", db);
  EXPECT_EQ(db, -80.0f);
  mixer->SetFloat("sfx", -6);
  mixer->SetFloat("ui", 0);
  EXPECT_NEAR(ui->gain(), 0.501f, 0.001f);  // a group carries its parents' gain

  EXPECT_EQ(ui->path(), "Master/sfx/ui");
  // A search also returns the groups below a match, so "sfx" brings its child "ui", and "Master"
  // gives all four groups, itself included. Part of a name, such as "fx", matches nothing.
  EXPECT_EQ(mixer->FindMatchingGroups("sfx"), (std::vector<AudioMixerGroup*>{sfx, ui}));
  EXPECT_EQ(mixer->FindMatchingGroups("Master/sfx/ui"), std::vector<AudioMixerGroup*>{ui});
  EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 4u);
  EXPECT_TRUE(mixer->FindMatchingGroups("fx").empty());
}

TEST_F(AudioTest, DestroyedClipOrSourceLeavesTheMixSilent) {
  auto clip = MakeClip("gone", SynthesizeTone(440, 1.0f, 0.5f, kRate), kRate);
  AudioSource* s = Source(clip.get());
  Frames(1);
  clip.reset();  // the mixer still holds the samples it was handed
  EXPECT_GT(MixRms(), 0.3f);
  // The source finds its clip gone during this update, stops, and its sound leaves the mix.
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(MixRms(), 0.0f);
  AudioSource* t = Source(sine.get());
  Frames(1);
  Destroy(t->gameObject());
  // Destroy waits for the end of the frame, so the source's sound is only gone after this step.
  Frames(1);
  EXPECT_EQ(MixRms(), 0.0f);
}

TEST(Synth, GeneratorsAndEnvelope) {
  auto tone = SynthesizeTone(1000, 0.01f, 0.8f, 48000);
  ASSERT_EQ(tone.size(), 480u);
  // A 1000 Hz tone has 48 samples a cycle, so sample 12 falls right on the crest and the peak is
  // reached.
  EXPECT_NEAR(*std::max_element(tone.begin(), tone.end()), 0.8f, 1e-3f);
  auto square = SynthesizeSquare(100, 0.01f, 0.3f, 48000);
  EXPECT_EQ(square[0], 0.3f);
  // One cycle at 100 Hz is 480 samples; index 300 lies in the second, negative half.
  EXPECT_EQ(square[300], -0.3f);
  auto n1 = SynthesizeNoise(0.01f, 1.0f, 48000, 7), n2 = SynthesizeNoise(0.01f, 1.0f, 48000, 7);
  EXPECT_EQ(n1, n2);
  for (float v : n1)
    ASSERT_LE(std::abs(v), 1.0f);
  std::vector<float> flat(1000, 1.0f);
  // At 1000 samples a second the attack fills samples 0 to 100, the decay falls to 0.5 by 200, and
  // the release takes the last 200 samples down to 0.
  ApplyEnvelope(flat, 1000, 0.1f, 0.1f, 0.5f, 0.2f);
  EXPECT_EQ(flat[0], 0.0f);
  EXPECT_NEAR(flat[100], 1.0f, 0.01f);
  EXPECT_NEAR(flat[500], 0.5f, 1e-5f);
  EXPECT_NEAR(flat[999], 0.0f, 0.01f);
  std::vector<float> sum;
  // The target grows to fit: offset 3 plus two samples gives five, with zeros before the offset
  // and the new samples scaled by 0.5.
  MixInto(sum, {1, 1}, 0.5f, 3);
  EXPECT_EQ(sum, (std::vector<float>{0, 0, 0, 0.5f, 0.5f}));
}

}  // namespace

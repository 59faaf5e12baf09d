/*
 * Brackets a test with log capture, a temporary folder and an engine, then turns captured error
 * lines that match no expected fragment into failures. Process-wide switches are reset on both
 * sides. Time moves by ticking the engine in fixed steps.
 */
#include "tests/support/EngineTest.h"

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace spokes::test {

void EngineTest::SetUp() {
  engine::Log::BeginCapture();
  data_ = std::make_unique<TempDir>();
  ResetProcessState();
  engine_ = std::make_unique<engine::Engine>();
}

void EngineTest::ResetProcessState() {
  // Process-wide switches that a previous test may have flipped.
  engine::Platform::ResetForTests();
  engine::AudioListener::pause = false;
  engine::AudioListener::volume = 1.0f;
  engine::Input::SetProvider(nullptr);
  engine::Input::SetTouchScreenOnly(true);
}

void EngineTest::TearDown() {
  // The engine goes first, while capture and the folder still exist, so errors logged during its
  // destruction are checked too.
  engine_.reset();
  ResetProcessState();
  for (const engine::LogLine& line : engine::Log::Captured()) {
    if (line.level != engine::LogLevel::Error) continue;
    bool expected = false;
    for (const std::string& f : expectedErrors_)
      if (line.text.find(f) != std::string::npos) expected = true;
    if (!expected) ADD_FAILURE() << "unexpected error in the log: " << line.text;
  }
  engine::Log::EndCapture();
  data_.reset();
}

void EngineTest::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i)
    engine_->Tick(dt);
}

void EngineTest::Advance(float seconds, float dt) {
  // Rounds up to whole frames: 0.51 s at 1/60 is 30.6, so 31. The small subtraction keeps float
  // error from turning an exact 30 into 31.
  int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
  Frames(frames, dt);
}

bool EngineTest::LogContains(const std::string& fragment) const {
  return engine::Log::Contains(fragment);
}

void EngineTest::RestartEngine() {
  // Without this reset, the assignment would build the new engine while the old one still lived.
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>();
}

}  // namespace spokes::test

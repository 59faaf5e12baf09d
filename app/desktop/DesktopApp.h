#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/SdlAudio.h"
#include "app/desktop/SdlInput.h"
#include "engine/platform/UserSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"

namespace engine {
class Engine;
}

namespace desktop {

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool sound = true;
  // Where to write a PNG of the window, and after how many seconds of play.
  std::string screenshotPath;
  double screenshotAfter = 0;
  // Ends the run after this many seconds (0: until the window closes);
  // with a screenshot requested, right after it is written.
  double quitAfter = 0;
  bool quitAfterScreenshot = true;
  // Fixed frame step in seconds instead of the wall clock (0: real time),
  // so a screenshot after N seconds shows the same moment on any machine.
  double frameStep = 0;
  bool hidden = false;  // no visible window (benchmarks, tests)
  // Off when a script drives the game: the devices then only close the window.
  bool deviceInput = true;
  // The window, vsync, frame cap and drawing quality follow the player's
  // settings (and a change to them), over the fields above.
  bool followSettings = false;
};

// The windowed game: an SDL window with an OpenGL 3.3 context, the scene and
// UI renderers, the desktop's input devices and the sound device, around an
// engine that someone else owns.
class DesktopApp {
 public:
  DesktopApp();
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Opens the window for the current engine; false (logged) on failure.
  bool Open(const DesktopOptions& options);
  void Close();
  // Polls the devices, ticks the engine by `dt` real seconds (the clock or
  // the fixed step when negative), draws and presents. False once the
  // player closed the window or the game asked to quit.
  bool Frame(double dt = -1);
  // The same without the tick, for a caller that ticks the engine itself
  // (a script run): polls the window, draws and presents `dt` later.
  bool Present(double dt);
  // The frame loop until the window closes; returns the exit code.
  int Run();

  // Writes the next frame as a PNG, read back before it is presented.
  void RequestScreenshot(std::string path) { pendingShot_ = std::move(path); }
  bool lastScreenshotOk() const { return lastShotOk_; }
  // Writes what was last drawn as a PNG; false (logged) on failure.
  bool SaveScreenshot(const std::string& path);
  void ToggleFullscreen();
  // Sets the renderer's knobs as the display settings say.
  void ApplyQuality(const engine::DisplaySettings& d);

  engine::SceneRenderer& renderer() { return *renderer_; }
  engine::UiRenderer& ui() { return *ui_; }
  SdlInput* input() { return input_.get(); }
  int drawableWidth() const { return drawW_; }
  int drawableHeight() const { return drawH_; }
  double simulationMs() const { return simMs_; }
  double playedSeconds() const { return played_; }
  bool quitRequested() const { return quit_; }

 private:
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void PollEvents();
  void DrawAndPresent(uint64_t frameStart, double dt);
  void RefreshSize();
  void Pace(uint64_t frameStart);
  // Brings the window and renderer to the settings when they changed.
  void ApplySettings(bool force);

  DesktopOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  std::unique_ptr<SdlInput> input_;
  SdlAudio audio_;
  std::unique_ptr<engine::SceneRenderer> renderer_;
  std::unique_ptr<engine::UiRenderer> ui_;
  int drawW_ = 0, drawH_ = 0;
  uint64_t lastCounter_ = 0;
  double played_ = 0;
  double simMs_ = 0;
  bool quit_ = false;
  bool minimized_ = false;
  bool screenshotDone_ = false;
  std::string pendingShot_;
  bool lastShotOk_ = false;
  bool sdlStarted_ = false;
  bool software_ = false;
  uint64_t appliedRevision_ = 0;
  int frameCap_ = -1;
};

}  // namespace desktop

#include "app/desktop/DesktopApp.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/web/WebInput.h"
#endif

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "app/desktop/SystemLeaks.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

namespace desktop {

namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

DesktopApp::DesktopApp() = default;

DesktopApp::~DesktopApp() {
  Close();
}

bool DesktopApp::Open(const DesktopOptions& given) {
  options_ = given;
  if (given.followSettings) {
    const engine::DisplaySettings d = engine::UserSettings::Current().display();
    options_.width = d.width;
    options_.height = d.height;
    options_.fullscreen = d.fullscreen;
    // A run stepped by a fixed frame never waits for the display.
    options_.vsync = d.vsync && given.frameStep <= 0;
  }
  const DesktopOptions& options = options_;
  // Fingers are pointers of their own; SDL's copy of the first one as a
  // mouse would press the UI twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#ifdef __EMSCRIPTEN__
  // The game hands each frame to the browser itself (its frame callback, or
  // the script's one sleep); SDL's own sleeps would unwind through code the
  // page's build does not make resumable.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(std::string("Desktop: cannot start the video system: ") + SDL_GetError());
    return false;
  }
  sdlStarted_ = true;
  // Links leave through the desktop's own opener (its default browser).
  engine::Application::SetUrlOpener(
      [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  // Controllers and sensors are optional; their absence is no error.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_InitSubSystem(SDL_INIT_SENSOR);

#ifdef __EMSCRIPTEN__
  // WebGL 2: the browser's OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow("Spokes", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    engine::Log::Error(std::string("Desktop: cannot open the window: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
#ifdef __EMSCRIPTEN__
  const bool waitForExpose = false;  // a page's canvas is there at once
#else
  const bool waitForExpose = !options.hidden;
#endif
  if (waitForExpose) {
    // X maps the window a little later; pixels drawn before that are lost,
    // and a screenshot of the first frame would come out black.
    bool exposed = false;
    for (int i = 0; i < 200 && !exposed; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
      if (!exposed) SDL_Delay(5);
    }
  }
  gl_ = SDL_GL_CreateContext(window_);
  if (!gl_) {
    engine::Log::Error(std::string("Desktop: no OpenGL 3.3 context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  KeepGraphicsDriversLoaded();
  engine::Log::Info(std::string("Desktop: OpenGL ") +
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  renderer_ = std::make_unique<engine::SceneRenderer>();
  ui_ = std::make_unique<engine::UiRenderer>();
  if (!renderer_->Init()) return false;
  const char* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  software_ = gpu && engine::SceneRenderer::IsSoftwareRasterizer(gpu);
  ui_->Init(kFont, kBoldFont);
  renderer_->overlay = [this](int w, int h) {
    ui_->Render(w, h, renderer_->textures(), renderer_->frame());
  };

  input_ = std::make_unique<SdlInput>();
  if (options.deviceInput) {
    engine::Input::SetProvider(input_.get());
#ifdef __EMSCRIPTEN__
    // A page on a phone has only its screen: the touch controls show from
    // the start, as in the game's own touch layouts.
    engine::Input::SetTouchScreenOnly(web::TouchScreenOnly());
#else
    // A keyboard and a mouse are here: touch controls wait for a touch.
    engine::Input::SetTouchScreenOnly(false);
#endif
  }
  if (options.followSettings) {
    engine::UserSettings& settings = engine::UserSettings::Current();
    if (!settings.existed()) {
      // A first start: the quality this machine can carry, kept from now on.
      engine::DisplaySettings d = settings.display();
#ifdef __EMSCRIPTEN__
      // Most likely a phone, whose browser will not say what draws: one
      // shadow map and no smoothing, and the player can raise it.
      engine::ApplyQuality(d, engine::QualityPreset::Medium);
      d.msaa = 1;
      d.quality = engine::MatchQuality(d);
#else
      engine::ApplyQuality(d, software_ ? engine::QualityPreset::Low : engine::QualityPreset::High);
#endif
      settings.SetDisplay(d);
    }
    ApplySettings(true);
  }
  if (options.sound) audio_.Open(&engine::Engine::Current().GetSystem<engine::AudioSystem>());
  RefreshSize();
  // A black window until the first scene frame is ready.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window_);
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

void DesktopApp::Close() {
  audio_.Close();
  if (input_ && engine::Engine::HasCurrent() && engine::Input::provider() == input_.get())
    engine::Input::SetProvider(nullptr);
  input_.reset();
  if (gl_) {
    // GL objects go before their context.
    renderer_.reset();
    ui_.reset();
    SDL_GL_DeleteContext(gl_);
    gl_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (sdlStarted_) {
    engine::Application::SetUrlOpener({});
    SDL_Quit();
    sdlStarted_ = false;
  }
}

void DesktopApp::RefreshSize() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
  // The lower bound of 1 keeps a zero-sized drawable from giving empty buffers or a zero divisor.
  // On a high-DPI display the drawable may be 2560x1440 while the window measures 1280x720; input
  // needs both to convert mouse positions.
  drawW_ = std::max(1, drawW_);
  drawH_ = std::max(1, drawH_);
  engine::Screen::width = drawW_;
  engine::Screen::height = drawH_;
  if (input_) input_->SetWindowSize(drawW_, drawH_, ww, wh);
}

void DesktopApp::ToggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options_.followSettings) {
    // Remembered: the next start opens the same way.
    engine::UserSettings& settings = engine::UserSettings::Current();
    engine::DisplaySettings d = settings.display();
    d.fullscreen = !full;
    settings.SetDisplay(d);
    ApplySettings(false);
    return;
  }
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  RefreshSize();
}

void DesktopApp::ApplySettings(bool force) {
  engine::UserSettings& settings = engine::UserSettings::Current();
  if (!force && settings.revision() == appliedRevision_) return;
  appliedRevision_ = settings.revision();
  const engine::DisplaySettings d = settings.display();
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (full != d.fullscreen)
    SDL_SetWindowFullscreen(window_, d.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!d.fullscreen) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != d.width || h != d.height) SDL_SetWindowSize(window_, d.width, d.height);
  }
  const bool vsync = d.vsync && options_.frameStep <= 0;
  if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync)
    engine::Log::Info("Desktop: this driver cannot wait for the display; frames are paced instead");
  frameCap_ = d.frameCap;
  ApplyQuality(d);
  RefreshSize();
}

void DesktopApp::ApplyQuality(const engine::DisplaySettings& d) {
  engine::SceneRenderer& r = *renderer_;
  r.shadows = d.shadowMaps > 0;
  r.shadowCascades = std::max(1, d.shadowMaps);
  r.shadowMapSize = d.shadowMapSize;
  // Four taps soften the edge at four times the cost, which only a card
  // carries; high asks for it anyway.
  r.shadowTaps = !software_ || d.quality == engine::QualityPreset::High ? 4 : 1;
  r.msaaSamples = d.msaa;
  r.textures().SetMaxAnisotropy(static_cast<float>(d.anisotropy));
  // The farthest setting leaves each camera its own far plane.
  r.drawDistance = d.drawDistance >= 2000 ? 0 : d.drawDistance;
  // A software rasterizer fills every pixel on the processor: the lower
  // presets draw the 3D view smaller and stretch it, the UI staying sharp.
  r.renderScale = !software_                                   ? 1.0f
                  : d.quality == engine::QualityPreset::Low    ? 0.5f
                  : d.quality == engine::QualityPreset::Medium ? 0.75f
                                                               : 1.0f;
}

void DesktopApp::HandleWindowEvent(const SDL_WindowEvent& e) {
  engine::Engine& eng = engine::Engine::Current();
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      RefreshSize();
      break;
    case SDL_WINDOWEVENT_RESIZED:
      RefreshSize();
      if (options_.followSettings &&
          !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED))) {
        // The size the player dragged the window to is the next start's.
        engine::UserSettings& settings = engine::UserSettings::Current();
        engine::DisplaySettings d = settings.display();
        if (d.width != e.data1 || d.height != e.data2) {
          d.width = e.data1;
          d.height = e.data2;
          settings.SetDisplay(d);
          appliedRevision_ = settings.revision();
        }
      }
      break;
    // Only the player's own focus pauses a ride: under a script the window
    // is a view, and a busy desktop taking its focus must not change the run.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (options_.deviceInput) eng.SendApplicationFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (options_.deviceInput) eng.SendApplicationFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!minimized_) eng.SendApplicationPause(true);
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (minimized_) eng.SendApplicationPause(false);
      minimized_ = false;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    default:
      break;
  }
}

void DesktopApp::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window);
    if (e.type == SDL_KEYDOWN && !e.key.repeat && !engine::Input::keysCaptured() &&
        engine::KeyBindings::Current().Logical(SdlInput::KeyFor(e.key.keysym.scancode)) ==
            engine::KeyCode::F11)
      ToggleFullscreen();
    if (options_.deviceInput) input_->Handle(e);
  }
}

bool DesktopApp::Frame(double dt) {
  if (!window_ || quit_) return false;
  uint64_t start = SDL_GetPerformanceCounter();
  if (dt < 0) {
    if (options_.frameStep > 0) {
      dt = options_.frameStep;
    } else {
      dt = static_cast<double>(start - lastCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
    }
  }
  lastCounter_ = start;
  PollEvents();
  if (quit_) return false;
  if (options_.followSettings) ApplySettings(false);
  input_->Advance(static_cast<float>(dt));

  auto t0 = std::chrono::steady_clock::now();
  engine::Engine::Current().Tick(static_cast<float>(dt));
  simMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (engine::Application::quitRequested()) quit_ = true;
  DrawAndPresent(start, dt);
  return !quit_;
}

bool DesktopApp::Present(double dt) {
  if (!window_ || quit_) return false;
  uint64_t start = SDL_GetPerformanceCounter();
  // Keeps the clock current, so a later Frame would not count the time spent in Present as one
  // large step.
  lastCounter_ = start;
  PollEvents();
  if (quit_) return false;
  DrawAndPresent(start, dt);
  return !quit_;
}

void DesktopApp::DrawAndPresent(uint64_t start, double dt) {
  played_ += dt;
  audio_.Advance(played_);
  if (!minimized_) renderer_->Render(drawW_, drawH_);
  if (!options_.screenshotPath.empty() && !screenshotDone_ && played_ >= options_.screenshotAfter) {
    SaveScreenshot(options_.screenshotPath);
    screenshotDone_ = true;
    if (options_.quitAfterScreenshot && options_.quitAfter <= 0) quit_ = true;
  }
  if (!pendingShot_.empty()) {
    lastShotOk_ = SaveScreenshot(pendingShot_);
    pendingShot_.clear();
  }
  if (options_.quitAfter > 0 && played_ >= options_.quitAfter) quit_ = true;
  SDL_GL_SwapWindow(window_);
  Pace(start);
}

void DesktopApp::Pace(uint64_t frameStart) {
#ifdef __EMSCRIPTEN__
  // The browser calls each frame at the display's refresh; a sleep here
  // would only spin the page's one thread and cost the next frame its time.
  (void)frameStart;
#else
  // A minimised window draws nothing; without the pause it would spin a core.
  int fps = options_.followSettings ? frameCap_ : engine::Application::targetFrameRate;
  if (minimized_ && fps <= 0) fps = 30;
  if (fps <= 0 || options_.frameStep > 0) return;
  double budget = 1.0 / fps;
  double used = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                static_cast<double>(SDL_GetPerformanceFrequency());
  if (used < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - used));
#endif
}

int DesktopApp::Run() {
#ifdef __EMSCRIPTEN__
  // A page must hand each frame back to the browser: the browser calls in
  // once per display refresh instead, and this never returns.
  emscripten_set_main_loop_arg([](void* app) { static_cast<DesktopApp*>(app)->Frame(); }, this, 0,
                               1);
#endif
  while (Frame()) {
  }
  return 0;
}

bool DesktopApp::SaveScreenshot(const std::string& path) {
  // Widening before multiplying keeps the byte count from overflowing int at large sizes.
  std::vector<unsigned char> pixels(static_cast<size_t>(drawW_) * static_cast<size_t>(drawH_) * 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Packs rows without padding. With GL's default alignment of 4, a width of 1281 would take 3844
  // bytes per row, not 3843, and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawW_, drawH_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL's first row is the bottom one; PNG starts at the top.
  const int stride = drawW_ * 3;
  stbi_flip_vertically_on_write(1);
  bool ok = stbi_write_png(path.c_str(), drawW_, drawH_, 3, pixels.data(), stride) != 0;
  // The flip flag is global to stb_image_write, so it is put back for other writers.
  stbi_flip_vertically_on_write(0);
  if (ok)
    engine::Log::Info("Desktop: screenshot " + path);
  else
    engine::Log::Error("Desktop: cannot write the screenshot " + path);
  return ok;
}

}  // namespace desktop

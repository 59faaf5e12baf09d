#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/platform/LaunchOptions.h"
#include "engine/platform/TempFolder.h"

namespace engine {
class Engine;
}

namespace session {

// The process exit codes of every way the game runs.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;    // something failed at run time
inline constexpr int kBadInput = 2;  // a bad option, script line or scene name

// One run of the game, the same for the window and the headless runner: the
// data folder, the application, the store, the engine, the seed, the network
// and the first scene, set up in that order and torn down in reverse.
class GameSession {
 public:
  // Registers every scene, dump section and script command, so names can be
  // checked before anything starts.
  explicit GameSession(std::ostream& err);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The data folder (a fresh temporary one with --temp-data), the
  // application, the store and the engine. False, with the reason on the
  // error stream, when one of them cannot be had; Stop() undoes the rest.
  bool Open(const engine::LaunchOptions& options, bool headless);
  // Seeds the random numbers and sets the network, ahead of the first scene.
  void Begin(uint32_t seed, bool reachable);
  // Whether `scene`, or the game's own first scene when it is empty, is in
  // this build; the error stream says when it is not.
  bool HasFirstScene(const std::string& scene);
  // Loads that scene; false (as HasFirstScene) when there is none.
  bool LoadFirstScene(const std::string& scene);
  // The player leaving: the game hears it and the store is saved, as on a
  // phone going to the background for good. Only the first call counts.
  void Quit();
  // Quits if not done yet, then lets the engine, the store, the application
  // and a temporary data folder go. Safe to call more than once.
  void Stop();

  bool running() const { return engine_ != nullptr; }
  engine::Engine& engine() { return *engine_; }

  // The seed a run uses: the given one, or a fresh random one.
  static uint32_t SeedFor(const std::optional<uint32_t>& seed);
  static void SetReachable(bool reachable);

 private:
  std::ostream& err_;
  std::optional<engine::TempFolder> temp_;
  std::unique_ptr<engine::Engine> engine_;
  bool appOpen_ = false;
  bool quit_ = false;
};

}  // namespace session

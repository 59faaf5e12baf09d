#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The screens that change scenes behind a loading panel. Each prepares in
// its own way before the shared wait and load.
enum class LoadingScreen { MainMenu, PlayerSelection, LevelSelection, Gameplay };

// A screen's own loading widgets; any of them may be missing.
struct LoadingWidgets {
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::Image> fillBar;
  engine::Ref<engine::Text> progressText;
  // Played on the way out of the bicycle selection.
  engine::Ref<engine::AudioSource> nextButtonSound;
};

// The scene change every screen controller runs: its preparation, a wait in
// real seconds (so it runs while the game is paused too), then an
// asynchronous load with the progress on the panel each frame.
class SceneLoading {
 public:
  // Asynchronous loads hold here until they may activate, so the panel
  // shows the load as finished from this point on.
  static constexpr float kActivationProgress = 0.9f;
  static constexpr const char* kRoutineName = "LoadScene";

  // Starts the routine on `owner` under the name "LoadScene".
  static engine::RoutineHandle Start(engine::Behaviour* owner, LoadingScreen screen,
                                     LoadingWidgets widgets, std::string sceneName);
  static engine::Routine LoadScene(LoadingScreen screen, LoadingWidgets widgets,
                                   std::string sceneName);

  // Follows `load` on the panel each frame until it is done, and lets the
  // new scene in only after a frame has shown "100%" and a full bar.
  static engine::Routine ShowLoad(std::shared_ptr<engine::AsyncOperation> load,
                                  engine::Ref<engine::Text> text,
                                  engine::Ref<engine::Image> fillBar, bool fillEveryFrame);

  // "0%" .. "89%" rounded down, then "100%" from the activation point on.
  static std::string PercentText(float progress);
  // One frame of the panel: the text when given; the bar every frame when
  // `fillEveryFrame`, else only once the load is ready.
  static void ShowProgress(float progress, engine::Text* text, engine::Image* fillBar,
                           bool fillEveryFrame);

  SceneLoading() = delete;
};

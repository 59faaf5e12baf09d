#include "game/boot/SceneLoading.h"

#include <cmath>
#include <utility>

#include "engine/core/Scene.h"
#include "game/services/ads/Tovra_AdsManager.h"

namespace {

void ShowPanel(const LoadingWidgets& w, bool shown) {
  if (w.loadingPanel) w.loadingPanel->SetActive(shown);
}

}  // namespace

engine::RoutineHandle SceneLoading::Start(engine::Behaviour* owner, LoadingScreen screen,
                                          LoadingWidgets widgets, std::string sceneName) {
  return owner->StartRoutine(LoadScene(screen, std::move(widgets), std::move(sceneName)),
                             kRoutineName);
}

std::string SceneLoading::PercentText(float progress) {
  if (!(progress < kActivationProgress)) return "100%";
  int percent = static_cast<int>(std::floor(progress * 100.0f));
  if (percent < 0) percent = 0;
  return std::to_string(percent) + "%";
}

void SceneLoading::ShowProgress(float progress, engine::Text* text, engine::Image* fillBar,
                                bool fillEveryFrame) {
  bool ready = progress >= kActivationProgress;
  if (text) text->text = PercentText(progress);
  if (fillBar && (fillEveryFrame || ready)) fillBar->SetFillAmount(ready ? 1.0f : progress);
}

engine::Routine SceneLoading::LoadScene(LoadingScreen screen, LoadingWidgets widgets,
                                        std::string sceneName) {
  switch (screen) {
    case LoadingScreen::MainMenu:
    case LoadingScreen::LevelSelection:
      Tovra_AdsManager::HideBanner();
      ShowPanel(widgets, true);
      co_await engine::RealSeconds(1.0);
      break;
    case LoadingScreen::PlayerSelection:
      if (widgets.nextButtonSound) widgets.nextButtonSound->Play();
      ShowPanel(widgets, true);
      Tovra_AdsManager::HideBanner();
      co_await engine::RealSeconds(1.0);
      break;
    case LoadingScreen::Gameplay:
      // The gameplay screen shows its panel itself before it gets here.
      Tovra_AdsManager::HideBanner();
      co_await engine::RealSeconds(0.5);
      Tovra_AdsManager::HideAdaptiveBanner();
      co_await engine::RealSeconds(1.0);
      Tovra_AdsManager::HideAdaptiveBanner();
      break;
  }

  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName);
  if (!load) {
    // Not a scene of this build (the engine has said so): this screen stays,
    // usable again.
    ShowPanel(widgets, false);
    co_return;
  }
  co_await ShowLoad(std::move(load), widgets.progressText, widgets.fillBar,
                    screen != LoadingScreen::LevelSelection);
}

engine::Routine SceneLoading::ShowLoad(std::shared_ptr<engine::AsyncOperation> load,
                                       engine::Ref<engine::Text> text,
                                       engine::Ref<engine::Image> fillBar, bool fillEveryFrame) {
  // The new scene would replace this one in the very frame that writes
  // "100%", so the full bar would never be seen: hold the activation back
  // until one frame has shown it. However this routine ends, stopped with
  // its screen or not, the load must not be left waiting for ever.
  struct Release {
    engine::AsyncOperation& op;
    ~Release() { op.allowSceneActivation = true; }
  } release{*load};
  load->allowSceneActivation = false;
  while (load->progress < kActivationProgress) {
    ShowProgress(load->progress, text.get(), fillBar.get(), fillEveryFrame);
    co_await engine::NextFrame();
  }
  ShowProgress(load->progress, text.get(), fillBar.get(), fillEveryFrame);
  co_await engine::NextFrame();
  load->allowSceneActivation = true;
  while (!load->isDone)
    co_await engine::NextFrame();
}

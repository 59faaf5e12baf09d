/*
 * Escape and the on-screen button both end in Leave(), which restores normal game speed and
 * requests the menu scene.
 */
#include "content/scenes/BackToMenu.h"

#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/BindListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace content {

void BackToMenu::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Leave();
}

void BackToMenu::Leave() {
  if (leaving_) return;
  leaving_ = true;
  // A stunt may have left the game slowed down.
  engine::Time::timeScale = 1;
  // The flag is already set here, so repeated presses don't request the scene twice; a refused
  // load clears it and lets the player try again.
  if (!engine::SceneManager::LoadScene(menuScene)) leaving_ = false;
}

BackToMenu* BackToMenu::Add(engine::GameObject* canvas) {
  auto* back = canvas->AddComponent<BackToMenu>();
  engine::Button* button =
      ui::MakeButton("BackToMenu", canvas, "Menu", {0, 0}, {220, 90}, theme::kButton,
                     engine::ui::BindListener(back, &BackToMenu::Leave));
  engine::RectTransform* rt = ui::Rect(button->gameObject());
  // Anchor and pivot share the top-left corner, so the offset below is the gap to the canvas
  // edges.
  rt->anchorMin = rt->anchorMax = engine::Vector2(0, 1);
  rt->pivot = engine::Vector2(0, 1);
  rt->anchoredPosition = engine::Vector2(30, -30);
  return back;
}

}  // namespace content

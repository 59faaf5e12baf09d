#include "content/scenes/GameplayScene.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Tovra_GameController.h"

using namespace engine;

namespace content {

namespace {

// The security camera's picture over the ride, shown while the rider
// passes a camera: its frame and caption come and go with it.
void SecurityScreen(Tovra_GameController* c) {
  Image* warning = c->gameplay_UI.LandSlidingImage.get();
  if (!warning) return;
  GameObject* hud = warning->transform()->parent()->gameObject();
  GameObject* holder = GameObject::Create<RectTransform>("CameraRawImage", hud->transform());
  RectTransform* rt = ui::Rect(holder);
  rt->sizeDelta = Vector2(1920, 1080);
  auto* screen = holder->AddComponent<RawImage>();
  screen->raycastTarget = false;
  screen->SetEnabled(false);
  GameObject* frame =
      ui::MakePanel("CameraFrame", holder, {0, 300}, {560, 90}, Color::FromBytes(20, 20, 20, 200));
  ui::MakeText("CameraCaption", frame, "REC  CAM 03", theme::kHeadingSize, {}, {560, 90},
               Color::FromBytes(255, 70, 60));
  frame->SetActive(false);
  c->gameplay_UI.CameraRawImage = screen;
  // Under the warning and the controls: the picture is a backdrop.
  holder->transform()->SetSiblingIndex(0);
}

}  // namespace

void BuildOffRoadLevels() {
  BuildGameplayScene({"OffRoadLevels", true});
  if (auto* c = FindObjectOfType<Tovra_GameController>()) SecurityScreen(c);
}

}  // namespace content

#include "content/prefabs/Fader.h"

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/ScreenFader.h"

using namespace engine;

namespace content {

void BuildScreenFader() {
  if (ScreenFader::Instance) return;
  auto* root = GameObject::Create<RectTransform>("FaderCanvas");
  root->AddComponent<Canvas>()->sortingOrder = 100;
  GameObject* fader = ui::MakePanel("ScreenFader", root, {}, {}, Color(0, 0, 0, 0));
  ui::Rect(fader)->Stretch();
  fader->GetComponent<Image>()->raycastTarget = false;
  // The fader takes its image and switches it off when it wakes.
  fader->AddComponent<ScreenFader>();
}

}  // namespace content

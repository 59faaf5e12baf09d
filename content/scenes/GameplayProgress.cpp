#include "content/scenes/GameplayProgress.h"

#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/RideProgressHud.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/services/ads/SafeArea.h"

using namespace engine;

namespace content {

namespace {

namespace th = theme;
const Color kBack = Color(0.08f, 0.10f, 0.16f, 0.72f);

// Hung from the top edge like the rest of the top row, so the banner's
// strip moves it down with them.
GameObject* FromTop(GameObject* g) {
  RectTransform* r = ui::Rect(g);
  r->anchorMin = r->anchorMax = {0.5f, 1};
  r->anchoredPosition.y -= SafeAreaManager::kReferenceHeight / 2;
  return g;
}

GameObject* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
  GameObject* box = ui::MakePanel(name, parent, pos, size, kBack);
  box->GetComponent<Image>()->raycastTarget = false;
  return box;
}

}  // namespace

RideProgressHud* BuildRideProgress(GameObject* canvas, Tovra_GameController* controller,
                                   const std::vector<Vector3>& route, const std::string& caption,
                                   const std::string& levelName) {
  if (!canvas) return nullptr;
  Transform* hudAt = canvas->transform()->Find("Hud");
  GameObject* hud = hudAt ? hudAt->gameObject() : canvas;
  auto* progress = hud->AddComponent<RideProgressHud>();
  progress->gameController = controller;
  progress->route = route;
  progress->levelName = levelName;

  // The bar to the finish under the top row, the metres left at its end.
  GameObject* strip = FromTop(Box("ProgressBox", hud, {40, 345}, {980, 54}));
  ui::MakeText("ProgressCaption", strip, "START", th::kSmallSize - 6, {-420, 0}, {120, 40},
               th::kBarFill);
  progress->progressFill = ui::MakeBar("ProgressBar", strip, {-20, 0}, {640, 20});
  GameObject* flag = ui::MakePanel("ProgressFinish", strip, {305, 0}, {10, 36}, th::kText);
  flag->GetComponent<Image>()->raycastTarget = false;
  Text* left =
      ui::MakeText("ProgressLeft", strip, "", th::kSmallSize, {405, 0}, {170, 44}, th::kText);
  progress->distanceText = left;

  // Checkpoints passed, beside the flips; a level without any hides it.
  GameObject* gates = FromTop(Box("CheckpointBox", hud, {330, 450}, {240, 140}));
  ui::MakeText("CheckpointBoxCaption", gates, "CHECKPOINTS", th::kSmallSize - 4, {0, 35}, {240, 56},
               th::kBarFill);
  progress->checkpointText =
      ui::MakeText("checkpoints", gates, "", th::kHeadingSize, {0, -21}, {240, 84}, th::kText);
  progress->checkpointBox = gates;
  gates->SetActive(false);

  // The level's number and name over the road as the ride begins.
  GameObject* banner = Box("LevelBanner", hud, {0, 190}, {900, 190});
  ui::MakeText("LevelBannerCaption", banner, caption, th::kBodySize, {0, 48}, {860, 60},
               th::kBarFill);
  progress->levelNameText = ui::Bold(ui::MakeText("LevelBannerName", banner, levelName,
                                                  th::kTitleSize, {0, -28}, {860, 100}, th::kText));
  progress->levelBanner = banner;
  banner->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  banner->SetActive(false);
  return progress;
}

}  // namespace content

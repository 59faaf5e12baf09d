/*
 * Turns a single yes-or-no choice about ad space into anchors on each SafeArea's rectangle.
 * SafeAreaManager makes the choice from the connection state in Awake and pushes it to the areas
 * it finds, while an area that wakes later asks for it. Both paths end in UseAdSpace, so either
 * may wake first.
 */
#include "game/services/ads/SafeArea.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ads/Tovra_AdsManager.h"

void SafeArea::Awake() {
  // The full area until a manager says otherwise; screens built after it
  // decided take its layout at once.
  SafeAreaManager* m = SafeAreaManager::Instance();
  UseAdSpace(m && m->adSpace());
}

void SafeArea::UseAdSpace(bool adSpace) {
  adSpace_ = adSpace;
  auto* r = dynamic_cast<engine::RectTransform*>(gameObject()->transform());
  if (!r) return;
  // Resets to the full parent first, so turning ad space off, or an empty list, undoes an earlier
  // shrink.
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  if (adSpace && !topSpaceRects.empty()) {
    const engine::Rect& s = topSpaceRects.front();
    const float w = SafeAreaManager::kReferenceWidth, h = SafeAreaManager::kReferenceHeight;
    r->anchorMin = {engine::Mathf::Clamp01(s.x / w), engine::Mathf::Clamp01(s.y / h)};
    // For kBelowBanner the top anchor is 954 / 1080, about 0.883, at any screen size.
    r->anchorMax = {engine::Mathf::Clamp01((s.x + s.width) / w),
                    engine::Mathf::Clamp01((s.y + s.height) / h)};
  }
  // Zero offsets put the edges exactly on the anchors; leftover margins would shift them.
  r->SetOffsetMin({0, 0});
  r->SetOffsetMax({0, 0});
}

SafeAreaManager* SafeAreaManager::Instance() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  return engine::Registry::Get<SafeAreaManager>();
}

bool SafeAreaManager::AdSpaceNow() {
  if (SafeAreaManager* m = Instance()) return m->adSpace();
  return Tovra_AdsManager::IsInternetAvailable();
}

void SafeAreaManager::Awake() {
  SafeAreaManager* current = Instance();
  if (current && current != this) {
    engine::Destroy(gameObject());
    return;
  }
  engine::Registry::Set<SafeAreaManager>(this);
  engine::DontDestroyOnLoad(gameObject());
  adSpace_ = Tovra_AdsManager::IsInternetAvailable();
  if (!adSpace_) return;
  for (SafeArea* area : engine::FindObjectsOfType<SafeArea>(true))
    area->UseAdSpace(true);
}

void SafeAreaManager::OnDestroy() {
  engine::Registry::Clear<SafeAreaManager>(this);
}

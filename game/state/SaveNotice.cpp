/*
 * Builds the strip on demand and drives the retries behind it. Show is the way in: it creates the
 * object tree for the first non-empty message, then sets the text, restarts the wait and switches
 * the root on or off. Update counts up to the next SaveProgress, which reports its outcome back
 * through Show, with a reason or with an empty message.
 */
#include "game/state/SaveNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/state/Tovra_SaveLoad.h"

namespace {

using engine::GameObject;

constexpr float kHeight = 40;

engine::RectTransform* Rect(GameObject* g) {
  return static_cast<engine::RectTransform*>(g->transform());
}

engine::RectTransform* TopStrip(GameObject* g) {
  auto* r = Rect(g);
  r->anchorMin = {0, 1};
  r->anchorMax = {1, 1};
  r->pivot = {0.5f, 1};
  r->sizeDelta = {0, kHeight};
  r->anchoredPosition = {0, 0};
  return r;
}

}  // namespace

SaveNotice* SaveNotice::Create() {
  auto* root = GameObject::Create<engine::RectTransform>(kObjectName);
  engine::DontDestroyOnLoad(root);
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

  auto* strip = GameObject::Create<engine::RectTransform>("SaveNoticeStrip", root->transform());
  TopStrip(strip);
  auto* back = strip->AddComponent<engine::Image>();
  back->color = engine::Color(0.55f, 0.08f, 0.06f, 0.92f);
  back->raycastTarget = false;

  auto* label = GameObject::Create<engine::RectTransform>(kTextName, strip->transform());
  Rect(label)->Stretch();
  auto* text = label->AddComponent<engine::Text>();
  text->font = "DejaVuSans-Bold";
  text->fontSize = 22;
  text->color = engine::Color::white();
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;

  auto* notice = root->AddComponent<SaveNotice>();
  notice->text_ = text;
  Instance = notice;
  return notice;
}

void SaveNotice::Show(const std::string& message) {
  SaveNotice* notice = Instance.get();
  if (!notice) {
    // Hiding a notice that was never made needs no object, so a save that succeeds builds nothing.
    if (message.empty() || !engine::Engine::HasCurrent()) return;
    notice = Create();
  }
  if (notice->text_) notice->text_->text = message;
  // Saves made elsewhere report here too, so the next retry comes a full interval after the latest
  // attempt.
  notice->sinceTry_ = 0;
  notice->gameObject()->SetActive(!message.empty());
}

void SaveNotice::Update() {
  // Real time: a paused game or an open result panel still saves.
  sinceTry_ += engine::Time::unscaledDeltaTime;
  if (sinceTry_ < kRetrySeconds) return;
  // Cleared before the call: a save that throws is caught inside SaveProgress and may never reach
  // Show, and the next try must still wait its turn.
  sinceTry_ = 0;
  Tovra_SaveLoad::SaveProgress();  // hides this notice once it lands
}

std::string SaveNotice::Shown() {
  SaveNotice* notice = Instance.get();
  if (!notice || !notice->gameObject()->activeSelf() || !notice->text_) return {};
  return notice->text_->text;
}

void SaveNotice::OnDestroy() {
  // Another notice may hold Instance by now; only the one it points to may clear it.
  if (Instance.get() == this) Instance.reset();
}

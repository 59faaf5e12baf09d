/*
 * Keeps two messages apart, a lasting problem and passing news, and draws them as one block of
 * text in a strip built in code. Show and Tell each fetch the single notice through Get, change
 * their own message and its timer, then call Refresh, which alone derives text, height and
 * visibility from both. Update runs the two timers: one drops the news, the other calls for
 * another save while a problem stands.
 */
#include "game/state/SaveNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/state/Tovra_SaveLoad.h"

namespace {

using engine::GameObject;

constexpr float kLineHeight = 40;

engine::RectTransform* Rect(GameObject* g) {
  return static_cast<engine::RectTransform*>(g->transform());
}

// Counts newlines plus one, with empty text as zero: "a\nb" gives 2, so Refresh makes the strip 80
// high.
int Lines(const std::string& text) {
  int n = text.empty() ? 0 : 1;
  for (char c : text)
    n += c == '\n';
  return n;
}

}  // namespace

SaveNotice* SaveNotice::Get(bool create) {
  // Callers pass `create` as false for an empty message, so clearing a notice that was never made
  // builds nothing.
  if (SaveNotice* notice = Instance.get()) return notice;
  if (!create || !engine::Engine::HasCurrent()) return nullptr;

  auto* root = GameObject::Create<engine::RectTransform>(kObjectName);
  engine::DontDestroyOnLoad(root);
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

  auto* strip = GameObject::Create<engine::RectTransform>("SaveNoticeStrip", root->transform());
  auto* r = Rect(strip);
  // Anchored to both top corners with no extra width, the strip spans its parent; the pivot on its
  // top edge makes added lines grow it downward.
  r->anchorMin = {0, 1};
  r->anchorMax = {1, 1};
  r->pivot = {0.5f, 1};
  r->sizeDelta = {0, kLineHeight};
  r->anchoredPosition = {0, 0};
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
  notice->strip_ = r;
  Instance = notice;
  return notice;
}

void SaveNotice::Show(const std::string& problem) {
  SaveNotice* notice = Get(!problem.empty());
  if (!notice) return;
  notice->problem_ = problem;
  notice->sinceTry_ = 0;
  notice->Refresh();
}

void SaveNotice::Tell(const std::string& message) {
  SaveNotice* notice = Get(!message.empty());
  if (!notice) return;
  // Several things found at one start are all told, once each.
  if (notice->told_.find(message) == std::string::npos)
    notice->told_ += (notice->told_.empty() ? "" : "\n") + message;
  // One countdown covers all the news, so a later message also keeps the earlier ones up for the
  // full time.
  notice->tellLeft_ = kTellSeconds;
  notice->Refresh();
}

void SaveNotice::Refresh() {
  std::string shown = problem_;
  if (!told_.empty()) shown += (shown.empty() ? "" : "\n") + told_;
  if (text_) text_->text = shown;
  if (strip_) strip_->sizeDelta = {0, kLineHeight * static_cast<float>(Lines(shown))};
  gameObject()->SetActive(!shown.empty());
}

void SaveNotice::Update() {
  // Real time: a paused game or an open result panel still saves.
  const float dt = engine::Time::unscaledDeltaTime;
  // The countdown runs only while there is news, as the first test short-circuits the subtraction.
  if (!told_.empty() && (tellLeft_ -= dt) <= 0) {
    told_.clear();
    Refresh();
  }
  if (problem_.empty()) return;
  sinceTry_ += dt;
  if (sinceTry_ < kRetrySeconds) return;
  // Zeroed before the save, so the next try waits a full interval whatever this one brings.
  sinceTry_ = 0;
  Tovra_SaveLoad::SaveProgress();  // takes the problem away once it lands
}

std::string SaveNotice::Shown() {
  SaveNotice* notice = Instance.get();
  if (!notice || !notice->gameObject()->activeSelf() || !notice->text_) return {};
  return notice->text_->text;
}

void SaveNotice::OnDestroy() {
  // Only the registered notice clears the reference; destroying another leaves it in place.
  if (Instance.get() == this) Instance.reset();
}

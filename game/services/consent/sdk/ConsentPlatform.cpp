/*
 * Answers consent requests locally, with a stored status, adjustable settings and a dialog built
 * in code. Update and Load post their answers to a queue that ConsentPlatform::Update empties, so
 * callers get them after their own call has returned. Show opens the dialog at once, and its
 * callback runs directly from the button press through Dismiss. The status in the key-value store
 * links the steps: it is written before a callback runs, so the callback can read the settled
 * value.
 */
#include "game/services/consent/sdk/ConsentPlatform.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/BindListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

namespace {

// One process-wide object, separate from the engine system, so settings can be changed without a
// running engine.
ConsentPlatformSettings& Settings() {
  static ConsentPlatformSettings s;
  return s;
}

void StoreStatus(ConsentStatus status) {
  engine::KeyValueStore::SetInt(ConsentInformation::kStatusKey, static_cast<int>(status));
  engine::KeyValueStore::Save();
}

// The cast is unchecked and holds only for objects created with a RectTransform, as Box, Label and
// BuildDialog do.
engine::RectTransform* Rect(engine::GameObject* g) {
  return static_cast<engine::RectTransform*>(g->transform());
}

engine::GameObject* Box(const char* name, engine::GameObject* parent, engine::Vector2 pos,
                        engine::Vector2 size, engine::Color color) {
  auto* g = engine::GameObject::Create<engine::RectTransform>(name, parent->transform());
  Rect(g)->anchoredPosition = pos;
  Rect(g)->sizeDelta = size;
  g->AddComponent<engine::Image>()->color = color;
  return g;
}

engine::Text* Label(const char* name, engine::GameObject* parent, const std::string& text, int size,
                    engine::Vector2 pos, engine::Vector2 box) {
  auto* g = engine::GameObject::Create<engine::RectTransform>(name, parent->transform());
  Rect(g)->anchoredPosition = pos;
  Rect(g)->sizeDelta = box;
  auto* t = g->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->color = engine::Color::FromBytes(33, 33, 33);
  // The text lies over its button or panel, so it must not catch clicks meant for what is beneath
  // it.
  t->raycastTarget = false;
  return t;
}

engine::Button* PushButton(const char* name, engine::GameObject* parent, const char* caption,
                           engine::Vector2 pos, engine::Vector2 size, engine::Color color) {
  engine::GameObject* g = Box(name, parent, pos, size, color);
  auto* b = g->AddComponent<engine::Button>();
  // The caption is a child filling the button, named after it: ConsentFormAccept gets
  // ConsentFormAcceptText.
  engine::Text* t = Label((std::string(name) + "Text").c_str(), g, caption, 34, {}, size);
  t->color = engine::Color::white();
  return b;
}

}  // namespace

// ---- ConsentInformation ----

ConsentStatus ConsentInformation::consentStatus() {
  int v = engine::KeyValueStore::GetInt(kStatusKey, 0);
  // Guards the cast against a stored number outside the enum: -1 or 4 reads as Unknown, as does a
  // missing key through the default 0.
  if (v < 0 || v > static_cast<int>(ConsentStatus::Obtained)) return ConsentStatus::Unknown;
  return static_cast<ConsentStatus>(v);
}

void ConsentInformation::Update(const ConsentRequestParameters& request, ErrorCallback onComplete) {
  // Settings are read when the answer is delivered, not when it is requested, so a change made in
  // between counts.
  ConsentPlatform::current().Post([onComplete = std::move(onComplete)] {
    const ConsentPlatformSettings& s = Settings();
    // A failed update leaves the stored status as it was.
    if (s.updateFails) {
      if (onComplete) onComplete(FormError{1, "Consent information could not be updated"});
      return;
    }
    // An answer the player gave stays; otherwise the region decides.
    if (consentStatus() != ConsentStatus::Obtained)
      StoreStatus(s.consentRequired ? ConsentStatus::Required : ConsentStatus::NotRequired);
    if (onComplete) onComplete(std::nullopt);
  });
}

bool ConsentInformation::IsConsentFormAvailable() {
  return Settings().formAvailable;
}

void ConsentInformation::Reset() {
  engine::KeyValueStore::DeleteKey(kStatusKey);
  engine::KeyValueStore::Save();
}

void ConsentInformation::SetStatusForTests(ConsentStatus status) {
  StoreStatus(status);
}

// ---- ConsentForm ----

void ConsentForm::Load(LoadCallback onLoaded) {
  ConsentPlatform::current().Post([onLoaded = std::move(onLoaded)] {
    if (!onLoaded) return;
    // Availability is tested again here because it may have changed since the caller asked
    // IsConsentFormAvailable.
    if (Settings().loadFails || !Settings().formAvailable) {
      onLoaded(nullptr, FormError{2, "No consent form could be loaded"});
      return;
    }
    // The form must be owned by a shared_ptr, since BuildDialog hands out weak_from_this to its
    // buttons.
    onLoaded(std::make_shared<ConsentForm>(), std::nullopt);
  });
}

void ConsentForm::Show(ErrorCallback onDismissed) {
  if (Settings().showFails || isShowing()) {
    // The reason is worked out now and copied into the answer, because the dialog may have closed
    // by delivery. A refused Show leaves the open dialog and its callback untouched.
    std::string why =
        isShowing() ? "The consent form is already shown" : "The consent form could not be shown";
    ConsentPlatform::current().Post([onDismissed = std::move(onDismissed), why] {
      if (onDismissed) onDismissed(FormError{3, why});
    });
    return;
  }
  onDismissed_ = std::move(onDismissed);
  BuildDialog();
}

void ConsentForm::Dismiss(bool consented) {
  // Stored before the callback runs, because the callback reads the status to tell accept from
  // decline. Declining writes nothing, so Required stays Required.
  if (consented) StoreStatus(ConsentStatus::Obtained);
  if (dialog_) engine::Destroy(dialog_.get());
  // Clearing the reference makes isShowing false at once, so the callback may show the form again.
  dialog_.reset();
  // The callback is moved out first because it may call Show, which assigns onDismissed_, or
  // release this form. Running it from the member would let it be replaced or destroyed during its
  // own call.
  ErrorCallback done = std::move(onDismissed_);
  onDismissed_ = nullptr;
  if (done) done(std::nullopt);
}

void ConsentForm::BuildDialog() {
  using engine::Color;
  engine::BuildScope scope;
  auto* root = engine::GameObject::Create<engine::RectTransform>(kDialogName);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 1000;  // over everything the game shows
  // A sheet over the lower part of the screen rather than a full-screen
  // shade: the game's own consent panel above stays reachable while the form
  // is offered again.
  engine::GameObject* panel =
      Box("ConsentFormPanel", root, {0, -320}, {1920, 440}, Color::FromBytes(250, 250, 250));
  Label("ConsentFormTitle", panel, "Your privacy", 48, {0, 175}, {1800, 60});
  Label("ConsentFormBody", panel,
        "This game is free because it shows ads. With your consent, our ad partners use an "
        "identifier of this device and how you play to choose the ads you see and to measure "
        "them. Without it you still get ads, only less personal ones.",
        30, {0, 85}, {1800, 110});
  // Bound through a weak pointer so the button does not keep the form alive; Show's caller has to
  // hold it.
  PushButton(kAcceptName, panel, "Accept", {-230, -45}, {400, 100}, Color::FromBytes(46, 125, 50))
      ->onClick.AddListener(
          engine::ui::BindListener(weak_from_this(), [](ConsentForm& f) { f.Dismiss(true); }));
  PushButton(kDeclineName, panel, "Decline", {230, -45}, {400, 100},
             Color::FromBytes(117, 117, 117))
      ->onClick.AddListener(
          engine::ui::BindListener(weak_from_this(), [](ConsentForm& f) { f.Dismiss(false); }));
  // The link is looked up at the press, so a URL set while the dialog is open is used.
  PushButton(kPrivacyName, panel, "Privacy policy", {-230, -160}, {400, 70},
             Color::FromBytes(21, 101, 192))
      ->onClick.AddListener([] { engine::Application::OpenURL(Settings().privacyUrl); });
  PushButton(kTermsName, panel, "Terms of use", {230, -160}, {400, 70},
             Color::FromBytes(21, 101, 192))
      ->onClick.AddListener([] { engine::Application::OpenURL(Settings().termsUrl); });
  // From here isShowing is true and a second Show is refused.
  dialog_ = root;
}

// ---- ConsentPlatform ----

ConsentPlatform& ConsentPlatform::current() {
  return engine::Engine::Current().GetSystem<ConsentPlatform>();
}

ConsentPlatformSettings& ConsentPlatform::settings() {
  return Settings();
}

void ConsentPlatform::ResetForTests() {
  Settings() = ConsentPlatformSettings{};
}

void ConsentPlatform::Post(std::function<void()> answer) {
  queue_.push_back(std::move(answer));
}

void ConsentPlatform::Update() {
  // Answers posted while delivering wait for the next frame.
  std::vector<std::function<void()>> batch;
  // The swap leaves queue_ empty for new posts and keeps the loop's vector from changing under it.
  // If an update's callback calls Load, that answer goes out with the next Update.
  batch.swap(queue_);
  for (auto& answer : batch)
    engine::Engine::Guard(nullptr, "consent platform answer", answer);
}

}  // namespace sdk

/*
 * Builds test ads out of UI panels and labels and runs them on screen until they are removed.
 * CreateView makes a hidden banner or rectangle that its owner shows, hides and refills.
 * CreateFullScreen takes the keys, notes the start time and shows the ad at once; from then on
 * Update compares elapsed real time with the configured play times to drive the countdown, pay the
 * reward and reveal the close button. Close and Skip both mark the ad closed, take it down through
 * Remove and only then report to onClosed. Calling Remove directly takes the ad down without that
 * report.
 */
#include "game/services/ads/sdk/AdOverlay.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr Color kInk = Color::FromBytes(250, 250, 250);
constexpr Color kChip = Color::FromBytes(255, 196, 0);
constexpr Color kChipInk = Color::FromBytes(33, 33, 33);
constexpr Color kButton = Color::FromBytes(33, 33, 33, 220);
// Whatever the unit, the local networks serve test ads, and say so.
constexpr const char* kChipLabel = "Test Ad";

// The cast is unchecked and holds only for objects created with a RectTransform, as those in this
// file are.
RectTransform* R(GameObject* g) {
  return static_cast<RectTransform*>(g->transform());
}

// Scales the colour channels and keeps alpha: at a factor of 0.7 a channel of 0.5 becomes 0.35.
Color Darker(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

GameObject* Panel(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                  Color colour, bool blocks) {
  auto* g = GameObject::Create<RectTransform>(name, parent->transform());
  R(g)->anchoredPosition = pos;
  R(g)->sizeDelta = size;
  auto* image = g->AddComponent<engine::Image>();
  image->color = colour;
  // Decorative panels pass false, which leaves the pointer to the panel behind them.
  image->raycastTarget = blocks;
  return g;
}

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size,
                    Vector2 pos, Vector2 box, Color colour, bool bold = false) {
  auto* g = GameObject::Create<RectTransform>(name, parent->transform());
  R(g)->anchoredPosition = pos;
  R(g)->sizeDelta = box;
  auto* t = g->AddComponent<engine::Text>();
  t->text = text;
  t->font = bold ? "DejaVuSans-Bold" : "DejaVuSans";
  t->fontSize = size;
  t->color = colour;
  t->alignment = engine::TextAnchor::MiddleCenter;
  // A caption must not catch the pointer, or it would cover the button it labels.
  t->raycastTarget = false;
  return t;
}

GameObject* PressButton(const std::string& name, GameObject* parent, const std::string& caption,
                        Vector2 pos, Vector2 size, std::function<void()> onClick) {
  GameObject* g = Panel(name, parent, pos, size, kButton, true);
  auto* b = g->AddComponent<engine::Button>();
  b->onClick.AddListener(std::move(onClick));
  Label(name + "Text", g, caption, 34, {}, size, kInk, true);
  return g;
}

// Anchors and pivot of a view pinned to a screen edge or corner.
void Pin(RectTransform* r, AdAnchor anchor) {
  // The centre is the starting value, and the Center case keeps it.
  Vector2 a{0.5f, 0.5f};
  switch (anchor) {
    case AdAnchor::TopCenter:
      a = {0.5f, 1};
      break;
    case AdAnchor::TopLeft:
      a = {0, 1};
      break;
    case AdAnchor::TopRight:
      a = {1, 1};
      break;
    case AdAnchor::BottomCenter:
      a = {0.5f, 0};
      break;
    case AdAnchor::BottomLeft:
      a = {0, 0};
      break;
    case AdAnchor::BottomRight:
      a = {1, 0};
      break;
    case AdAnchor::Center:
      break;
  }
  // Anchors and pivot share one point, so a zero position sets the view flush with its edge. For
  // BottomCenter, {0.5, 0} puts the view's bottom middle on the bottom middle of the screen.
  r->anchorMin = r->anchorMax = r->pivot = a;
  r->anchoredPosition = {};
}

GameObject* CanvasRoot(const std::string& name, int order) {
  auto* root = GameObject::Create<RectTransform>(name);
  root->AddComponent<engine::Canvas>()->sortingOrder = order;
  // Keeps the ad alive across scene loads, so its owner has to remove it.
  engine::DontDestroyOnLoad(root);
  return root;
}

}  // namespace

AdOverlay* AdOverlay::CreateView(const std::string& name, AdKind kind, AdAnchor anchor,
                                 const AdCreative& creative) {
  GameObject* root = CanvasRoot(name, kBannerOrder);
  // Deactivated before the component and its children are added, so a half-built view is not
  // shown. It stays hidden until SetVisible(true).
  root->SetActive(false);
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->kind_ = kind;
  overlay->creative_ = creative;
  overlay->Build(anchor);
  overlay->Refresh();
  return overlay;
}

AdOverlay* AdOverlay::CreateFullScreen(const std::string& name, AdKind kind,
                                       const AdCreative& creative, Callbacks callbacks) {
  GameObject* root = CanvasRoot(name, kFullScreenOrder);
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->kind_ = kind;
  overlay->creative_ = creative;
  overlay->callbacks_ = std::move(callbacks);
  overlay->shownAt_ = engine::Engine::Current().realTime();
  // Set after AddComponent, so an OnEnable run inside that call would still see false and take no
  // keys. That is why the keys are captured explicitly below.
  overlay->fullScreen_ = true;
  // As a phone's full-screen ad does, it takes the keys as well as the
  // pointer: nothing pedals, pauses or restarts under it.
  engine::Input::CaptureKeys(overlay);
  overlay->BuildFullScreen();
  overlay->Refresh();
  // Fills the timer label at once instead of leaving it blank until the next frame. If the
  // rewarded length were 0, onReward would run here, before the caller has the returned pointer.
  overlay->Update();
  return overlay;
}

void AdOverlay::Build(AdAnchor anchor) {
  const bool rect = kind_ == AdKind::MRec;
  const Vector2 size = rect ? kRectangleSize : kBannerSize;
  GameObject* frame =
      Panel(gameObject()->name + "View", gameObject(), {}, size, creative_.colour, true);
  Pin(R(frame), anchor);
  content_ = frame;
  // Offsets count from the frame's centre. For the 704 x 110 banner the chip sits at (-286, 33),
  // which leaves 6 pixels to the left and top edges.
  Panel(gameObject()->name + "Chip", frame, {-size.x / 2 + 66, size.y / 2 - 22}, {120, 32}, kChip,
        false);
  Label(gameObject()->name + "ChipText", frame, kChipLabel, 20, {-size.x / 2 + 66, size.y / 2 - 22},
        {120, 32}, kChipInk, true);
  if (rect) {
    GameObject* art = Panel(gameObject()->name + "Art", frame, {0, 60}, {220, 220},
                            Darker(creative_.colour, 0.7f), false);
    initial_ = Label(gameObject()->name + "Initial", art, "", 140, {}, {220, 220}, kInk, true);
    title_ = Label(gameObject()->name + "Title", frame, "", 40, {0, -95}, {500, 60}, kInk, true);
    tagline_ = Label(gameObject()->name + "Tagline", frame, "", 26, {0, -160}, {500, 50}, kInk);
  } else {
    title_ = Label(gameObject()->name + "Title", frame, "", 36, {40, 18}, {600, 50}, kInk, true);
    tagline_ = Label(gameObject()->name + "Tagline", frame, "", 24, {40, -28}, {600, 40}, kInk);
  }
}

void AdOverlay::BuildFullScreen() {
  const std::string& n = gameObject()->name;
  GameObject* back = Panel(n + "View", gameObject(), {}, {}, creative_.colour, true);
  // Stretch makes the panel fill the canvas, so it is created with no size. As it blocks the
  // pointer, the game beneath gets no taps.
  R(back)->Stretch();
  content_ = back;
  Panel(n + "Chip", back, {-850, 500}, {140, 44}, kChip, false);
  Label(n + "ChipText", back, kChipLabel, 28, {-850, 500}, {140, 44}, kChipInk, true);
  GameObject* art =
      Panel(n + "Art", back, {0, 150}, {360, 360}, Darker(creative_.colour, 0.65f), false);
  initial_ = Label(n + "Initial", art, "", 220, {}, {360, 360}, kInk, true);
  title_ = Label(n + "Title", back, "", 84, {0, -110}, {1600, 110}, kInk, true);
  tagline_ = Label(n + "Tagline", back, "", 40, {0, -200}, {1600, 60}, kInk);
  timer_ = Label(n + "Timer", back, "", 34, {-580, 500}, {420, 50}, kInk);
  // The button handlers hold this reference instead of a raw pointer, so a click that arrives
  // after the ad is gone does nothing.
  engine::Ref<AdOverlay> self(this);
  const bool app = kind_ == AdKind::AppOpen;
  close_ = PressButton(n + "Close", back, app ? "Continue to game" : "Close",
                       app ? Vector2{0, -380} : Vector2{780, 480},
                       app ? Vector2{520, 100} : Vector2{260, 90}, [self] {
                         if (self) self->Close();
                       });
  close_->SetActive(false);
  // Skip takes the same corner and size as the rewarded Close button. Update hides Skip before it
  // shows Close, so the two do not overlap.
  if (kind_ == AdKind::Rewarded || kind_ == AdKind::RewardedInterstitial) {
    skip_ = PressButton(n + "Skip", back, "Skip", {780, 480}, {260, 90}, [self] {
      if (self) self->Skip();
    });
  }
}

void AdOverlay::Refresh() {
  // The pointers are tested because the formats differ: a banner has no initial. An empty
  // advertiser name gives an empty initial, since substr(0, 1) is valid on an empty string.
  if (title_) title_->text = creative_.advertiser;
  if (tagline_) tagline_->text = creative_.tagline;
  if (initial_) initial_->text = creative_.advertiser.substr(0, 1);
  if (content_) {
    if (auto* image = content_->GetComponent<engine::Image>()) image->color = creative_.colour;
  }
}

void AdOverlay::SetVisible(bool value) {
  gameObject()->SetActive(value);
}

bool AdOverlay::visible() const {
  return gameObject()->activeSelf();
}

void AdOverlay::SetCreative(const AdCreative& creative) {
  creative_ = creative;
  Refresh();
}

double AdOverlay::Elapsed() const {
  return engine::Engine::Current().realTime() - shownAt_;
}

void AdOverlay::OnEnable() {
  // Takes the keys back when a hidden full-screen ad is shown again, after OnDisable has released
  // them. Banners and rectangles leave the keys to the game.
  if (fullScreen_) engine::Input::CaptureKeys(this);
}

void AdOverlay::OnDisable() {
  engine::Input::ReleaseKeys(this);
}

void AdOverlay::Update() {
  // Only full-screen ads have a timer, so banners and rectangles stop here.
  if (!timer_ || closed_) return;
  // Escape is a phone's back button: it leaves the ad once it may be left.
  if (engine::Input::GetCapturedKeyDown(engine::KeyCode::Escape) && close_ &&
      close_->activeSelf()) {
    Close();
    // The ad has just been removed, so nothing below may touch it.
    return;
  }
  const AdPlayTimes& times = AdSimSettings::Times();
  const double t = Elapsed();
  switch (kind_) {
    case AdKind::Rewarded:
    case AdKind::RewardedInterstitial: {
      const double left = times.rewardedSeconds - t;
      if (left > 0) {
        // Rounds up, so 4.2 seconds left reads as 5 and the countdown never shows 0.
        timer_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
        return;
      }
      if (!rewarded_) {
        // Without this latch the reward would be paid again on each later frame. It is set, and
        // Close revealed, before onReward runs, so a callback that closes the ad straight away is
        // accepted and reported as rewarded.
        rewarded_ = true;
        timer_->text = "Reward earned";
        if (skip_) skip_->SetActive(false);
        close_->SetActive(true);
        // Last: the reward may start anything, even take this ad away.
        if (callbacks_.onReward) callbacks_.onReward();
      }
      return;
    }
    case AdKind::Interstitial:
    case AdKind::AppOpen: {
      // With a wait of 3 seconds and 1.4 elapsed, 1.6 remain and the label reads 2. Once the wait
      // is over, the test on the close button makes the reveal happen just once.
      const double wait =
          kind_ == AdKind::AppOpen ? times.appOpenCloseAfter : times.interstitialCloseAfter;
      const double left = wait - t;
      if (left > 0) {
        timer_->text = "Close in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
      } else if (!close_->activeSelf()) {
        timer_->text = "";
        close_->SetActive(true);
      }
      return;
    }
    case AdKind::Banner:
    case AdKind::MRec:
      return;
  }
}

// Ignored while the close button exists but is still hidden, so an early call from code has no
// effect. Views without that button are removed at once.
void AdOverlay::Close() {
  if (closed_) return;
  // The close button only shows once the ad allows it; a call from code
  // before then is honoured the same way a tap on a hidden button is not.
  if (close_ && !close_->activeSelf()) return;
  closed_ = true;
  // The callback and the result are moved to locals because Remove destroys the object that holds
  // them. Calling back last lets the receiver start another ad with this one already down.
  auto done = std::move(callbacks_.onClosed);
  const bool rewarded = rewarded_;
  Remove();
  if (done) done(rewarded);
}

void AdOverlay::Skip() {
  // Once the reward is earned Skip does nothing, so the ad can only end through Close, which
  // reports true. Formats without a skip button ignore the call as well.
  if (closed_ || rewarded_ || !skip_) return;
  closed_ = true;
  auto done = std::move(callbacks_.onClosed);
  Remove();
  if (done) done(false);
}

void AdOverlay::Remove() {
  // Set here too, so that after a direct Remove any later Update, Close or Skip returns early.
  closed_ = true;
  // Deactivating first takes the ad off the screen at once, whenever Destroy actually frees the
  // object.
  gameObject()->SetActive(false);
  engine::Destroy(gameObject());
}

}  // namespace sdk

/*
 * Hands out ad objects that own their creative, overlay and callbacks, and relays the app's pause
 * state to subscribers. Loads go to LocalAdNetwork; a banner draws itself when one fills, while a
 * full-screen load hands its caller a new object that can be shown once. Answers arrive on later
 * frames, so each object holds a shared alive_ token and its delayed work checks a weak copy
 * before touching it. The caller must keep a full-screen ad until it closes, since destroying the
 * object removes its overlay and silences its callbacks.
 */
#include "game/services/ads/sdk/MobileAds.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace sdk::admob {

namespace {

constexpr const char* kNetwork = "admob";
constexpr double kBannerRetrySeconds = 30;

// What lives as long as one run of the engine: the initialised flag and the
// app-state handlers.
class AdmobState : public engine::EngineSystem {
 public:
  bool initialized = false;
  std::vector<std::pair<int, std::function<void(AppState)>>> handlers;
  // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer handler.
  int nextHandler = 1;
  // Created with the first subscription and shared by all handlers.
  engine::Ref<engine::GameObject> listener;
};

AdmobState& State() {
  return engine::Engine::Current().GetSystem<AdmobState>();
}

// Hears the engine's pause notification, as the platform's lifecycle
// observer does for the real notifier.
class AppStateListener : public engine::Behaviour {
 public:
  void OnApplicationPause(bool paused) override {
    AppStateEventNotifier::Notify(paused ? AppState::Background : AppState::Foreground);
  }
};

AdAnchor Anchor(AdPosition p) {
  switch (p) {
    case AdPosition::Top:
      return AdAnchor::TopCenter;
    case AdPosition::Bottom:
      return AdAnchor::BottomCenter;
    case AdPosition::TopLeft:
      return AdAnchor::TopLeft;
    case AdPosition::TopRight:
      return AdAnchor::TopRight;
    case AdPosition::BottomLeft:
      return AdAnchor::BottomLeft;
    case AdPosition::BottomRight:
      return AdAnchor::BottomRight;
    case AdPosition::Center:
      return AdAnchor::Center;
  }
  return AdAnchor::TopCenter;
}

// Revenue of 0.0125 becomes 12500 micro-units. Rounding matters because the product can land just
// under a whole number, which a plain cast would cut down by one.
AdValue Paid(const AdCreative& c) {
  AdValue v;
  v.Value = static_cast<int64_t>(std::llround(c.revenue * 1e6));
  v.CurrencyCode = "USD";
  v.Precision = 1;  // estimated
  return v;
}

// Runs `fn` on a later frame unless the object behind `alive` is gone.
void Later(const std::shared_ptr<bool>& alive, double seconds, std::function<void()> fn) {
  // A weak copy does not keep the token alive: it expires when the owner is destroyed or puts a
  // new token in alive_. The check must come before fn, which usually captures a raw this.
  std::weak_ptr<bool> token = alive;
  LocalAdNetwork::After(seconds, [token, fn = std::move(fn)] {
    if (token.lock() && fn) fn();
  });
}

// Callbacks are optional, and calling an empty std::function would throw.
template <class F, class... A>
void Fire(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

}  // namespace

const char* ToString(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "Top";
    case AdPosition::Bottom:
      return "Bottom";
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomRight:
      return "BottomRight";
    case AdPosition::Center:
      return "Center";
  }
  return "Top";
}

// The flag is set before done runs, so done already sees IsInitialized as true. Loads here do not
// check the flag.
void MobileAds::Initialize(std::function<void(const InitializationStatus&)> done) {
  LocalAdNetwork::After(0.3, [done = std::move(done)] {
    State().initialized = true;
    if (done) done(InitializationStatus{});
  });
}

bool MobileAds::IsInitialized() {
  return engine::Engine::HasCurrent() && State().initialized;
}

// ---- banner view ----

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : unit_(std::move(adUnitId)), size_(size), position_(position) {}

// Expires the token, so a pending load or retry does not reach the dead object.
BannerView::~BannerView() {
  Destroy();
}

void BannerView::LoadAd(const AdRequest&) {
  // The height picks the format: 50 loads a banner, 250 an MRec.
  const AdKind kind = size_.height > 100 ? AdKind::MRec : AdKind::Banner;
  std::weak_ptr<bool> token = alive_;
  LocalAdNetwork::Load(kNetwork, kind, unit_, [this, token, kind](const LoadAnswer& a) {
    if (!token.lock()) return;
    if (!a.filled) {
      // A banner view keeps trying on its own, as it refreshes: the manager
      // waits for its next notification rather than asking again.
      Later(alive_, kBannerRetrySeconds, [this] { LoadAd(AdRequest{}); });
      // Each failed try is reported, including the repeats. The retry goes through Later, so
      // Destroy cancels it.
      return Fire(OnBannerAdLoadFailed, LoadAdError{a.errorCode, a.error});
    }
    if (view_) {
      // A refresh keeps the view and its position and replaces only the creative.
      view_->SetCreative(a.creative);
    } else {
      view_ = AdOverlay::CreateView(kind == AdKind::MRec ? "AdmobAdaptiveAd" : "AdmobBannerAd",
                                    kind, Anchor(position_), a.creative);
    }
    // Applies a Hide made while the load was running, and comes before the notification so that
    // its handler sees the right IsVisible.
    view_->SetVisible(!hidden_);
    Fire(OnBannerAdLoaded);
    if (!hidden_) Fire(OnAdPaid, Paid(a.creative));
  });
}

// The flag is kept even without a view, so the next fill comes up visible.
void BannerView::Show() {
  hidden_ = false;
  if (view_) view_->SetVisible(true);
}

void BannerView::Hide() {
  hidden_ = true;
  if (view_) view_->SetVisible(false);
}

bool BannerView::IsVisible() const {
  return view_ && view_->visible();
}

void BannerView::Destroy() {
  *alive_ = false;
  // The old token expires here, which drops pending answers and retries. The new one leaves the
  // object usable: LoadAd can be called again and builds a fresh view.
  alive_ = std::make_shared<bool>(true);
  if (view_) view_->Remove();
  view_ = {};
}

// ---- full-screen formats ----

FullScreenAd::FullScreenAd(AdKind kind, std::string unit, AdCreative creative)
    : kind_(kind), unit_(std::move(unit)), creative_(std::move(creative)) {
  response_ = {creative_.creativeId, "AdMob Network"};
}

FullScreenAd::~FullScreenAd() {
  if (view_) view_->Remove();
}

// Final, unlike the banner's Destroy: CanShowAd stays false. The token is kept, so a later Show
// can still report its failure.
void FullScreenAd::Destroy() {
  destroyed_ = true;
  if (view_) view_->Remove();
  view_ = {};
}

void FullScreenAd::LoadInto(AdKind kind, const std::string& unit,
                            std::function<void(const LoadAnswer&)> done) {
  LocalAdNetwork::Load(kNetwork, kind, unit, std::move(done));
}

void FullScreenAd::Play(std::function<void(const Reward&)> onReward) {
  // A display failure leaves shown_ false, so the same ad can be tried again.
  if (!CanShowAd() || LocalAdNetwork::DisplayFails(kNetwork, kind_)) {
    // Having been shown wins over being destroyed: an ad that is both reports code 1, and the
    // other two cases report 3.
    AdError e{shown_ ? 1 : 3, shown_       ? "The ad has already been shown."
                              : destroyed_ ? "The ad has been destroyed."
                                           : "The ad failed to show."};
    return Later(alive_, 0, [this, e] { Fire(OnAdFullScreenContentFailed, e); });
  }
  // Never cleared, so a second Show fails both during playback and after closing.
  shown_ = true;
  const std::string name =
      kind_ == AdKind::AppOpen ? "AdmobAppOpenAd" : "AdmobRewardedInterstitialAd";
  std::weak_ptr<bool> token = alive_;
  AdOverlay::Callbacks cb;
  // App-open ads pass an empty function and so get no reward callback.
  if (onReward) {
    cb.onReward = [token, onReward] {
      if (token.lock()) onReward(Reward{});
    };
  }
  cb.onClosed = [this, token](bool) {
    if (!token.lock()) return;
    view_ = {};
    Fire(OnAdFullScreenContentClosed);
  };
  view_ = AdOverlay::CreateFullScreen(name, kind_, creative_, std::move(cb));
  // Opened, impression and paid go out in this order in one later call, after Show has returned.
  Later(alive_, 0, [this] {
    Fire(OnAdFullScreenContentOpened);
    Fire(OnAdImpressionRecorded);
    Fire(OnAdPaid, Paid(creative_));
  });
}

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, LoadDone done) {
  LoadInto(AdKind::AppOpen, adUnitId, [adUnitId, done = std::move(done)](const LoadAnswer& a) {
    if (!done) return;
    if (!a.filled) return done(nullptr, LoadAdError{a.errorCode, a.error});
    // The constructor is not public, so make_shared could not reach it. The callback receives the
    // only reference: if it keeps none, the ad is destroyed at once.
    done(std::shared_ptr<AppOpenAd>(new AppOpenAd(AdKind::AppOpen, adUnitId, a.creative)),
         std::nullopt);
  });
}

void AppOpenAd::Show() {
  Play({});
}

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadDone done) {
  LoadInto(AdKind::RewardedInterstitial, adUnitId,
           [adUnitId, done = std::move(done)](const LoadAnswer& a) {
             if (!done) return;
             // The caller gets either an ad or an error: a null pointer comes with the error, and
             // a filled answer with nullopt.
             if (!a.filled) return done(nullptr, LoadAdError{a.errorCode, a.error});
             done(std::shared_ptr<RewardedInterstitialAd>(new RewardedInterstitialAd(
                      AdKind::RewardedInterstitial, adUnitId, a.creative)),
                  std::nullopt);
           });
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> userRewardEarnedCallback) {
  Play(std::move(userRewardEarnedCallback));
}

// ---- app state ----

int AppStateEventNotifier::AddAppStateChanged(std::function<void(AppState)> handler) {
  AdmobState& s = State();
  if (!s.listener) {
    engine::GameObject* g = engine::GameObject::Create("AppStateNotifier");
    engine::DontDestroyOnLoad(g);
    g->AddComponent<AppStateListener>();
    s.listener = g;
  }
  int id = s.nextHandler++;
  s.handlers.emplace_back(id, std::move(handler));
  return id;
}

// Does nothing without an engine or its state, so an owner may unsubscribe during shutdown.
// Unknown ids are ignored.
void AppStateEventNotifier::RemoveAppStateChanged(int id) {
  if (!engine::Engine::HasCurrent()) return;
  auto* s = engine::Engine::Current().FindSystem<AdmobState>();
  if (!s) return;
  std::erase_if(s->handlers, [id](const auto& h) { return h.first == id; });
}

// Works on a copy of the list, so a handler removed during the round is still called in it, and
// one added waits for the next change.
void AppStateEventNotifier::Notify(AppState state) {
  auto handlers = State().handlers;  // a handler may unsubscribe
  for (auto& h : handlers)
    if (h.second) h.second(state);
}

}  // namespace sdk::admob

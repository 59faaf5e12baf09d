/*
 * Keeps one record per ad unit id and carries it from load through display to payment. The load,
 * show and hide calls pick an ad kind and pass to shared helpers, which get a creative from
 * LocalAdNetwork, draw it with AdOverlay and report through the events of that kind. Records,
 * flags and events live together in MaxState. The key must be set before initialisation; earlier
 * loads wait in a queue, while earlier full-screen shows are dropped with a warning. A full-screen
 * unit needs a new load after each show, whereas a banner or MRec keeps one view and swaps its
 * creative.
 */
#include "game/services/ads/sdk/MaxSdk.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "game/services/ads/sdk/AdOverlay.h"
#include "game/services/ads/sdk/LocalAdNetwork.h"

namespace sdk::max {

namespace {

constexpr const char* kNetwork = "max";

struct Unit {
  AdKind kind = AdKind::Interstitial;
  BannerPosition position = BannerPosition::TopCenter;
  bool loading = false;
  bool showing = false;
  bool visible = false;  // banners and MRecs: shown by the caller
  std::optional<AdCreative> loaded;
  std::string paidFor;  // the creative whose impression was paid last
  AdInfo info;
  engine::Ref<AdOverlay> view;
};

// What lives as long as one run of the engine.
class MaxState : public engine::EngineSystem {
 public:
  std::string sdkKey;
  bool initialized = false;
  bool debugger = false;
  // Keyed by ad unit id; loading or showing an unknown id creates its entry. References into a
  // std::map survive insertions, so a listener may start other units while an event is still
  // reading this unit's info.
  std::map<std::string, Unit> units;
  // Loads asked for before the SDK was up; they start once it is.
  std::vector<std::pair<std::string, AdKind>> waiting;
  engine::Event<SdkConfiguration> onInitialized;
  AdEvents banner, mrec, interstitial, rewarded, appOpen;
};

MaxState& State() {
  return engine::Engine::Current().GetSystem<MaxState>();
}

// Both rewarded kinds share one group of events, so their listeners tell them apart by unit id.
// The return after the switch covers values outside the enum.
AdEvents& EventsOf(AdKind kind) {
  MaxState& s = State();
  switch (kind) {
    case AdKind::Banner:
      return s.banner;
    case AdKind::MRec:
      return s.mrec;
    case AdKind::Interstitial:
      return s.interstitial;
    case AdKind::Rewarded:
    case AdKind::RewardedInterstitial:
      return s.rewarded;
    case AdKind::AppOpen:
      return s.appOpen;
  }
  return s.interstitial;
}

const char* FormatName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "BANNER";
    case AdKind::MRec:
      return "MREC";
    case AdKind::Interstitial:
      return "INTER";
    case AdKind::Rewarded:
    case AdKind::RewardedInterstitial:
      return "REWARDED";
    case AdKind::AppOpen:
      return "APPOPEN";
  }
  return "INTER";
}

const char* ViewName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "MaxBannerAd";
    case AdKind::MRec:
      return "MaxMRecAd";
    case AdKind::Interstitial:
      return "MaxInterstitialAd";
    case AdKind::Rewarded:
    case AdKind::RewardedInterstitial:
      return "MaxRewardedAd";
    case AdKind::AppOpen:
      return "MaxAppOpenAd";
  }
  return "MaxAd";
}

// The three middle positions all map to the overlay's single Center anchor.
AdAnchor Anchor(BannerPosition p) {
  switch (p) {
    case BannerPosition::TopLeft:
      return AdAnchor::TopLeft;
    case BannerPosition::TopCenter:
      return AdAnchor::TopCenter;
    case BannerPosition::TopRight:
      return AdAnchor::TopRight;
    case BannerPosition::BottomLeft:
      return AdAnchor::BottomLeft;
    case BannerPosition::BottomCenter:
      return AdAnchor::BottomCenter;
    case BannerPosition::BottomRight:
      return AdAnchor::BottomRight;
    case BannerPosition::Centered:
    case BannerPosition::CenterLeft:
    case BannerPosition::CenterRight:
      return AdAnchor::Center;
  }
  return AdAnchor::TopCenter;
}

// Placement stays empty here because it is known only at show time, when Show fills it in. A
// source "X" with an interstitial gives the network placement "X INTER".
AdInfo InfoOf(const std::string& unit, AdKind kind, const AdCreative& c) {
  AdInfo i;
  i.AdUnitIdentifier = unit;
  i.AdFormat = FormatName(kind);
  i.NetworkName = c.source;
  i.NetworkPlacement = c.source + " " + FormatName(kind);
  i.CreativeIdentifier = c.creativeId;
  i.Revenue = c.revenue;
  return i;
}

// Guards full-screen shows only: Load queues early requests instead. A refused show raises no
// event, just the warning.
bool Ready() {
  if (State().initialized) return true;
  engine::Log::Warning("MAX SDK: called before the SDK was initialised; ignored");
  return false;
}

// Each notification goes out on a later frame, and only if the unit is still
// the one it was about (a unit is never removed, so its key is enough).
template <class... A>
void Notify(engine::Event<std::string, A...> AdEvents::*event, AdKind kind, std::string unit,
            A... args) {
  // The member pointer names the event, and the group is looked up by kind when the timer fires.
  // Arguments are captured by value, so listeners get the info as it was at the call even if the
  // unit has changed since.
  LocalAdNetwork::After(
      0, [event, kind, unit, args...] { (EventsOf(kind).*event).Invoke(unit, args...); });
}

// Shows a loaded view's creative and pays for its impression once.
void Present(const std::string& id, Unit& u) {
  // No view yet means no fill yet. The wish to be visible stays in the unit, and the fill calls
  // Present again.
  if (!u.view) return;
  u.view->SetVisible(u.visible);
  // Hiding and showing the same creative pays once, because its id already matches paidFor. When a
  // refresh brings a creative with another id, a visible view pays again, and a hidden one pays on
  // its next show.
  if (u.visible && u.loaded && u.paidFor != u.loaded->creativeId) {
    u.paidFor = u.loaded->creativeId;
    Notify(&AdEvents::OnAdRevenuePaidEvent, u.kind, id, u.info);
  }
}

void Load(const std::string& id, AdKind kind) {
  Unit& u = State().units[id];
  u.kind = kind;
  // The unit exists from now on, but the request waits. Queuing the same id twice starts one load,
  // since the first sets loading and the second returns below.
  if (!State().initialized) {
    State().waiting.emplace_back(id, kind);
    return;
  }
  // A full-screen unit holds one unused ad and takes no other until that is shown and closed. A
  // banner or MRec may load over its current creative, which is how it refreshes. A refused load
  // raises no event.
  if (u.loading || u.showing || (u.loaded && kind != AdKind::Banner && kind != AdKind::MRec))
    return;
  u.loading = true;
  LocalAdNetwork::Load(kNetwork, kind, id, [id, kind](const LoadAnswer& a) {
    // Looked up again by id, as the answer comes on a later frame. A failed load leaves any
    // earlier creative and info in place.
    Unit& unit = State().units[id];
    unit.loading = false;
    if (!a.filled) {
      EventsOf(kind).OnAdLoadFailedEvent.Invoke(id, ErrorInfo{a.errorCode, a.error});
      return;
    }
    unit.loaded = a.creative;
    // Must be set before Present, which passes this info on with the payment.
    unit.info = InfoOf(id, kind, a.creative);
    if (kind == AdKind::Banner || kind == AdKind::MRec) {
      if (unit.view)
        unit.view->SetCreative(a.creative);
      else
        unit.view = AdOverlay::CreateView(ViewName(kind), kind, Anchor(unit.position), a.creative);
      Present(id, unit);
    }
    // Runs directly, while Present's payment goes out on a later frame, so listeners hear of the
    // load before the revenue.
    EventsOf(kind).OnAdLoadedEvent.Invoke(id, unit.info);
  });
}

// May come before the load has filled: the flag is kept, and the fill then creates the view
// already visible.
void SetVisible(const std::string& id, AdKind kind, bool visible) {
  Unit& u = State().units[id];
  u.kind = kind;
  u.visible = visible;
  Present(id, u);
}

// Uses find so that asking about an unknown id does not create a unit. Without a running engine
// the answer is false.
bool IsReady(const std::string& id) {
  if (!engine::Engine::HasCurrent()) return false;
  auto& units = State().units;
  auto it = units.find(id);
  return it != units.end() && it->second.loaded && !it->second.showing;
}

void Show(const std::string& id, AdKind kind, const std::string& placement) {
  if (!Ready()) return;
  Unit& u = State().units[id];
  // The checks run in this order, so a display failure is drawn only for an ad that could play.
  // After such a failure the creative stays loaded and the caller can show it again.
  if (!u.loaded || u.showing || LocalAdNetwork::DisplayFails(kNetwork, kind)) {
    ErrorInfo e{-24, u.loaded ? "Ad failed to display" : "Ad not ready"};
    return Notify(&AdEvents::OnAdDisplayFailedEvent, kind, id, e, u.info);
  }
  // Copied out before the reset destroys it. From here the unit is not ready, so one load gives
  // one show.
  AdCreative creative = *u.loaded;
  u.loaded.reset();
  u.showing = true;
  u.info.Placement = placement;
  AdOverlay::Callbacks cb;
  // Other kinds get no reward callback. The reward sent is the default one, label "reward" and
  // amount 1.
  if (kind == AdKind::Rewarded) {
    cb.onReward = [id] {
      EventsOf(AdKind::Rewarded)
          .OnAdReceivedRewardEvent.Invoke(id, Reward{}, State().units[id].info);
    };
  }
  cb.onClosed = [id, kind](bool) {
    Unit& unit = State().units[id];
    // Cleared before the hidden event, so a listener can load the next ad from inside its handler;
    // Load refuses a unit that is still showing.
    unit.showing = false;
    unit.view = {};
    EventsOf(kind).OnAdHiddenEvent.Invoke(id, unit.info);
  };
  u.view = AdOverlay::CreateFullScreen(ViewName(kind), kind, creative, std::move(cb));
  Notify(&AdEvents::OnAdDisplayedEvent, kind, id, u.info);
  Notify(&AdEvents::OnAdRevenuePaidEvent, kind, id, u.info);
}

}  // namespace

const char* ToString(BannerPosition position) {
  switch (position) {
    case BannerPosition::TopLeft:
      return "TopLeft";
    case BannerPosition::TopCenter:
      return "TopCenter";
    case BannerPosition::TopRight:
      return "TopRight";
    case BannerPosition::Centered:
      return "Centered";
    case BannerPosition::CenterLeft:
      return "CenterLeft";
    case BannerPosition::CenterRight:
      return "CenterRight";
    case BannerPosition::BottomLeft:
      return "BottomLeft";
    case BannerPosition::BottomCenter:
      return "BottomCenter";
    case BannerPosition::BottomRight:
      return "BottomRight";
  }
  return "TopCenter";
}

// The events belong to the current engine run's state, so subscriptions do not carry over to
// another run.
engine::Event<SdkConfiguration>& MaxSdkCallbacks::OnSdkInitializedEvent() {
  return State().onInitialized;
}
AdEvents& MaxSdkCallbacks::Banner() {
  return State().banner;
}
AdEvents& MaxSdkCallbacks::MRec() {
  return State().mrec;
}
AdEvents& MaxSdkCallbacks::Interstitial() {
  return State().interstitial;
}
AdEvents& MaxSdkCallbacks::Rewarded() {
  return State().rewarded;
}
AdEvents& MaxSdkCallbacks::AppOpen() {
  return State().appOpen;
}

void MaxSdk::SetSdkKey(const std::string& sdkKey) {
  State().sdkKey = sdkKey;
}

void MaxSdk::InitializeSdk() {
  if (State().sdkKey.empty()) {
    engine::Log::Warning("MAX SDK: no SDK key set; not initialised");
    return;
  }
  LocalAdNetwork::After(0.4, [] {
    MaxState& s = State();
    if (s.initialized) return;
    // Set before the queue is run, or Load would put each request straight back into it.
    s.initialized = true;
    // Taken out of the state first, so the loop walks a list that no call can grow. Answers come
    // on later frames, so listeners hear of the initialisation before any of these loads.
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    for (auto& [id, kind] : waiting)
      Load(id, kind);
    s.onInitialized.Invoke(SdkConfiguration{true});
  });
}

bool MaxSdk::IsInitialized() {
  return engine::Engine::HasCurrent() && State().initialized;
}

void MaxSdk::ShowMediationDebugger() {
  // The stand-in mediates nothing, so its debugger has nothing to list; it
  // only tells that it was asked for.
  State().debugger = true;
  engine::Log::Info("MAX SDK: mediation debugger: local ad network, all units test units");
}

bool MaxSdk::mediationDebuggerShown() {
  return engine::Engine::HasCurrent() && State().debugger;
}

// The position is stored before loading because the fill reads it to build the view. The banner
// stays hidden until ShowBanner.
void MaxSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  State().units[adUnitId].position = position;
  Load(adUnitId, AdKind::Banner);
}
void MaxSdk::ShowBanner(const std::string& adUnitId) {
  SetVisible(adUnitId, AdKind::Banner, true);
}
void MaxSdk::HideBanner(const std::string& adUnitId) {
  SetVisible(adUnitId, AdKind::Banner, false);
}

// Only records the unit; unlike CreateBanner, it needs a separate LoadMRec to fetch an ad.
void MaxSdk::CreateMRec(const std::string& adUnitId, AdViewPosition position) {
  Unit& u = State().units[adUnitId];
  u.kind = AdKind::MRec;
  u.position = position;
}
void MaxSdk::LoadMRec(const std::string& adUnitId) {
  Load(adUnitId, AdKind::MRec);
}
void MaxSdk::ShowMRec(const std::string& adUnitId) {
  SetVisible(adUnitId, AdKind::MRec, true);
}
void MaxSdk::HideMRec(const std::string& adUnitId) {
  SetVisible(adUnitId, AdKind::MRec, false);
}

void MaxSdk::LoadInterstitial(const std::string& adUnitId) {
  Load(adUnitId, AdKind::Interstitial);
}
bool MaxSdk::IsInterstitialReady(const std::string& adUnitId) {
  return IsReady(adUnitId);
}
// The third argument, custom data, is ignored here and in the other two show calls.
void MaxSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                              const std::string&) {
  Show(adUnitId, AdKind::Interstitial, placement);
}

void MaxSdk::LoadRewardedAd(const std::string& adUnitId) {
  Load(adUnitId, AdKind::Rewarded);
}
bool MaxSdk::IsRewardedAdReady(const std::string& adUnitId) {
  return IsReady(adUnitId);
}
void MaxSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                            const std::string&) {
  Show(adUnitId, AdKind::Rewarded, placement);
}

void MaxSdk::LoadAppOpenAd(const std::string& adUnitId) {
  Load(adUnitId, AdKind::AppOpen);
}
bool MaxSdk::IsAppOpenAdReady(const std::string& adUnitId) {
  return IsReady(adUnitId);
}
void MaxSdk::ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                           const std::string&) {
  Show(adUnitId, AdKind::AppOpen, placement);
}

// Returns a copy, and does not create a unit for an unknown id. The info outlives the ad: it stays
// after closing until the next fill replaces it.
AdInfo MaxSdk::GetAdInfo(const std::string& adUnitId) {
  if (!engine::Engine::HasCurrent()) return {};
  auto& units = State().units;
  auto it = units.find(adUnitId);
  return it == units.end() ? AdInfo{} : it->second.info;
}

}  // namespace sdk::max

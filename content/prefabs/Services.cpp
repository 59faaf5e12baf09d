#include "content/prefabs/Services.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "content/data/ContentFolder.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "game/services/ads/AdmobAdsManager.h"
#include "game/services/ads/AdsConfigManager.h"
#include "game/services/ads/MaxMediationManager.h"
#include "game/services/ads/SafeArea.h"
#include "game/services/analytics/FirebaseAnalytics.h"
#include "game/services/promotion/CrossPromotionAdHandler.h"
#include "game/services/promotion/PromoIcons.h"
#include "game/services/promotion/Tovra_CrossPromotion.h"
#include "game/services/remote_config/RemoteConfigManager.h"

namespace content {

namespace {

using engine::GameObject;
namespace th = theme;

// Sorting orders of the service screens: over the game's screens, under the
// ads (banners 900, full-screen ads 1000), which the networks always draw on
// top, as a phone does: the app-open ad opens over its loading screen.
constexpr int kBannerStripOrder = 890;
// Between the two ad levels: the loading screen covers a banner at 900, yet an app-open ad at 1000
// still opens over it.
constexpr int kLoadingOrder = 950;
// Above the loading screen, so when both are up the offline message is the one the player sees.
constexpr int kNoInternetOrder = 960;

// Gives each service screen a canvas of its own, so its sorting order can be set apart from the
// game's canvases.
GameObject* ServiceCanvas(const std::string& name, GameObject* parent, int order) {
  auto* root = GameObject::Create<engine::RectTransform>(name, parent->transform());
  root->AddComponent<engine::Canvas>()->sortingOrder = order;
  return root;
}

// The frame behind a top banner. Only as wide as the banner, and it lets
// pointers through, so the screens' corner buttons stay usable.
GameObject* BannerStrip(GameObject* parent) {
  GameObject* canvas = ServiceCanvas("BannerBgCanvas", parent, kBannerStripOrder);
  GameObject* strip = ui::MakePanel("BannerBg", canvas, {}, {716, 118}, th::kPanel);
  strip->GetComponent<engine::Image>()->raycastTarget = false;
  auto* r = ui::Rect(strip);
  // Anchors and pivot all sit at the middle of the top edge, so the zero offset on the next line
  // puts the strip flush with the top of the screen at any resolution.
  r->anchorMin = r->anchorMax = r->pivot = {0.5f, 1};
  r->anchoredPosition = {};
  // Only the strip is switched off and its canvas stays active, so whoever holds the returned
  // pointer shows the strip by activating that one object. The two screens below work the same
  // way.
  strip->SetActive(false);
  return strip;
}

GameObject* LoadingScreen(GameObject* parent) {
  GameObject* canvas = ServiceCanvas("AppOpenLoadingCanvas", parent, kLoadingOrder);
  GameObject* panel = ui::MakePanel("AppOpenLoading", canvas, {}, {}, th::kBackground);
  // The panel is made with an empty size because stretching it to the canvas decides the size.
  ui::Rect(panel)->Stretch();
  ui::MakeText("AppOpenLoadingTitle", panel, "SPOKES", th::kTitleSize, {0, 80}, {1200, 110},
               th::kAccent)
      ->font = th::kFontBold;
  ui::MakeText("AppOpenLoadingText", panel, "Loading...", th::kBodySize, {0, -60}, {1200, 60},
               th::kText);
  panel->SetActive(false);
  return panel;
}

// Blocks the whole screen while a ride finds the device offline; it goes by
// itself once the connection is back.
GameObject* NoInternetPanel(GameObject* parent) {
  GameObject* canvas = ServiceCanvas("NoInternetCanvas", parent, kNoInternetOrder);
  GameObject* panel = ui::MakePanel("NoInternetPanel", canvas, {}, {}, th::kBackground);
  // The panel behind the box does the blocking: it fills the canvas and, unlike the box, does not
  // have its raycasts turned off.
  ui::Rect(panel)->Stretch();
  GameObject* box = ui::MakePanel("NoInternetBox", panel, {0, 0}, {1100, 460}, th::kPanel);
  box->GetComponent<engine::Image>()->raycastTarget = false;
  ui::MakeText("NoInternetTitle", box, "No Internet Connection", th::kHeadingSize, {0, 130},
               {1000, 80}, th::kAccent)
      ->font = th::kFontBold;
  ui::MakeText("NoInternetText", box,
               "Please turn on mobile data or Wi-Fi.\nThe game goes on as soon as you are online.",
               th::kBodySize, {0, -40}, {1000, 160}, th::kText);
  ui::MakeText("NoInternetWaiting", box, "Waiting for a connection...", th::kSmallSize, {0, -165},
               {1000, 50}, th::kBarFill);
  panel->SetActive(false);
  return panel;
}

// The mediation network's SDK key is a credential, so it is read from a
// setting rather than written into the code: SPOKES_AD_SDK_KEY when set (a
// release build's own key), else data/ad_network.json. Without either the
// network stays off and says so, and the other network still serves.
std::string AdSdkKey() {
  if (const char* env = std::getenv("SPOKES_AD_SDK_KEY"); env && *env) return env;
  std::string error;
  const std::string path = ContentFolder() + "/data/ad_network.json";
  std::optional<nlohmann::ordered_json> doc = engine::JsonFile::Read(path, error);
  if (doc && doc->is_object() && doc->contains("maxSdkKey") && (*doc)["maxSdkKey"].is_string())
    return (*doc)["maxSdkKey"].get<std::string>();
  engine::Log::Warning("ad_network.json: no maxSdkKey (" + (error.empty() ? path : error) + ")");
  return {};
}

// The build's ad settings, as the scene sets them. The live identifiers are
// the build's own; test mode swaps in the networks' test units.
void ConfigureAds(AdsConfigManager* c, GameObject* services) {
  c->adType = AdsType::LiveAds;
  c->MaxSDKId = AdSdkKey();
  c->AdmobAppId = "ca-app-pub-5273018846193357~4081726395";
  c->useAppOpenAd = true;
  c->showAppOpenOnStart = true;
  c->showAppOpenOnResume = true;
  c->maxAppOpenId = "e61b0c4f9a27d853";
  c->admobAppOpenId = "ca-app-pub-5273018846193357/7390518264";
  c->appOpenForegroundLoadingScreen = LoadingScreen(services);
  c->useBannerAd = true;
  c->bannerPosition = BannerPositions::TopCenter;
  c->maxBannerId = "2f9d6a1c0e4b7385";
  c->admobBannerId = "ca-app-pub-5273018846193357/1846290573";
  c->bannerBg = BannerStrip(services);
  c->useAdaptiveAd = true;
  c->adaptivePosition = BannerPositions::BottomLeft;
  c->maxAdaptiveId = "7c3e5a9f1b0d2468";
  c->admobAdaptiveId = "ca-app-pub-5273018846193357/6203957418";
  c->useInterstitialAd = true;
  c->maxInterstitialId = "a4d8f0c2e6b19375";
  c->useRewardedInterstitialAd = true;
  c->admobRewardedInterstitialId = "ca-app-pub-5273018846193357/3958162740";
  c->useRewardedVideoAd = true;
  c->maxRewardedVideoId = "5b7e9d1f3a0c2846";
  c->useNoInternetPanel = true;
  c->noInternetPanel = NoInternetPanel(services);
}

}  // namespace

// With BeforeConsent it stops after the remote settings and analytics, so no ad component exists
// yet. A later call with ads builds both objects again: the second services copy removes itself
// while the ads object, being separate, stays. Putting the ads on the services object would lose
// them in that case. The ads object is neither returned nor a child of the returned one.
engine::GameObject* CreateServices(ServicesUse use) {
  engine::BuildScope scope;
  GameObject* services = GameObject::Create("Services");
  auto* remote = services->AddComponent<RemoteConfigManager>();
  remote->remoteConfigVariables = SceneRemoteConfigVariables();
  services->AddComponent<FirebaseAnalytics>()->debugLogs = false;
  if (use == ServicesUse::BeforeConsent) return services;
  // The ads on an object of their own: a screen after the consent prompt
  // adds them to the services the prompt started. The configuration first:
  // it fills in both managers when it wakes.
  GameObject* ads = GameObject::Create("AdServices");
  // The object is used twice: it owns the configuration component and is the parent of the screens
  // ConfigureAds builds.
  ConfigureAds(ads->AddComponent<AdsConfigManager>(), ads);
  ads->AddComponent<AdmobAdsManager>();
  ads->AddComponent<MaxMediationManager>();
  ads->AddComponent<SafeAreaManager>();
  return services;
}

engine::GameObject* CreateCrossPromotion(engine::GameObject* canvas, engine::Vector2 position) {
  engine::BuildScope scope;
  // The packaged list's games, one after another, in a strip.
  GameObject* panel = ui::MakePanel("PromotionPanel", canvas, position, {560, 130}, th::kPanel);
  // The icon and both backgrounds lie in one stack, and only the banner carries the button, so the
  // panel behind it is taken out of the pointer's way.
  panel->GetComponent<engine::Image>()->raycastTarget = false;
  GameObject* banner = ui::MakePanel("PromoBanner", panel, {}, {560, 130}, th::kPanelLight);
  auto* bannerButton = banner->AddComponent<engine::Button>();
  GameObject* icon =
      ui::MakePanel("PromoIcon", banner, {-210, 0}, {110, 110}, engine::Color::white());
  icon->GetComponent<engine::Image>()->raycastTarget = false;
  // The icon's box is square, so a picture of another shape is fitted inside it instead of being
  // stretched.
  icon->GetComponent<engine::Image>()->preserveAspect = true;
  engine::Text* name =
      ui::MakeText("PromoName", banner, "", th::kSmallSize, {60, 18}, {400, 50}, th::kTextDark);
  name->font = th::kFontBold;
  ui::MakeText("PromoHint", banner, "More games from us", 22, {60, -28}, {400, 40}, th::kTextDark);
  GameObject* frame = ui::MakePanel("PromoFrame", panel, {}, {130, 130}, th::kPanelLight);
  // The component is given both a banner and a frame view, but PromoType below picks the banner,
  // so the frame starts hidden.
  frame->SetActive(false);
  auto* promo = panel->AddComponent<Tovra_CrossPromotion>();
  promo->EnabePromotion = true;
  promo->Developr = Developers::SpokesStudio;
  promo->PromoType = Promo::Banner;
  promo->RepeatRate = 6;
  promo->PromotionPanel = panel;
  promo->BannerPanel = banner;
  promo->FramePanel = frame;
  promo->Icon_banner = icon->GetComponent<engine::Image>();
  promo->Name_banner = name;
  // The listener holds a Ref, not the raw pointer: it tests false once the component is gone, and
  // a tap that comes after that does nothing.
  engine::Ref<Tovra_CrossPromotion> self(promo);
  bannerButton->onClick.AddListener([self] {
    if (self) self->OpenPromoGame();
  });
  return panel;
}

namespace {

// The scene's own entries, for the rotator wherever it stands.
std::vector<CrossPromotionAd> RotatorEntries() {
  return {
      {"Mountain Trails", PromoIcon("rotator/mountaintrails"),
       Tovra_CrossPromotion::StorePage("com.spokes.mountaintrails")},
      {"BMX Park", PromoIcon("rotator/bmxpark"),
       Tovra_CrossPromotion::StorePage("com.spokes.bmxpark")},
      {"City Courier", PromoIcon("rotator/citycourier"),
       Tovra_CrossPromotion::StorePage("com.spokes.citycourier")},
  };
}

CrossPromotionAdHandler* AddRotator(GameObject* panel, engine::Image* icon, engine::Text* title,
                                    engine::Button* button) {
  auto* handler = panel->AddComponent<CrossPromotionAdHandler>();
  handler->ads = RotatorEntries();
  handler->hideOnRemoveAds = true;
  handler->iconHolder = icon;
  handler->titleText = title;
  handler->urlOpenerBtn = button;
  return handler;
}

}  // namespace

engine::GameObject* CreatePromotionRotator(engine::GameObject* canvas, engine::Vector2 position) {
  engine::BuildScope scope;
  // The scene's own entries, a random one every half minute.
  GameObject* panel = ui::MakePanel("CrossPromoAd", canvas, position, {280, 300}, th::kPanelLight);
  auto* button = panel->AddComponent<engine::Button>();
  GameObject* icon =
      ui::MakePanel("CrossPromoIcon", panel, {0, 30}, {190, 190}, engine::Color::white());
  icon->GetComponent<engine::Image>()->raycastTarget = false;
  engine::Text* title = ui::MakeText("CrossPromoTitle", panel, "", th::kSmallSize, {0, -115},
                                     {300, 50}, th::kTextDark);
  AddRotator(panel, icon->GetComponent<engine::Image>(), title, button);
  return panel;
}

engine::GameObject* CreateMenuPromotion(engine::GameObject* parent, engine::Vector2 position) {
  engine::BuildScope scope;
  // A card beside the menu's buttons: the icon, the game's name, and what
  // a tap does.
  GameObject* panel = ui::MakePanel("CrossPromoAd", parent, position, {330, 170}, th::kPanelLight);
  auto* button = panel->AddComponent<engine::Button>();
  GameObject* icon =
      ui::MakePanel("CrossPromoIcon", panel, {-95, 0}, {130, 130}, engine::Color::white());
  icon->GetComponent<engine::Image>()->raycastTarget = false;
  icon->GetComponent<engine::Image>()->preserveAspect = true;
  engine::Text* title = ui::MakeText("CrossPromoTitle", panel, "", th::kSmallSize, {70, 22},
                                     {190, 80}, th::kTextDark);
  title->font = th::kFontBold;
  engine::Text* hint =
      ui::MakeText("CrossPromoHint", panel, "FREE GAME", 22, {70, -45}, {190, 40}, th::kTextDark);
  hint->raycastTarget = false;
  title->raycastTarget = false;
  AddRotator(panel, icon->GetComponent<engine::Image>(), title, button);
  return panel;
}

// The folder is set on the class and not on one panel, so no panel has to exist yet.
void UsePromotionList() {
  Tovra_CrossPromotion::SetResourceFolder(ContentFolder() + "/data");
}

}  // namespace content

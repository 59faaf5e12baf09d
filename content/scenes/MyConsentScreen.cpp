#include "content/prefabs/Services.h"
#include "content/scenes/ConsentScene.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/BindListener.h"
#include "game/services/consent/GDPRScript.h"
#include "game/services/consent/sdk/ConsentPlatform.h"
#include "game/state/GameEnums.h"

namespace content {

namespace {

using engine::GameObject;
namespace th = theme;

}  // namespace

void BuildMyConsentScreen() {
  engine::BuildScope scope;
  // The services outlive scenes; a later copy removes itself, so every
  // screen the game can start on makes sure they exist.
  CreateServices(ServicesUse::BeforeConsent);
  sdk::ConsentPlatformSettings& platform = sdk::ConsentPlatform::settings();
  platform.privacyUrl = kPrivacyUrl;
  platform.termsUrl = kTermsUrl;

  GameObject* canvas = ui::MakeCanvas("Canvas", th::kBackground);
  ui::MakeText("Title", canvas, "SPOKES", th::kTitleSize, {0, 440}, {1200, 120}, th::kAccent)
      ->font = th::kFontBold;

  auto* gdpr = GameObject::Create("GDPR")->AddComponent<GDPRScript>();
  gdpr->privacyUrl = kPrivacyUrl;
  gdpr->termsAndConditionsUrl = kTermsUrl;
  gdpr->SplashScreen = std::string(EnumName(Scenes::MySplashScreen));

  // Between the title and the platform's form: when the form is offered
  // again it takes the lower part of the screen, from 100 below the middle.
  GameObject* panel =
      ui::MakePanel("LocalConsentPanel", canvas, {0, 140}, {1400, 440}, th::kPanelLight);
  ui::MakeText("LocalConsentTitle", panel, "Before you ride", th::kHeadingSize, {0, 170},
               {1300, 80}, th::kTextDark);
  ui::MakeText("LocalConsentBody", panel,
               "Spokes is free because it shows ads. Our ad partners use an identifier of this "
               "device and how you play to choose the ads you see and to measure them. Accept "
               "to go on; the links below tell you more.",
               th::kBodySize, {0, 60}, {1300, 140}, th::kTextDark);
  ui::MakeButton("LocalConsentAccept", panel, "Accept", {0, -70}, {460, 100}, th::kButton,
                 engine::ui::BindListener(gdpr, &GDPRScript::Accept));
  ui::MakeButton("LocalConsentPrivacy", panel, "Privacy policy", {-330, -170}, {420, 60}, th::kLink,
                 engine::ui::BindListener(gdpr, &GDPRScript::PrivacyPolicy));
  ui::MakeButton("LocalConsentTerms", panel, "Terms of use", {330, -170}, {420, 60}, th::kLink,
                 engine::ui::BindListener(gdpr, &GDPRScript::TermsAndConditions));
  panel->SetActive(false);
  gdpr->localConsent = panel;
}

}  // namespace content

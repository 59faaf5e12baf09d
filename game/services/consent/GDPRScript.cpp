/*
 * Decides at launch whether the player sees the consent platform's form, the game's own panel or
 * goes straight to the splash scene. Start settles the cases it can from reachability and the
 * stored status; otherwise the flow runs through callbacks, from status update to form load to
 * dismissal. Each callback reads the status afresh, since the platform may have changed it in
 * between. Acceptance on the local panel is stored under its own key, apart from the platform's
 * status.
 */
#include "game/services/consent/GDPRScript.h"

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/ui/BindListener.h"

using sdk::ConsentStatus;

namespace {

bool Online() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace

void GDPRScript::Start() {
  if (!Online()) {
    ShowLocalConsentSoon();
    return;
  }
  sdk::ConsentRequestParameters request;
  request.TagForUnderAgeOfConsent = false;
  ConsentStatus status = sdk::ConsentInformation::consentStatus();
  if (status == ConsentStatus::Obtained) {
    LoadSplash();
    return;
  }
  if (status == ConsentStatus::NotRequired) {
    ShowLocalConsentSoon();
    return;
  }
  // The platform answers on a later frame; by then this screen may be gone.
  sdk::ConsentInformation::Update(
      request, engine::ui::BindListener(this, &GDPRScript::OnConsentInfoUpdated));
}

void GDPRScript::OnConsentInfoUpdated(std::optional<sdk::FormError> error) {
  // A failed update does not hold the player up: it leads to the splash scene, just as obtained
  // consent does.
  if (error || sdk::ConsentInformation::consentStatus() == ConsentStatus::Obtained) {
    LoadSplash();
    return;
  }
  // Only availability is tested here. If the update settled on NotRequired while a form is on
  // offer, the form is still loaded, and OnFormLoaded then turns to the local panel.
  if (sdk::ConsentInformation::IsConsentFormAvailable()) {
    LoadConsentForm();
    return;
  }
  engine::Log::Info("1");
  ShowLocalConsentSoon();
}

void GDPRScript::LoadConsentForm() {
  sdk::ConsentForm::Load(engine::ui::BindListener(this, &GDPRScript::OnFormLoaded));
}

void GDPRScript::OnFormLoaded(std::shared_ptr<sdk::ConsentForm> form,
                              std::optional<sdk::FormError> error) {
  engine::Log::Info("loaded");
  if (error || !form) {
    engine::Log::Info("A1");
    ShowLocalConsentSoon();
    return;
  }
  // This member keeps the form alive while its dialog is open. The dialog's buttons hold it only
  // weakly, so without an owner they would have nothing to act on.
  _consentForm = std::move(form);
  ConsentStatus status = sdk::ConsentInformation::consentStatus();
  if (status == ConsentStatus::Obtained) {
    LoadSplash();
  } else if (status == ConsentStatus::Required) {
    _consentForm->Show(engine::ui::BindListener(this, &GDPRScript::OnFormDismissed));
  } else {
    ShowLocalConsentSoon();
  }
}

// Also called with an error when the form could not be shown at all, not just after a press.
void GDPRScript::OnFormDismissed(std::optional<sdk::FormError> error) {
  if (error) {
    LoadSplash();
    return;
  }
  engine::Log::Info("3");
  if (sdk::ConsentInformation::consentStatus() == ConsentStatus::Obtained) {
    LoadSplash();
    return;
  }
  // Declined: our panel is there to accept, and the form is offered again.
  ShowLocalConsentSoon();
  // Each decline loads a fresh form, which replaces the held one and is shown again while the
  // status stays Required.
  LoadConsentForm();
}

void GDPRScript::ShowLocalConsentSoon() {
  Invoke(
      "ShowLocalConsent", [this] { ShowLocalConsent(); }, 0.1f);
}

void GDPRScript::ShowLocalConsent() {
  // A player who accepted this panel in an earlier run passes straight through Accept without
  // seeing it.
  if (engine::KeyValueStore::GetInt(kConsentKey, 0) != 0) {
    Accept();
    return;
  }
  if (localConsent) localConsent->SetActive(true);
}

void GDPRScript::Accept() {
  engine::KeyValueStore::SetInt(kConsentKey, 1);
  // Saved before the scene change so the answer is written before this screen is left.
  engine::KeyValueStore::Save();
  if (localConsent) localConsent->SetActive(false);
  LoadSplash();
}

void GDPRScript::PrivacyPolicy() {
  engine::Application::OpenURL(privacyUrl);
}

void GDPRScript::TermsAndConditions() {
  engine::Application::OpenURL(termsAndConditionsUrl);
}

void GDPRScript::LoadSplash() {
  engine::SceneManager::LoadSceneAsync(SplashScreen);
}

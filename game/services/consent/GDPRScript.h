#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/consent/sdk/ConsentPlatform.h"

// The first screen: asks for ads consent through the consent platform's form
// and falls back to our own panel whenever the platform cannot ask (offline,
// not required in the region, no form). Every path ends at the splash scene,
// so the player is never stuck here.
class GDPRScript : public engine::Behaviour {
 public:
  static constexpr const char* kConsentKey = "Consent";

  engine::Ref<engine::GameObject> localConsent;
  std::string privacyUrl;
  std::string termsAndConditionsUrl;
  std::string SplashScreen = "SplashScreen";

  void ShowLocalConsent();
  void Accept();
  void PrivacyPolicy();
  void TermsAndConditions();

  sdk::ConsentForm* consentForm() const { return _consentForm.get(); }

 protected:
  void Start() override;

 private:
  void ShowLocalConsentSoon();
  void LoadSplash();
  void OnConsentInfoUpdated(std::optional<sdk::FormError> error);
  void LoadConsentForm();
  void OnFormLoaded(std::shared_ptr<sdk::ConsentForm> form, std::optional<sdk::FormError> error);
  void OnFormDismissed(std::optional<sdk::FormError> error);

  std::shared_ptr<sdk::ConsentForm> _consentForm;
};

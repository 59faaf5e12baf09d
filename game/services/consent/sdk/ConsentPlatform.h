#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Our own consent platform: the operations the consent prompt needs from a
// privacy-consent SDK, answered locally. The answer is kept in the key-value
// store, so a player who consented once is not asked again, and the "form" is
// an in-game dialog. A real SDK can replace this without touching the prompt.
namespace sdk {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct ConsentRequestParameters {
  bool TagForUnderAgeOfConsent = false;
};

struct FormError {
  int ErrorCode = 0;
  std::string Message;
};

using ErrorCallback = std::function<void(std::optional<FormError>)>;

// How the platform answers. The defaults are a player in a region that asks
// for consent, with a form on offer; tests switch on the failures.
struct ConsentPlatformSettings {
  bool consentRequired = true;
  bool formAvailable = true;
  bool updateFails = false;
  bool loadFails = false;
  bool showFails = false;
  // Links of the form's two buttons.
  std::string privacyUrl;
  std::string termsUrl;
};

class ConsentForm;

// The player's stored consent and the update that settles it for the region.
class ConsentInformation {
 public:
  static constexpr const char* kStatusKey = "ConsentPlatform.status";

  static ConsentStatus consentStatus();
  // Settles the status for the player's region; `onComplete` runs on a later
  // frame with the error, or none.
  static void Update(const ConsentRequestParameters& request, ErrorCallback onComplete);
  static bool IsConsentFormAvailable();
  // Forgets the stored answer (the player withdrew consent).
  static void Reset();

  static void SetStatusForTests(ConsentStatus status);
};

// A loaded consent form. Showing it opens the dialog; the callback runs when
// the player dismisses it (accepting or declining), or with an error when it
// cannot be shown.
class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;

  static void Load(LoadCallback onLoaded);
  void Show(ErrorCallback onDismissed);
  bool isShowing() const { return static_cast<bool>(dialog_); }
  // The dialog's root while it is shown.
  engine::GameObject* dialog() const { return dialog_.get(); }

  // Names of the dialog's elements, for scripts and tests.
  static constexpr const char* kDialogName = "ConsentForm";
  static constexpr const char* kAcceptName = "ConsentFormAccept";
  static constexpr const char* kDeclineName = "ConsentFormDecline";
  static constexpr const char* kPrivacyName = "ConsentFormPrivacy";
  static constexpr const char* kTermsName = "ConsentFormTerms";

 private:
  void BuildDialog();
  void Dismiss(bool consented);

  engine::Ref<engine::GameObject> dialog_;
  ErrorCallback onDismissed_;
};

// Delivers the platform's answers on the main thread, one frame after the
// request, as a real SDK's callbacks arrive: never inside the caller's call.
class ConsentPlatform : public engine::EngineSystem {
 public:
  static ConsentPlatform& current();
  static ConsentPlatformSettings& settings();
  static void ResetForTests();

  void Post(std::function<void()> answer);
  void Update() override;
  std::size_t pending() const { return queue_.size(); }

 private:
  std::vector<std::function<void()>> queue_;
};

}  // namespace sdk

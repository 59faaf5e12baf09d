// Everything the services add to the engine's registries, in one place: a
// new dump section or script command of any service folder is one line here.
#include "game/services/ServicesRegistration.h"

#include "engine/core/Automation.h"
#include "engine/core/Diagnostics.h"
#include "game/services/ServicesDump.h"
#include "game/services/ads/AdsAutomation.h"
#include "game/services/ads/AdsDump.h"

void RegisterServicesSectionsAndWords() {
  engine::Diagnostics::AddSection("analytics", &AnalyticsSection);
  engine::Diagnostics::AddSection("remote", &RemoteSection);
  engine::Diagnostics::AddSection("ads", &AdsDump);
  engine::Automation::AddCommand("app", &AppStateCommand);
  engine::Automation::AddCommand("ads", &AdsCommand);
}

// Everything the frontend layer adds to the engine's registries, in one place: a
// new dump section or script command of this layer is one line here.
#include "game/frontend/FrontendRegistration.h"

#include "engine/core/Automation.h"
#include "engine/core/Diagnostics.h"
#include "game/frontend/FrontendDiagnostics.h"
#include "game/frontend/OfferMessages.h"
#include "game/frontend/OffersDiagnostics.h"
#include "game/frontend/SelectionDiagnostics.h"
#include "game/frontend/Tovra_MainMenu.h"
#include "game/frontend/Tovra_PlayerSelection.h"
#include "game/frontend/Tovra_StoreManager.h"

void RegisterFrontendSectionsAndWords() {
  engine::Diagnostics::AddSection("menu", &MenuSection);
  engine::Automation::AddCommand("lowmemory", &LowMemoryCommand);
  engine::Diagnostics::AddSection("selection", &SelectionSection);
  engine::Automation::AddCommand("progress", &ProgressCommand);
  engine::Diagnostics::AddSection("offers", &OffersSection);
  engine::Automation::AddCommand("clock", &ClockCommand);
  // What the offers may ask to refresh by name once they have paid.
  OfferMessages::Add("updateCoinText", &Tovra_MainMenu::updateCoinText);
  OfferMessages::Add("UpdateAvailableCoins", &Tovra_MainMenu::UpdateAvailableCoins);
  OfferMessages::Add("UpdateAvailableCoins", &Tovra_PlayerSelection::UpdateAvailableCoins);
  OfferMessages::Add("UpdateCoins", &Tovra_StoreManager::UpdateCoins);
}

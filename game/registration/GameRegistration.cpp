/*
 * Calls each layer's own registration function in one fixed sequence, so new entries are added
 * inside a layer and only the order is decided here.
 */
#include "game/registration/GameRegistration.h"

#include "game/bicycle/BicycleRegistration.h"
#include "game/boot/BootRegistration.h"
#include "game/extreme/ExtremeRegistration.h"
#include "game/frontend/FrontendRegistration.h"
#include "game/gameplay/GameplayRegistration.h"
#include "game/racing/RacingRegistration.h"
#include "game/services/ServicesRegistration.h"
#include "game/state/StateRegistration.h"

void RegisterGameSectionsAndWords() {
  RegisterStateSectionsAndWords();
  RegisterServicesSectionsAndWords();
  RegisterBicycleSectionsAndWords();
  RegisterBootSectionsAndWords();
  RegisterGameplaySectionsAndWords();
  RegisterRacingSectionsAndWords();
  RegisterFrontendSectionsAndWords();
  RegisterExtremeSectionsAndWords();
  // Stays last, because it takes over a word that a layer above has registered.
  OverrideBicycleAutopilotWord();
}

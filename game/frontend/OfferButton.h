#pragma once

#include "engine/ui/Button.h"
#include "game/frontend/MRS_Manager.h"

// A watch-video button of the offers: usable or not, and pulsing (its
// MRS_Manager, when it has one) exactly while usable.
inline void SetOfferButton(engine::Button* button, bool usable) {
  if (!button) return;
  button->SetInteractable(usable);
  if (auto* pulse = button->GetComponent<MRS_Manager>()) pulse->SetEnabled(usable);
}

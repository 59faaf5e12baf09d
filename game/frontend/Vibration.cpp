/*
 * Passes a buzz on only for a positive length with vibration switched on.
 */
#include "game/frontend/Vibration.h"

#include "engine/platform/Vibration.h"
#include "game/state/SaveData.h"

void Vibration::Vibrate(int milliseconds) {
  if (milliseconds <= 0 || !SaveData::Instance().isVibration) return;
  engine::Vibration::Vibrate(milliseconds);
}

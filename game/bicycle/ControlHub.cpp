/*
 * Puts every axis and flag of the input record to rest.
 */
#include "game/bicycle/ControlHub.h"

void ControlHub::Clear() {
  Vertical = Horizontal = VerticalMassShift = HorizontalMassShift = 0;
  rearBrakeOn = restartBike = fullRestartBike = reverse = false;
}

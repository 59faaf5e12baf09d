/*
 * Keeps the number of requests and the latest duration in file-level variables, which Vibrate
 * updates before it logs and Reset returns to zero.
 */
#include "engine/platform/Vibration.h"

#include <string>

#include "engine/platform/Log.h"

namespace engine {

namespace {
int calls = 0;
int lastDuration = 0;
}  // namespace

void Vibration::Vibrate(int milliseconds) {
  ++calls;
  lastDuration = milliseconds;
  Log::Debug("Vibration: " + std::to_string(milliseconds) + " ms");
}

int Vibration::count() {
  return calls;
}
int Vibration::lastMilliseconds() {
  return lastDuration;
}

void Vibration::Reset() {
  calls = 0;
  lastDuration = 0;
}

}  // namespace engine

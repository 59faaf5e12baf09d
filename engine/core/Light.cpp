/*
 * Lights sign in to one roster when built and out when destroyed; allLights() filters it on each
 * call.
 */
#include "engine/core/Light.h"

#include "engine/core/Roster.h"

namespace engine {

namespace {
Roster<Light>& Lights() {
  static Roster<Light> roster;
  return roster;
}
}  // namespace

Light::Light() {
  Lights().SignIn(this);
}

Light::~Light() {
  Lights().SignOut(this);
}

std::vector<Light*> Light::allLights() {
  return Lights().All();
}

}  // namespace engine

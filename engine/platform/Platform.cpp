/*
 * Holds no state itself and calls each owner's reset in turn, so new process-wide state in this
 * layer needs its own call here.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UserSettings.h"
#include "engine/platform/Vibration.h"

namespace engine {

void Platform::ResetForTests() {
  KeyValueStore::Close();
  Application::Reset();
  Screen::Reset();
  UserSettings::Current().Reset();
  Vibration::Reset();
  Resources::SetRoot("");
}

}  // namespace engine

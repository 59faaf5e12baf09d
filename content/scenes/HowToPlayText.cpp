/*
 * Writes the how-to-play key list by looking up each action by name in the current bindings, and
 * puts it into the Text on the same object whenever the component is enabled.
 */
#include "content/scenes/HowToPlayText.h"

#include "engine/core/GameObject.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

std::string Key(const char* action) {
  const engine::KeyBindings& b = engine::KeyBindings::Current();
  engine::KeyCode k = b.Get(engine::KeyBindings::Find(action), engine::KeyBindings::Key);
  // Escape gets its name here and bypasses DisplayName.
  return k == engine::KeyCode::Escape ? "Escape" : engine::KeyBindings::DisplayName(k);
}

}  // namespace

// Static, so BuildDialogs can use it for the page's first text before any component exists.
std::string HowToPlayText::Keys() {
  return Key("pedal") + " / " + Key("brake") + ": pedal and brake     " + Key("steerLeft") + " / " +
         Key("steerRight") + ": steer\n" + Key("rearBrake") + ": rear brake (skid)     " +
         Key("restart") + ": back to the last checkpoint\n" + Key("bunnyHop") + ": hop     " +
         Key("backFlip") + ": back flip     " + Key("turn180") + ": turn round     " +
         Key("hopRight") + ": hop right\n" + Key("camera") + ": change the camera view     " +
         Key("back") + ": pause\n\n" + "Finish levels to earn coins and unlock new rides.";
}

void HowToPlayText::OnEnable() {
  if (auto* t = gameObject()->GetComponent<engine::Text>()) t->text = Keys();
}

}  // namespace content

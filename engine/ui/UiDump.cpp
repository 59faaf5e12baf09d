/*
 * Builds a JSON snapshot of the UI in one pass over the event system's objects, collecting visible
 * names, shown text and usable controls. The three parts are filled side by side and moved into
 * the result at the end.
 */
#include "engine/ui/UiDump.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

nlohmann::ordered_json DumpUi() {
  nlohmann::ordered_json visible = nlohmann::ordered_json::array();
  nlohmann::ordered_json text = nlohmann::ordered_json::object();
  nlohmann::ordered_json interactable = nlohmann::ordered_json::object();
  // Without a running engine the three parts are still returned, just empty, so a reader can rely
  // on the keys.
  if (Engine::HasCurrent()) {
    for (GameObject* g : EventSystem::current().UiObjects()) {
      for (Graphic* gr : g->GetComponents<Graphic>())
        if (gr->enabled()) {
          visible.push_back(g->name);
          // One enabled graphic is enough: an object is listed once however many it has, though
          // two objects sharing a name give two entries.
          break;
        }
      // Of two objects with one name, the first in draw order speaks for it.
      if (!text.contains(g->name)) {
        if (Text* t = g->GetComponent<Text>(); t && t->enabled())
          text[g->name] = t->PlainText();
        else if (InputField* f = g->GetComponent<InputField>(); f && f->enabled())
          text[g->name] = f->text();
      }
      // A disabled control does not claim its name, so a later enabled one with the same name can
      // still be reported.
      if (Selectable* s = g->GetComponent<Selectable>(); s && s->enabled())
        if (!interactable.contains(g->name)) interactable[g->name] = s->IsInteractable();
    }
  }
  nlohmann::ordered_json out;
  out["visible"] = std::move(visible);
  out["text"] = std::move(text);
  out["interactable"] = std::move(interactable);
  return out;
}

}  // namespace engine::ui

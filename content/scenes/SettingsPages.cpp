#include "content/scenes/SettingsPages.h"

#include <string>

#include "content/scenes/ControlsPanel.h"
#include "content/scenes/DisplaySettingsPanel.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"

namespace content::menu {

using engine::GameObject;
using engine::KeyBindings;
using engine::Ref;
using engine::Vector2;
namespace th = theme;

namespace {

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size,
                    Vector2 pos, Vector2 box) {
  engine::Text* t = ui::MakeText(name, parent, text, size, pos, box, th::kText);
  t->alignment = engine::TextAnchor::MiddleLeft;
  return t;
}

engine::Text* CaptionOf(engine::Button* b) {
  return b->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::Text>();
}

}  // namespace

GameObject* BuildDisplayPage(GameObject* canvas, MenuRef menu) {
  using Row = DisplaySettingsPanel::Row;
  ui::Modal m = ui::MakeModal("DisplayPanel", canvas, {1760, 900}, "DISPLAY");
  auto* panel = m.root->AddComponent<DisplaySettingsPanel>();
  Ref<DisplaySettingsPanel> self = panel;
  // Two columns: the window and how often it draws on the left with the
  // preset, the preset's knobs on the right.
  const Row left[] = {Row::Window, Row::VSync, Row::FrameCap, Row::Quality, Row::TouchControls};
  const Row right[] = {Row::Shadows,    Row::ShadowSize, Row::Msaa,
                       Row::Anisotropy, Row::Scenery,    Row::DrawDistance};
  panel->values.resize(DisplaySettingsPanel::kRows);
  auto row = [&](Row r, float x, float y) {
    Label(std::string(DisplaySettingsPanel::Name(r)) + "Label", m.card,
          DisplaySettingsPanel::Label(r), th::kBodySize, {x, y}, {380, 90});
    engine::Button* b = MenuButton(DisplaySettingsPanel::Name(r), m.card, "", {x + 400, y},
                                   {360, 90}, th::kOff, menu, [self, r] {
                                     if (self) self->Next(r);
                                   });
    engine::Text* value = CaptionOf(b);
    value->fontSize = th::kBodySize;
    panel->values[static_cast<size_t>(r)] = value;
  };
  float y = 260;
  for (Row r : left) {
    row(r, -650, y);
    y -= 110;
  }
  y = 260;
  for (Row r : right) {
    row(r, 170, y);
    y -= 110;
  }
  ui::MakeText("DisplayHint", m.card,
               "The quality preset sets the six on the right; each can be set alone.",
               th::kSmallSize, {-40, -395}, {1200, 60}, th::kOff);
  MenuButton("DisplayBackBtn", m.card, "DONE", {660, -395}, {300, 96}, th::kButton, menu,
             Call(menu, &Tovra_MainMenu::ShowSettings));
  panel->Refresh();
  return m.root;
}

GameObject* BuildControlsPage(GameObject* canvas, MenuRef menu) {
  ui::Modal m = ui::MakeModal("ControlsPanel", canvas, {1840, 920}, "CONTROLS");
  auto* panel = m.root->AddComponent<ControlsPanel>();
  Ref<ControlsPanel> self = panel;
  const auto& actions = KeyBindings::Actions();
  const int perColumn = static_cast<int>((actions.size() + 1) / 2);
  panel->bindingTexts.resize(actions.size() * KeyBindings::kSlots);
  const float top = 300, step = 56;
  // Where each slot's button sits from its column's left edge, and how wide.
  const float slotX[] = {420, 560, 730}, slotW[] = {130, 130, 180};
  for (int column = 0; column < 2; ++column) {
    const float x0 = column == 0 ? -880 : 40;
    const char* const heads[] = {"KEY", "2ND KEY", "PAD"};
    for (int s = 0; s < KeyBindings::kSlots; ++s)
      ui::MakeText("ControlsHead" + std::to_string(column) + heads[s], m.card, heads[s],
                   th::kSmallSize, {x0 + slotX[s], top + 10}, {slotW[s] + 20, 40}, th::kAccent);
  }
  for (size_t a = 0; a < actions.size(); ++a) {
    const int column = static_cast<int>(a) / perColumn;
    const float x0 = column == 0 ? -880 : 40;
    const float y = top - 55 - step * static_cast<float>(static_cast<int>(a) % perColumn);
    Label("ControlsLabel_" + actions[a].id, m.card, actions[a].label, th::kSmallSize, {x0 + 170, y},
          {340, 52});
    for (int s = 0; s < KeyBindings::kSlots; ++s) {
      const auto slot = static_cast<KeyBindings::Slot>(s);
      const int action = static_cast<int>(a);
      engine::Button* b =
          MenuButton(ControlsPanel::ButtonName(action, slot), m.card, "", {x0 + slotX[s], y},
                     {slotW[s], 50}, th::kOff, menu, [self, action, slot] {
                       if (self) self->Listen(action, slot);
                     });
      engine::Text* t = CaptionOf(b);
      t->fontSize = th::kSmallSize;
      panel->bindingTexts[a * KeyBindings::kSlots + static_cast<size_t>(s)] = t;
    }
  }
  engine::Text* status = ui::MakeText("ControlsStatus", m.card, ControlsPanel::kIdle,
                                      th::kSmallSize, {-340, -380}, {1100, 60}, th::kGold);
  panel->status = status;
  MenuButton("ControlsResetBtn", m.card, "RESET DEFAULTS", {420, -380}, {380, 86}, th::kDanger,
             menu, [self] {
               if (self) self->ResetDefaults();
             });
  MenuButton("ControlsBackBtn", m.card, "DONE", {760, -380}, {240, 86}, th::kButton, menu,
             Call(menu, &Tovra_MainMenu::ShowSettings));
  panel->Refresh();
  return m.root;
}

}  // namespace content::menu

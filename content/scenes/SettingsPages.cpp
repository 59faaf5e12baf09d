/*
 * Builds the settings dialog and its two pages, display and controls, and hands them to the main
 * menu. BuildSettings stores the faces of each switch, the pages and the panel in the menu's
 * fields, and the menu's own methods answer most of the buttons. Each page has a component on its
 * root that receives the value texts while the page is being built, and is refreshed only once all
 * of them are in place. Button callbacks outlive the builders, so they capture handles and values,
 * not references to locals.
 */
#include "content/scenes/SettingsPages.h"

#include <functional>
#include <string>
#include <utility>

#include "content/scenes/ControlsPanel.h"
#include "content/scenes/DisplaySettingsPanel.h"
#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"

namespace content::menu {

using engine::GameObject;
using engine::KeyBindings;
using engine::Ref;
using engine::Vector2;
namespace th = theme;

namespace {

// A settings switch: one button with an "on" and an "off" face, of which
// the menu shows the one that holds.
struct Switch {
  // Takes the press for both faces; the faces themselves only show the state.
  engine::Button* button = nullptr;
  GameObject* on = nullptr;
  GameObject* off = nullptr;
};

// Both faces are laid over each other inside the button, whose own caption is left empty. Neither
// is hidden here, so the menu has to choose one before the switch reads correctly.
Switch MakeSwitch(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                  const std::string& onText, const std::string& offText, MenuRef menu,
                  std::function<void()> action) {
  Switch s;
  s.button = MenuButton(name, parent, "", pos, size, th::kOff, menu, std::move(action));
  GameObject* face = s.button->transform()->GetChild(0)->gameObject();
  s.on = ui::MakeRoundPanel(name + "On", face, {}, size - Vector2(0, 8), th::kOn);
  // A face covers nearly the whole button, so it must let the press through to it. The off face
  // does the same.
  s.on->GetComponent<engine::Image>()->raycastTarget = false;
  ui::MakeText(name + "OnText", s.on, onText, th::kButtonTextSize, {}, size, th::kText)->fontStyle =
      engine::FontStyle::Bold;
  s.off = ui::MakeRoundPanel(name + "Off", face, {}, size - Vector2(0, 8), th::kOff);
  s.off->GetComponent<engine::Image>()->raycastTarget = false;
  ui::MakeText(name + "OffText", s.off, offText, th::kButtonTextSize, {}, size, th::kText)
      ->fontStyle = engine::FontStyle::Bold;
  return s;
}

// Draws only the left part of a row. The caller places the switch itself and has to pass it the
// same y.
void SwitchRow(const std::string& name, GameObject* card, engine::Sprite* icon,
               const std::string& label, float y) {
  ui::MakeIcon(name + "Icon", card, icon, {-380, y}, {76, 76});
  auto* t = ui::MakeText(name + "Label", card, label, th::kButtonTextSize, {-100, y}, {420, 90},
                         th::kText);
  t->alignment = engine::TextAnchor::MiddleLeft;
}

// The box is centred on pos but the text starts at its left edge: at x 170 in a box 340 wide, it
// starts at 0.
engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size,
                    Vector2 pos, Vector2 box) {
  engine::Text* t = ui::MakeText(name, parent, text, size, pos, box, th::kText);
  t->alignment = engine::TextAnchor::MiddleLeft;
  return t;
}

// Relies on the button's tree: the face is its first child and the caption the first child of the
// face. Anything put in front of either breaks this lookup.
engine::Text* CaptionOf(engine::Button* b) {
  return b->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::Text>();
}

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
  // Sized before any row is made, since each row writes its text at the index of its enum value,
  // not in the order of the columns.
  panel->values.resize(DisplaySettingsPanel::kRows);
  // Capturing by reference is fine for this helper, which is used only within the function. The
  // button's callback inside it runs later and so takes copies of self and r.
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
  // Rows go down by 110 from 260: the five on the left end at -180, the six on the right at -290,
  // above the hint at -395.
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
  // The value buttons were made with empty captions; this fills them, and needs all the texts
  // registered first.
  panel->Refresh();
  return m.root;
}

GameObject* BuildControlsPage(GameObject* canvas, MenuRef menu) {
  ui::Modal m = ui::MakeModal("ControlsPanel", canvas, {1840, 920}, "CONTROLS");
  auto* panel = m.root->AddComponent<ControlsPanel>();
  Ref<ControlsPanel> self = panel;
  const auto& actions = KeyBindings::Actions();
  // Rounds up, so an odd count gives the first column the extra row: 15 actions split into 8 and
  // 7.
  const int perColumn = static_cast<int>((actions.size() + 1) / 2);
  // One flat table, the slots of an action side by side: slot 1 of action 2 is at 2 * kSlots + 1.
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
    // With 8 rows per column, action 9 falls in column 1, row 1, at y 300 - 55 - 56 = 189. An
    // empty action list never gets here, so there is no division by zero.
    const int column = static_cast<int>(a) / perColumn;
    // Must match the column edges used for the headings above, or the buttons no longer line up
    // under them.
    const float x0 = column == 0 ? -880 : 40;
    const float y = top - 55 - step * static_cast<float>(static_cast<int>(a) % perColumn);
    // Centred 170 from the column's edge and 340 wide, the label ends at 340, just before the
    // first button at 355.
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
  // Comes after the texts and the status line are handed over, because it writes the current
  // bindings into the empty captions.
  panel->Refresh();
  return m.root;
}

}  // namespace

void BuildSettings(GameObject* canvas, MenuRef menu) {
  ui::Modal m = ui::MakeModal("SettingsPanel", canvas, {1040, 900}, "SETTINGS");
  GameObject* card = m.card;
  // The menu is used right away without a test, so it must exist before the settings are built.
  Settings_Props& p = menu->settingsProps;
  SwitchRow("Sound", card, ui::sprites::Speaker(), "Sound", 250);
  Switch sound = MakeSwitch("SoundBtn", card, {300, 250}, {240, 90}, "ON", "OFF", menu,
                            Call(menu, &Tovra_MainMenu::AdjustSound));
  p.soundOn = sound.on, p.soundOff = sound.off;
  SwitchRow("Music", card, ui::sprites::MusicNote(), "Music", 145);
  Switch music = MakeSwitch("MusicBtn", card, {300, 145}, {240, 90}, "ON", "OFF", menu,
                            Call(menu, &Tovra_MainMenu::AdjustMusic));
  p.musicOn = music.on, p.musicOff = music.off;
  SwitchRow("Vibration", card, ui::sprites::Vibrate(), "Vibration", 40);
  Switch vibration = MakeSwitch("VibrationBtn", card, {300, 40}, {240, 90}, "ON", "OFF", menu,
                                Call(menu, &Tovra_MainMenu::AdjustVibration));
  p.vibrationOn = vibration.on, p.vibrationOff = vibration.off;
  SwitchRow("Controls", card, ui::sprites::Hand(), "Controls", -65);
  // Both faces carry the same word, so only the colour shows which hand is chosen.
  Switch left = MakeSwitch("LeftControlsBtn", card, {170, -65}, {200, 90}, "LEFT", "LEFT", menu,
                           Call(menu, &Tovra_MainMenu::LeftControls));
  p.leftControlOn = left.on, p.leftControlOff = left.off;
  Switch right = MakeSwitch("RightControlsBtn", card, {390, -65}, {200, 90}, "RIGHT", "RIGHT", menu,
                            Call(menu, &Tovra_MainMenu::RightControls));
  p.rightControlOn = right.on, p.rightControlOff = right.off;
  // On a desktop the hand layout means nothing until the screen is touched.
  ui::MakeText("ControlsHint", card,
               "The hand that gets the on-screen pedal and brake, on a touch screen",
               th::kSmallSize, {0, -130}, {940, 44}, th::kOff);
  GameObject* display = BuildDisplayPage(canvas, menu);
  GameObject* controls = BuildControlsPage(canvas, menu);
  // The menu gets the full list of pages here, while the buttons below each ask for a single one.
  // A new page needs both.
  menu->settingsPages = {display, controls};
  // Handles for the callbacks: a press does nothing if either the menu or the page is gone.
  engine::Ref<GameObject> displayRef = display, controlsRef = controls;
  MenuButton("DisplayBtn", card, "DISPLAY", {-230, -225}, {440, 96}, th::kLink, menu,
             [menu, displayRef] {
               if (menu && displayRef) menu->ShowSettingsPage(displayRef.get());
             });
  MenuButton("ControlsBtn", card, "CONTROLS", {230, -225}, {440, 96}, th::kLink, menu,
             [menu, controlsRef] {
               if (menu && controlsRef) menu->ShowSettingsPage(controlsRef.get());
             });
  MenuButton("ResetBtn", card, "RESET PROGRESS", {-210, -345}, {440, 100}, th::kDanger, menu,
             Call(menu, &Tovra_MainMenu::AskResetSaveData));
  MenuButton("SettingsBackBtn", card, "DONE", {250, -345}, {360, 100}, th::kButton, menu,
             Call(menu, &Tovra_MainMenu::BackToMenu));
  menu->settingsPanel = m.root;
}

}  // namespace content::menu

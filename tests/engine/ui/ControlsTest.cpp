/*
 * Drives UI widgets and checks the state they end in, along with event listeners, rich text, the
 * UI dump and canvas groups. The fixture-based tests build elements under its canvas, and where
 * input is involved they set the pointer or keys, run a frame so that it takes effect, then read
 * the widget back. Listeners write into locals of the test, which lets it check how often and in
 * what order they were called as well as the final value.
 */
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FindElement.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiDump.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class ControlsTest : public spokes::test::UiFixture {};

TEST(EventTest, ListenersMayRemoveThemselvesAndAddOthersWhileInvoked) {
  Event<int> e;
  std::vector<std::string> calls;
  int self = 0;
  // `self` is captured by reference because the id exists only once AddListener has returned; by
  // the time Invoke runs the lambda, it is set.
  self = e.AddListener([&](int v) {
    calls.push_back("once " + std::to_string(v));
    e.RemoveListener(self);
    // Added in the middle of Invoke(1), this listener must first hear the next call: "late 2" is
    // expected below and "late 1" is not.
    e.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  int other = e.AddListener([&](int v) { calls.push_back("other " + std::to_string(v)); });
  e.Invoke(1);
  e.RemoveListener(other);
  e.Invoke(2);
  std::vector<std::string> want = {"once 1", "other 1", "late 2"};
  EXPECT_EQ(calls, want);
  e.RemoveAllListeners();
  e.Invoke(3);
  // Still the three entries from before, so Invoke(3) reached nobody.
  EXPECT_EQ(calls.size(), 3u);
}

TEST(TextTest, RichTextTagsAreStrippedFromShownText) {
  // Tags with an unknown name or a value that does not parse stay as literal text, and so does a
  // closing tag that matches nothing open. A known tag that is never closed is still stripped.
  struct Case {
    const char* in;
    const char* plain;
  } cases[] = {
      {"<color=#FF0000>Red</color> car", "Red car"},
      {"<color=red>5</color>/<color=#00ff00AA>9</color>", "5/9"},
      {"<b>Bold</b> <i>it</i> <size=40>big</size>", "Bold it big"},
      {"line one\n<b>line two</b>", "line one\nline two"},
      {"<b><color=yellow>nested</color></b>", "nested"},
      {"a < b and c > d", "a < b and c > d"},
      {"<colour=red>x</colour>", "<colour=red>x</colour>"},
      {"<color=notacolour>x</color>", "<color=notacolour>x</color>"},
      {"<size=big>x</size>", "<size=big>x</size>"},
      {"unclosed <b>bold", "unclosed bold"},
      {"stray </b> close", "stray </b> close"},
      {"<b>cross</i></b>", "cross</i>"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Text::StripTags(c.in), c.plain) << c.in;
}

TEST_F(ControlsTest, RichTextRunsCarryColourAndStyle) {
  auto* t = Element("t", canvas, {}, {100, 30})->AddComponent<Text>();
  t->color = Color::white();
  t->fontSize = 20;
  t->text = "Coins: <color=#FFCC00><b>120</b></color>";
  std::vector<TextRun> runs = t->ParseRichText();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (TextRun{"Coins: ", Color::white(), false, false, 20}));
  // The tags split the text where the style changes, and nested ones add up in a single run. Hex
  // CC is 204, and the first flag is the one that <b> sets.
  EXPECT_EQ(runs[1], (TextRun{"120", Color::FromBytes(255, 204, 0), true, false, 20}));
  // With rich text off the tags are ordinary characters, so the plain text equals the raw text.
  t->richText = false;
  EXPECT_EQ(t->PlainText(), t->text);
}

TEST_F(ControlsTest, ImageFillAmountStaysWithinZeroAndOne) {
  auto* img = ImageElement("bar", canvas, {}, {100, 10})->GetComponent<Image>();
  // NaN needs its own row: it compares false with both bounds, so a clamp made of simple
  // comparisons could let it through. It has to come out as 0.
  struct Case {
    float in, out;
  } cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-0.2f, 0}, {std::nanf(""), 0}, {1, 1}};
  for (const Case& c : cases) {
    img->SetFillAmount(c.in);
    EXPECT_EQ(img->fillAmount(), c.out) << c.in;
  }
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
  auto* group = Element("group", canvas, {}, {600, 100})->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    std::string name = "t" + std::to_string(i);
    // Centres at x -200, 0 and 200 with a width of 150 leave 50 px gaps, so a click lands on a
    // single toggle.
    GameObject* g = ImageElement(name.c_str(), canvas, {-200.0f + 200 * i, 0}, {150, 80});
    auto* t = g->AddComponent<Toggle>();
    t->group = group;
    t->graphic = ImageElement("check", g, {}, {40, 40})->GetComponent<Image>();
    // `name` is copied because it ends with this pass of the loop, while `changes` outlives the
    // loop and can be shared by reference.
    t->onValueChanged.AddListener(
        [&changes, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
    toggles.push_back(t);
  }
  Frames(1);  // the group's Start turns the first one on
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[2]->graphic->enabled());  // checkmarks of the off ones hidden
  Click(toggles[1]->gameObject());
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[0]->graphic->enabled());
  EXPECT_TRUE(toggles[1]->graphic->enabled());
  Click(toggles[1]->gameObject());  // the last one on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  // Turning t1 on reports t0 going off first. The second click on t1 was refused and must leave no
  // entry.
  std::vector<std::string> want = {"t0 on", "t0 off", "t1 on"};
  EXPECT_EQ(changes, want);

  group->allowSwitchOff = true;
  // The same click that was refused above now switches the toggle off, which is the fourth
  // recorded change.
  Click(toggles[1]->gameObject());
  EXPECT_FALSE(group->AnyTogglesOn());
  toggles[2]->SetIsOnWithoutNotify(true);
  // Still four: setting the toggle without notifying skips the listeners, yet the group counts it
  // as active.
  EXPECT_EQ(changes.size(), 4u);
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
}

TEST_F(ControlsTest, InputFieldTakesTypingAndBackspace) {
  GameObject* g = ImageElement("nameField", canvas, {}, {400, 60});
  auto* field = g->AddComponent<InputField>();
  field->textComponent = Element("label", g, {}, {380, 50})->AddComponent<Text>();
  field->characterLimit = 5;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

  input.TypeText("ignored");  // not focused yet
  Frames(1);
  EXPECT_EQ(field->text(), "");
  Click(g);
  EXPECT_TRUE(field->isFocused());
  input.TypeText("Rider");
  input.TypeText("X");  // past the limit
  Frames(1);
  EXPECT_EQ(field->text(), "Rider");
  input.PressKey(KeyCode::Backspace);
  Frames(1);
  input.ReleaseKey(KeyCode::Backspace);
  input.TypeText("é");
  Frames(1);
  EXPECT_EQ(field->text(), "Rideé");
  // The caret and the limit of 5 count characters, not bytes: "é" takes two bytes in UTF-8, so the
  // text is six bytes long but five characters.
  EXPECT_EQ(field->caretPosition(), 5);
  EXPECT_EQ(field->textComponent->text, "Rideé");
  // The dump files the text under the field's own name, not under that of its child "label".
  EXPECT_EQ(ui::DumpUi()["text"]["nameField"], "Rideé");
  input.PressKey(KeyCode::Return);
  Frames(1);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Rideé"});

  // Number fields keep digits and one leading minus.
  field->contentType = InputField::ContentType::IntegerNumber;
  // The "a" and the second minus are dropped. The input has six characters and the limit is still
  // 5, so cutting before filtering would lose the 3.
  field->SetText("-12a-3");
  EXPECT_EQ(field->text(), "-123");
}

TEST_F(ControlsTest, SliderFollowsPressAndDrag) {
  GameObject* g = ImageElement("volume", canvas, {}, {400, 40});
  auto* slider = g->AddComponent<Slider>();
  GameObject* area = Element("fillArea", g, {}, {});
  // The area covers the whole bar, so the fill's anchors inside it are fractions of the bar's
  // width.
  Rt(area)->Stretch();
  slider->fillRect = Rt(ImageElement("fill", area, {}, {}));
  float last = -1;
  int changes = 0;
  slider->onValueChanged.AddListener([&](float v) {
    last = v;
    ++changes;
  });
  // The bar spans x 760..1160 on screen.
  input.PointerDown(0, {860, 540});
  Frames(1);
  // A press alone sets the value: (860 - 760) / 400 = 0.25. The fill's right anchor takes the same
  // fraction.
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  EXPECT_NEAR(slider->fillRect->anchorMax.x, 0.25f, 1e-4f);
  // Unclamped this would be (1300 - 760) / 400 = 1.35.
  input.PointerMove(0, {1300, 560});  // beyond the end
  Frames(1);
  EXPECT_EQ(slider->value(), 1.0f);
  input.PointerUp(0);
  Frames(1);
  EXPECT_EQ(last, 1.0f);
  // One change for the press and one for the drag; the release adds none.
  EXPECT_EQ(changes, 2);

  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->SetValue(3.6f);
  EXPECT_EQ(slider->value(), 4.0f);
}

TEST_F(ControlsTest, ScrollViewDragsClampsAndDoesNotClickItsItems) {
  GameObject* view = ImageElement("view", canvas, {}, {400, 300});
  view->AddComponent<Mask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->inertia = false;
  GameObject* content = Element("content", view, {}, {400, 900});
  // With anchors and pivot at the top centre, the content's anchored y is the distance scrolled.
  // It runs from 0 at the top to 900 - 300 = 600 at the bottom.
  Rt(content)->anchorMin = Rt(content)->anchorMax = Rt(content)->pivot = {0.5f, 1};
  scroll->content = Rt(content);
  GameObject* item = ImageElement("item", content, {0, -50}, {400, 100});
  Rt(item)->anchorMin = Rt(item)->anchorMax = {0.5f, 1};
  int clicks = 0;
  item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // Measured down from the content's top, this item spans 300 to 400, so it starts just where the
  // 300 px view ends.
  GameObject* hidden = ImageElement("hidden", content, {0, -350}, {400, 100});
  Rt(hidden)->anchorMin = Rt(hidden)->anchorMax = {0.5f, 1};
  Frames(1);

  EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);  // at the top
  // Items scrolled out of the viewport cannot be hit.
  EXPECT_EQ(EventSystem::current().ElementUnder(Rt(hidden)->ScreenCenter()), nullptr);
  // Taken before anything scrolls, since the item's own centre moves with the content. The moves
  // below are offsets from this fixed point.
  Vector2 start = Rt(item)->ScreenCenter();
  input.PointerDown(0, start);
  Frames(1);
  // The content must end exactly 300 up, the full distance from the press, so nothing is lost to
  // the drag threshold. That is 300 / 600 = 0.5 of the way, and it brings the hidden item into
  // view.
  for (float dy : {20.0f, 150.0f, 300.0f}) {
    input.PointerMove(0, start + Vector2{0, dy});
    Frames(1);
  }
  EXPECT_NEAR(Rt(content)->anchoredPosition.y, 300, 0.01f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-4f);
  EXPECT_EQ(EventSystem::current().ElementUnder(Rt(hidden)->ScreenCenter()), hidden);
  input.PointerMove(0, start + Vector2{0, 2000});  // past the bottom of the content
  Frames(1);
  input.PointerUp(0);
  Frames(1);
  EXPECT_NEAR(Rt(content)->anchoredPosition.y, 600, 0.01f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);
  // The press began on the item's button but turned into a scroll, so it must not count as a
  // click.
  EXPECT_EQ(clicks, 0);

  // Back to the top, which is 1 on the normalized y axis, so the flick has the full 600 px ahead
  // of it.
  scroll->SetNormalizedPosition({0, 1});
  EXPECT_NEAR(Rt(content)->anchoredPosition.y, 0, 0.01f);

  // A flick glides on after the release, slows down and stops at the edge.
  scroll->inertia = true;
  input.PointerDown(0, start);
  Frames(1);
  for (float dy : {40.0f, 80.0f, 120.0f}) {
    input.PointerMove(0, start + Vector2{0, dy});
    Frames(1);
  }
  input.PointerUp(0);
  Frames(1);
  // Measured one frame after the release, so further movement can only come from inertia.
  float released = Rt(content)->anchoredPosition.y;
  Frames(30);
  EXPECT_GT(Rt(content)->anchoredPosition.y, released + 50);
  Advance(10);
  EXPECT_EQ(scroll->velocity(), Vector2::zero());
  // The extra 0.01 allows for float rounding at the 600 px end.
  EXPECT_LE(Rt(content)->anchoredPosition.y, 600.01f);
}

TEST_F(ControlsTest, DumpListsWhatIsShownAndFindElementSkipsHiddenObjects) {
  GameObject* title = Element("title", canvas, {0, 400}, {600, 80});
  title->AddComponent<Text>()->text = "<color=red>Garage</color>";
  GameObject* play = ImageElement("play", canvas, {}, {200, 80});
  play->AddComponent<Button>();
  GameObject* locked = ImageElement("locked", canvas, {0, -200}, {200, 80});
  locked->AddComponent<Button>()->SetInteractable(false);
  GameObject* popup = ImageElement("popup", canvas, {}, {800, 600});
  ImageElement("popupOk", popup, {}, {100, 50})->AddComponent<Button>();
  // popupOk stays active itself; it is hidden because its parent is not.
  popup->SetActive(false);
  Frames(1);

  nlohmann::ordered_json ui = ui::DumpUi();
  // Arrays compare in order, so this fixes the sequence too. A button that cannot be pressed is
  // still visible, while the popup and its child are absent.
  EXPECT_EQ(ui["visible"], nlohmann::ordered_json({"title", "play", "locked"}));
  EXPECT_EQ(ui["text"]["title"], "Garage");
  EXPECT_EQ(ui["interactable"]["play"], true);
  EXPECT_EQ(ui["interactable"]["locked"], false);
  EXPECT_FALSE(ui["interactable"].contains("popupOk"));

  EXPECT_EQ(ui::FindElement("play"), play);
  EXPECT_EQ(ui::FindElement("popupOk"), nullptr);
  // No frame runs between these switches and the lookups, so FindElement must read the active
  // state as it is now.
  popup->SetActive(true);
  EXPECT_NE(ui::FindElement("popupOk"), nullptr);
  canvas->SetActive(false);
  EXPECT_EQ(ui::FindElement("play"), nullptr);
}

}  // namespace

namespace {

// A button keeps the canvas groups it found; each way the groups above it can
// change must still reach its tint and its interactable state.
TEST_F(ControlsTest, ButtonTintFollowsCanvasGroupsAddedMovedAndRemoved) {
  GameObject* panel = Element("panel", canvas, {}, {400, 400});
  GameObject* button = ImageElement("button", panel, {}, {200, 100});
  auto* b = button->AddComponent<Button>();
  Image* image = button->GetComponent<Image>();
  // Runs a frame before reading, so that a change can reach the button. It is true when the
  // interactable state and the tint both say disabled, so a false result means that at least one
  // of them does not.
  auto disabled = [&] {
    Frames(1);
    return !b->IsInteractable() && image->tint == b->colors.disabledColor;
  };
  Frames(1);
  ASSERT_FALSE(disabled());

  auto* group = panel->AddComponent<CanvasGroup>();
  group->interactable = false;
  EXPECT_TRUE(disabled());
  group->interactable = true;
  EXPECT_FALSE(disabled());

  // A group that ignores its parents shields the button from the one above.
  GameObject* shield = Element("shield", canvas, {}, {400, 400});
  shield->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  button->transform()->SetParent(shield->transform());
  group->interactable = false;
  // Now the panel's group and the canvas's are both off. Under the shield neither counts; back
  // under the panel both do.
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_FALSE(disabled());
  button->transform()->SetParent(panel->transform());
  EXPECT_TRUE(disabled());

  // Both have to go, since either one left behind would keep the button disabled.
  Destroy(group);
  Destroy(canvas->GetComponent<CanvasGroup>());
  Frames(1);  // they go at the end of it
  EXPECT_FALSE(disabled());
}

}  // namespace

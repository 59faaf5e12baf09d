/*
 * Checks which object a pointer hits and which handlers then hear about it. Tests lay overlapping
 * elements on canvases, move the scripted pointer with a frame after each step, and compare a log
 * or click counters with what should have arrived. The cases cover draw order, bubbling from a
 * child to its parent's handler, presses that end elsewhere, buttons that are blocked, and an
 * object destroyed by its own press handler.
 */
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class EventSystemTest : public spokes::test::UiFixture {};

// A game control that hears raw pointer events, as the pedals do.
class PointerLog : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  // Kept in order of arrival, so one comparison checks both which events came and their sequence.
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    // The delta is cut to whole pixels to give short, exact strings such as "drag 5".
    events.push_back("drag " + std::to_string(static_cast<int>(e.delta.x)));
  }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
  void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
};

TEST_F(EventSystemTest, TopmostTargetWinsAndEventsBubbleToTheHandler) {
  GameObject* back = ImageElement("back", canvas, {}, {400, 400});
  GameObject* pedal = ImageElement("pedal", canvas, {}, {200, 200});
  auto* log = pedal->AddComponent<PointerLog>();
  GameObject* label = Element("label", pedal, {}, {100, 50});
  label->AddComponent<Text>()->text = "GO";
  // A later canvas with a lower sorting order stays underneath.
  GameObject* under = MakeCanvas("under", -1);
  ImageElement("cover", under, {}, {1920, 1080});
  Frames(1);

  Vector2 centre{960, 540};
  auto& es = EventSystem::current();
  // The label has no handler of its own, so the events that the log collects below must have
  // bubbled up from it to the pedal.
  EXPECT_EQ(es.ElementUnder(centre), label);
  // 150 px from the centre is outside the pedal, which reaches 100, but inside the back image,
  // which reaches 200.
  EXPECT_EQ(es.ElementUnder({960 + 150, 540}), back);
  EXPECT_EQ(es.ElementUnder({10, 10})->name, "cover");
  // The label, the pedal, the back image and the cover on the other canvas.
  EXPECT_EQ(es.RaycastAll(centre).size(), 4u);

  // Parks the pointer off the pedal first, so that moving in produces an "enter".
  input.PointerMove(0, {10, 10});
  Frames(1);
  input.PointerMove(0, centre);
  Frames(1);
  EXPECT_TRUE(es.IsPointerOverGameObject(0));
  input.PointerDown(0, centre);
  Frames(1);
  for (float x : {5.0f, 10.0f, 20.0f}) {  // past the drag threshold on the second move
    input.PointerMove(0, centre + Vector2{x, 0});
    Frames(1);
  }
  input.PointerUp(0);
  Frames(1);
  input.PointerMove(0, {10, 10});
  Frames(1);
  // The moves to 5, 10 and 20 px have deltas 5, 5 and 10. The first stays below the threshold and
  // logs nothing; the second begins the drag and reports its own delta of 5. The release is still
  // over the pedal, so a click follows despite the drag, and it comes before "end".
  std::vector<std::string> want = {"enter", "down",  "begin", "drag 5", "drag 10",
                                   "up",    "click", "end",   "exit"};
  EXPECT_EQ(log->events, want);

  // A sorting order above the first canvas puts the cover on top.
  under->GetComponent<Canvas>()->sortingOrder = 5;
  // No frame has run since the order changed, so the hit test must use the new value at once.
  EXPECT_EQ(es.ElementUnder(centre)->name, "cover");
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameButton) {
  GameObject* a = ImageElement("a", canvas, {-300, 0}, {200, 100});
  GameObject* b = ImageElement("b", canvas, {300, 0}, {200, 100});
  int clicksA = 0, clicksB = 0, pressA = 0, releaseA = 0;
  auto* buttonA = a->AddComponent<Button>();
  buttonA->onClick.AddListener([&] { ++clicksA; });
  buttonA->onPress.AddListener([&] { ++pressA; });
  buttonA->onRelease.AddListener([&] { ++releaseA; });
  b->AddComponent<Button>()->onClick.AddListener([&] { ++clicksB; });

  input.PointerDown(0, Rt(a)->ScreenCenter());
  Frames(1);
  EXPECT_EQ(pressA, 1);
  input.PointerMove(0, Rt(b)->ScreenCenter());
  Frames(1);
  input.PointerUp(0);
  Frames(1);
  // The press began on a and ended on b, so neither button may count it.
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);
  EXPECT_EQ(releaseA, 1);  // the press still ends where it began

  Click(a);
  EXPECT_EQ(clicksA, 1);
  // A second finger works the same as the mouse.
  input.PointerDown(4, Rt(b)->ScreenCenter());
  Frames(1);
  input.PointerUp(4);
  Frames(1);
  EXPECT_EQ(clicksB, 1);
}

TEST_F(EventSystemTest, BlockedOrDisabledButtonsDoNotClick) {
  // A button that is merely not interactable still takes the press and shields what is below.
  // Where its graphic drops out of the hit test, the press reaches the bottom button instead.
  struct Case {
    const char* what;
    void (*setup)(GameObject* top);
    bool bottomClicks;  // the press falls through to the button underneath
  } cases[] = {
      {"not interactable", [](GameObject* t) { t->GetComponent<Button>()->SetInteractable(false); },
       false},
      {"group not interactable",
       [](GameObject* t) { t->AddComponent<CanvasGroup>()->interactable = false; }, false},
      {"group lets rays through",
       [](GameObject* t) { t->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
      {"not a raycast target",
       [](GameObject* t) { t->GetComponent<Image>()->raycastTarget = false; }, true},
      {"graphic disabled", [](GameObject* t) { t->GetComponent<Image>()->SetEnabled(false); },
       true},
      {"inactive", [](GameObject* t) { t->SetActive(false); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* bottom = ImageElement("bottom", canvas, {}, {300, 300});
    // The holder has no graphic, so it never takes the press itself; destroying it later removes
    // the top button too.
    GameObject* holder = Element("holder", canvas, {}, {300, 300});
    GameObject* top = ImageElement("top", holder, {}, {200, 200});
    int topClicks = 0, bottomClicks = 0;
    top->AddComponent<Button>()->onClick.AddListener([&] { ++topClicks; });
    bottom->AddComponent<Button>()->onClick.AddListener([&] { ++bottomClicks; });
    c.setup(top);
    Click(Vector2{960, 540});
    EXPECT_EQ(topClicks, 0);
    EXPECT_EQ(bottomClicks, c.bottomClicks ? 1 : 0);
    // The listeners refer to counters that end with this pass, and leftovers would cover the next
    // case's elements, so both go immediately.
    DestroyImmediate(bottom);
    DestroyImmediate(holder);
  }
}

TEST_F(EventSystemTest, HandlerDestroyingItsObjectMidClickIsSafe) {
  GameObject* a = ImageElement("a", canvas, {}, {200, 100});
  int clicks = 0;
  auto* button = a->AddComponent<Button>();
  // The object goes on the press, before the release arrives, so the release has no button left to
  // click.
  button->onPress.AddListener([&] { DestroyImmediate(a); });
  button->onClick.AddListener([&] { ++clicks; });
  Click(Vector2{960, 540});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(EventSystem::current().ElementUnder({960, 540}), nullptr);
}

}  // namespace

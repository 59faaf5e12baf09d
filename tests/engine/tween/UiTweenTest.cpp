/*
 * Runs the tween shortcuts for images, canvas groups and rect transforms on a test engine and
 * checks the properties they write. The tests chain them by delay or from a completion callback,
 * and the checks are placed just before or after the moments when a stage ends.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class UiTweenTest : public spokes::test::EngineTest {
 protected:
  GameObject* Element(const char* name) { return GameObject::Create<RectTransform>(name); }
  // The cast is unchecked and holds for objects made by Element, which creates them with a
  // RectTransform.
  static RectTransform* Rt(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }
};

TEST_F(UiTweenTest, EachShortcutLandsOnItsEndValue) {
  GameObject* g = Element("panel");
  Image* image = g->AddComponent<Image>();
  CanvasGroup* group = g->AddComponent<CanvasGroup>();
  image->color = Color(1, 0, 0, 1);
  DOColor(image, Color(0, 0, 1, 1), 0.5f);
  // Starts when the colour tween has finished, as both write image->color; the fade changes alpha
  // alone and leaves the blue.
  DOFade(image, 0.25f, 1.0f)->SetDelay(0.5f);
  DOFillAmount(image, 0.0f, 1.0f)->SetUpdate(true);
  DOFade(group, 0.0f, 1.0f);
  DOAnchorPos(Rt(g), Vector2(30, -40), 1.0f);
  DOSizeDelta(Rt(g), Vector2(200, 50), 1.0f);
  // At half speed, one real second is 0.5 s of tween time: the colour has just arrived and the
  // group is halfway, while the unscaled fill is done. After 3.1 real seconds 1.55 have passed,
  // beyond the last end at 0.5 + 1.0.
  Time::timeScale = 0.5f;
  Advance(1.0f);
  EXPECT_EQ(image->color, Color(0, 0, 1, 1));
  EXPECT_EQ(image->fillAmount(), 0.0f);  // real time: done while the rest run on
  EXPECT_GT(group->alpha, 0.0f);
  Advance(2.1f);
  EXPECT_EQ(image->color, Color(0, 0, 1, 0.25f));
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(Rt(g)->anchoredPosition, Vector2(30, -40));
  EXPECT_EQ(Rt(g)->sizeDelta, Vector2(200, 50));
}

TEST_F(UiTweenTest, MessageFadesInStaysAndFadesOut) {
  // The on-screen message: fade in, hold, fade out, then hide the widget.
  GameObject* g = Element("message");
  Image* widget = g->AddComponent<Image>();
  widget->color = Color(1, 1, 0, 0);
  DOFade(widget, 1.0f, 0.3f)->SetEase(Ease::Linear).OnComplete([widget, g] {
    DOFade(widget, 0.0f, 0.3f)->SetDelay(1.0f).OnComplete([g] { g->SetActive(false); });
  });
  Advance(0.3f);
  EXPECT_EQ(widget->color.a, 1.0f);
  // The second fade is made at 0.3 s and waits until 1.3 s, so at 1.25 s the message is still
  // full. It ends at 1.6 s, before the check at 1.65 s.
  Advance(0.95f);
  EXPECT_EQ(widget->color.a, 1.0f);
  EXPECT_TRUE(g->activeSelf());
  Advance(0.4f);
  EXPECT_EQ(widget->color.a, 0.0f);
  EXPECT_FALSE(g->activeSelf());
}

TEST_F(UiTweenTest, DestroyedElementEndsItsTween) {
  GameObject* g = Element("bar");
  Image* image = g->AddComponent<Image>();
  int completed = 0;
  auto t = DOFillAmount(image, 0.0f, 1.0f);
  t->OnComplete([&] { ++completed; });
  Advance(0.5f);
  Destroy(g);
  Advance(1.0f);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(completed, 0);
  // A null target gives back a tween that is already inactive, so the result can be used without a
  // null check. The cast selects the Graphic overload over the one for CanvasGroup.
  EXPECT_FALSE(DOFade(static_cast<Graphic*>(nullptr), 1, 1)->IsActive());
}

}  // namespace

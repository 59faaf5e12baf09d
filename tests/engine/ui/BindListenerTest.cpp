/*
 * Checks that a listener made by BindListener runs while its owner lives and does nothing once it
 * is gone. The owner is an engine component given by raw pointer in one test and a plain struct
 * behind a weak_ptr in the other. Both invoke the events before the owner's destruction to see the
 * effect, and again after it.
 */
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BindListener.h"
#include "tests/support/EngineTest.h"

namespace {

struct Counter : engine::Behaviour {
  int clicks = 0;
  std::string last;
  void Count() { ++clicks; }
  void Named(const std::string& name) { last = name; }
};

using BindListenerTest = spokes::test::EngineTest;

TEST_F(BindListenerTest, CallsItsOwnerUntilTheOwnerIsGone) {
  auto* counter = engine::GameObject::Create("counter")->AddComponent<Counter>();
  engine::Event<> click;
  engine::Event<const std::string&> named;
  click.AddListener(engine::ui::BindListener(counter, &Counter::Count));
  named.AddListener(engine::ui::BindListener(counter, &Counter::Named));
  named.AddListener(engine::ui::BindListener(
      counter, [](Counter& c, const std::string& n) { c.clicks += static_cast<int>(n.size()); }));
  click.Invoke();
  named.Invoke("abc");
  // One click plus the three letters of "abc" make 4, so the lambda ran as well as the bound
  // methods.
  EXPECT_EQ(counter->clicks, 4);
  EXPECT_EQ(counter->last, "abc");

  engine::DestroyImmediate(counter->gameObject());
  click.Invoke();  // the owner is gone: nothing runs, nothing crashes
  named.Invoke("again");
}

TEST_F(BindListenerTest, ASharedOwnerIsHeldWeakly) {
  struct Form {
    int shown = 0;
  };
  auto form = std::make_shared<Form>();
  engine::Event<> show;
  show.AddListener(engine::ui::BindListener(std::weak_ptr<Form>(form), [](Form& f) { ++f.shown; }));
  show.Invoke();
  EXPECT_EQ(form->shown, 1);
  std::weak_ptr<Form> watch = form;
  form.reset();
  EXPECT_TRUE(watch.expired());  // the listener does not keep it alive
  show.Invoke();
}

}  // namespace

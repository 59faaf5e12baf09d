/*
 * Runs small behaviours through real engine frames and checks which callbacks fire, in what order,
 * and what becomes of objects that are disabled, deactivated or destroyed on the way. The
 * behaviours append to string lists at file level, so one list shows the order of calls across
 * several objects. Those lists outlive a test: the fixture empties the first before each test, and
 * the last test empties the second itself. The checks made between frames tell what takes effect
 * at once from what waits for a frame.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Start-up and shutdown callbacks are logged on each call, the per-frame ones just once, so the
// log does not grow with the number of frames.
class Recorder : public Behaviour {
 public:
  std::string label = "r";
  int fixedCount = 0;
  int updateCount = 0;

 protected:
  void Awake() override { g_calls.push_back(label + ".Awake"); }
  void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
  void Start() override { g_calls.push_back(label + ".Start"); }
  void FixedUpdate() override {
    // The post-increment counts each step but logs only the first, when the old value is 0.
    if (fixedCount++ == 0) g_calls.push_back(label + ".FixedUpdate");
  }
  void Update() override {
    if (updateCount++ == 0) g_calls.push_back(label + ".Update");
  }
  void LateUpdate() override {
    // Relies on Update having run earlier in the same frame: the count is 1 in the first frame,
    // and 2 or more later keeps this silent.
    if (updateCount == 1) g_calls.push_back(label + ".LateUpdate");
  }
  void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
};

TEST_F(LifecycleTest, CallbacksRunInFrameOrder) {
  GameObject* g = GameObject::Create("a");
  g->AddComponent<Recorder>();
  // With a 0.02 s step, a shorter frame could reach Update before any FixedUpdate and change the
  // logged order. The second frame adds nothing to the log.
  Frames(2, 0.03f);  // a 0.03 s frame holds one fixed step
  Destroy(g);
  Frames(1);
  std::vector<std::string> want = {"r.Awake",  "r.OnEnable",   "r.Start",     "r.FixedUpdate",
                                   "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"};
  EXPECT_EQ(g_calls, want);
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
  std::string seenInAwake;
  struct Reader : Behaviour {
    std::string field;
    // Awake writes through this without a null check, so it must be set before the build scope
    // closes.
    std::string* seen = nullptr;
    void Awake() override { *seen = field; }
  };
  {
    BuildScope scope;
    auto* r = GameObject::Create("x")->AddComponent<Reader>();
    r->seen = &seenInAwake;
    r->field = "set by the builder";
  }
  EXPECT_EQ(seenInAwake, "set by the builder");
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivation) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  parent->SetActive(false);
  // The parent is already inactive, so Awake has not run yet and even the first logged call
  // carries the label "c".
  child->AddComponent<Recorder>()->label = "c";
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  Frames(3);
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  // Start needs a frame. That frame also logs the update callbacks, hence the check for at least
  // three entries.
  Frames(1);
  ASSERT_GE(g_calls.size(), 3u);
  EXPECT_EQ(g_calls[0], "c.Awake");
  EXPECT_EQ(g_calls[1], "c.OnEnable");
  EXPECT_EQ(g_calls[2], "c.Start");
  g_calls.clear();
  parent->SetActive(false);
  // No frame runs in between: deactivating the parent calls the child's OnDisable at once, and
  // nothing else.
  EXPECT_EQ(g_calls, std::vector<std::string>{"c.OnDisable"});
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateAndStartsWhenEnabled) {
  auto* r = GameObject::Create("a")->AddComponent<Recorder>();
  r->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(r->updateCount, 0);
  // Start is held back, not lost: it runs once in the first frame after enabling.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Start"), 0);
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(r->updateCount, 1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Start"), 1);
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredAndSafe) {
  // Every behaviour destroys the next one's object while the loop runs.
  struct Killer : Behaviour {
    Ref<GameObject> victim;
    int updates = 0;
    void Update() override {
      ++updates;
      // The Ref reads empty once its object is gone, so a later frame would not destroy it twice.
      if (victim) Destroy(victim.get());
    }
  };
  std::vector<Killer*> ks;
  std::vector<Ref<GameObject>> objs;
  for (int i = 0; i < 6; ++i) {
    GameObject* g = GameObject::Create("k" + std::to_string(i));
    objs.emplace_back(g);
    ks.push_back(g->AddComponent<Killer>());
  }
  // Nobody targets k0, and k5 has no victim. Each of k1 to k5 is destroyed by the one before it,
  // so k5 vanishing shows that k4 still ran although it was itself a victim.
  for (int i = 0; i < 5; ++i)
    ks[static_cast<size_t>(i)]->victim = objs[static_cast<size_t>(i) + 1].get();
  Frames(1);
  // All ran this frame (destroys wait for the frame's end), then went away.
  EXPECT_TRUE(objs[0]);
  for (int i = 1; i < 6; ++i)
    EXPECT_FALSE(objs[static_cast<size_t>(i)]) << i;
  // ks holds plain pointers, so only the survivor's may be read here.
  EXPECT_EQ(ks[0]->updates, 1);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
  Ref<GameObject> g = GameObject::Create("later");
  Destroy(g.get(), 1.0f);
  Advance(0.9f);
  EXPECT_TRUE(g);
  // Had the frozen 5 s counted, the object would be gone, as 0.9 s of its 1 s delay have passed.
  // The last 0.2 s bring game time to 1.1 s.
  Time::timeScale = 0;
  Advance(5.0f);
  EXPECT_TRUE(g);  // frozen game time
  Time::timeScale = 1;
  Advance(0.2f);
  EXPECT_FALSE(g);
}

TEST_F(LifecycleTest, RefsReadEmptyAfterDestroyAndFindsSkipInactive) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", a->transform());
  b->tag = "Player";
  auto* r = b->AddComponent<Recorder>();
  Ref<Recorder> ref = r;
  EXPECT_EQ(GameObject::Find("root/a/b"), b);
  EXPECT_EQ(GameObject::Find("b"), b);
  EXPECT_EQ(GameObject::FindWithTag("Player"), b);
  EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
  EXPECT_EQ(FindObjectOfType<Recorder>(), r);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
  // Only the middle object is switched off; b drops out of the scene-wide finds because a parent
  // is inactive.
  a->SetActive(false);
  EXPECT_EQ(GameObject::Find("b"), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(root->transform()->Find("a/b"), b->transform());  // paths see inactive children
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
  // Destroying the root takes its descendants along, so a Ref to a component two levels down reads
  // empty too.
  Destroy(root);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  GameObject::Create("bad")->AddComponent<Thrower>();
  auto* r = GameObject::Create("good")->AddComponent<Recorder>();
  ExpectError("boom");
  Frames(2);
  // The throwing behaviour fails in both frames, yet the other one still gets its Update each
  // time.
  EXPECT_EQ(r->updateCount, 2);
  EXPECT_TRUE(LogContains("Thrower on \"bad\""));
}

TEST_F(LifecycleTest, TransformHierarchyKeepsWorldPose) {
  GameObject* p = GameObject::Create("p");
  p->transform()->SetPosition({10, 0, 0});
  p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* c = GameObject::Create("c");
  c->transform()->SetPosition({10, 0, 5});
  // Keeps the world position and works out a new local one from it: the offset (0, 0, 5) from the
  // parent becomes x = -5.
  c->transform()->SetParent(p->transform());
  EXPECT_TRUE(c->transform()->position() == Vector3(10, 0, 5));
  // World +Z seen from a parent turned 90° right is local -X.
  Vector3 local = c->transform()->localPosition();
  EXPECT_NEAR(local.x, -5, 1e-4f);
  EXPECT_NEAR(local.z, 0, 1e-4f);
  // The child keeps its local position, so moving the parent by -10 in x takes it from (10, 0, 5)
  // to (0, 0, 5).
  p->transform()->SetPosition({0, 0, 0});
  EXPECT_TRUE(c->transform()->position() == Vector3(0, 0, 5));
  EXPECT_TRUE(p->transform()->InverseTransformPoint(c->transform()->position()) == local);
}

}  // namespace

namespace {

std::vector<std::string> g_updates;

class Idle : public Behaviour {};

// Logs the same word for each instance, so the number of "late" entries tells how many LateUpdates
// ran.
class LateOnly : public Behaviour {
 protected:
  void LateUpdate() override { g_updates.push_back("late"); }
};

// Its Update comes from a class two levels down from the one that has none.
class Logger : public LateOnly {
 public:
  std::string label;
  std::string spawnLabel;  // adds a Logger with this label in its first Update

 protected:
  void Update() override {
    g_updates.push_back(label);
    // The exchange empties spawnLabel as it hands the text over, so each Logger spawns once. The
    // new one has no spawnLabel and adds nothing.
    if (!spawnLabel.empty())
      gameObject()->AddComponent<Logger>()->label = std::exchange(spawnLabel, {});
  }
};

// The frame loops skip behaviours that leave a callback empty; the others
// keep their order through idle ones, additions during a loop and the list
// being compacted after a destroy.
TEST_F(LifecycleTest, FrameLoopsKeepOrderAcrossIdleBehavioursAdditionsAndDestroys) {
  g_updates.clear();
  GameObject* g = GameObject::Create("g");
  g->AddComponent<Idle>();
  auto* a = g->AddComponent<Logger>();
  a->label = "a";
  a->spawnLabel = "c";
  GameObject* idle = GameObject::Create("idle");
  for (int i = 0; i < 3; ++i)
    idle->AddComponent<Idle>();
  g->AddComponent<Logger>()->label = "b";
  Frames(1);
  // c joined during a's Update: it starts the next frame, after b.
  EXPECT_EQ(g_updates, (std::vector<std::string>{"a", "b", "late", "late"}));
  g_updates.clear();
  Frames(1);
  EXPECT_EQ(g_updates, (std::vector<std::string>{"a", "b", "c", "late", "late", "late"}));
  Destroy(idle);
  a->SetEnabled(false);
  // The destroy takes effect at the end of this frame, so its log is dropped and the next frame
  // shows the loops after the removal.
  Frames(1);
  g_updates.clear();
  Frames(1);
  EXPECT_EQ(g_updates, (std::vector<std::string>{"b", "c", "late", "late"}));
  a->SetEnabled(true);
  g_updates.clear();
  Frames(1);
  // Enabled again, a returns to its old place ahead of b instead of joining at the end.
  EXPECT_EQ(g_updates, (std::vector<std::string>{"a", "b", "c", "late", "late", "late"}));
}

}  // namespace

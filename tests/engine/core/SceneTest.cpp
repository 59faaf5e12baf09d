/*
 * Checks how SceneManager swaps scenes, directly, from inside a frame or in the background, and
 * that a Registry entry goes away with its object. Two scenes are registered by name with a
 * builder function each, so finding "inA" or "inB" tells which builder has run. Ref handles show
 * whether an object still exists, as they turn false once it is destroyed.
 */
#include <string>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

int g_awakes = 0;
struct Marker : Behaviour {
  void Awake() override { ++g_awakes; }
};

void BuildA() {
  GameObject::Create("inA")->AddComponent<Marker>();
}
void BuildB() {
  GameObject::Create("inB")->AddComponent<Marker>();
}

class SceneTest : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::Register("TestSceneA", &BuildA);
    SceneManager::Register("TestSceneB", &BuildB);
    g_awakes = 0;
  }
};

TEST_F(SceneTest, LoadReplacesSceneAndKeepsSurvivors) {
  SceneManager::LoadScene("TestSceneA");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "TestSceneA");
  GameObject* keep = GameObject::Create("music");
  DontDestroyOnLoad(keep);
  Ref<GameObject> keepRef = keep;
  Ref<GameObject> inA = GameObject::Find("inA");
  // Without this, the check that inA is gone after the second load would pass even if it had never
  // been found.
  ASSERT_TRUE(inA);
  SceneManager::LoadScene("TestSceneB");
  EXPECT_FALSE(inA);
  EXPECT_TRUE(keepRef);
  EXPECT_NE(GameObject::Find("inB"), nullptr);
  EXPECT_EQ(keepRef->scene()->name, "DontDestroyOnLoad");
  // Reloading the active scene builds it afresh.
  Ref<GameObject> inB = GameObject::Find("inB");
  SceneManager::LoadScene(SceneManager::GetActiveScene().name);
  EXPECT_FALSE(inB);
  EXPECT_NE(GameObject::Find("inB"), nullptr);
}

TEST_F(SceneTest, LoadDuringFrameHappensAtItsEnd) {
  struct Loader : Behaviour {
    void Update() override { SceneManager::LoadScene("TestSceneB"); }
  };
  GameObject::Create("loader")->AddComponent<Loader>();
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "TestSceneB");
}

TEST_F(SceneTest, AsyncLoadStopsAtNinetyUntilActivation) {
  SceneManager::LoadScene("TestSceneA");
  auto op = SceneManager::LoadSceneAsync("TestSceneB");
  ASSERT_TRUE(op);
  // Set before the first frame, so the load cannot switch scenes on its own while progress is
  // being watched.
  op->allowSceneActivation = false;
  float last = 0;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  // While activation is held back, progress stops at 0.9, isDone stays false and the old scene
  // remains active.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "TestSceneA");
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "TestSceneB");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndCurrentStays) {
  SceneManager::LoadScene("TestSceneA");
  ExpectError("NoSuchScene");
  // A failed load answers false, or a null operation when asynchronous, and leaves the active
  // scene alone.
  EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "TestSceneA");
}

TEST_F(SceneTest, RegistryEntriesClearWithTheirObject) {
  auto* m = GameObject::Create("m")->AddComponent<Marker>();
  Registry::Set<Marker>(m);
  EXPECT_EQ(Registry::Get<Marker>(), m);
  Destroy(m->gameObject());
  // The frame lets the destroy take effect; after it the lookup must give null, not the old
  // pointer.
  Frames(1);
  EXPECT_EQ(Registry::Get<Marker>(), nullptr);
}

}  // namespace

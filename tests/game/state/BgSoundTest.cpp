/*
 * Checks that menu music carries on across scene changes without a second copy starting on top of
 * it. Small scenes are registered by name, one with a tagged music source and one without, and
 * loading them in turn imitates a player leaving the menu and coming back. The screen's Start
 * hands its source to BgSoundController, which decides whether it plays. The tests then count
 * playing sources and compare the controller's shared instance.
 */
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/state/BgSoundController.h"
#include "tests/support/EngineTest.h"

using engine::AudioSource;
using engine::GameObject;

namespace {

// Sources hold a plain pointer to the clip, so this owner has to outlive every scene that uses it.
std::shared_ptr<engine::AudioClip> g_tune;

// A screen with its own music, started the way the menus start theirs.
struct MusicScreen : engine::Behaviour {
  engine::Ref<AudioSource> music;
  void Start() override { BgSoundController::PlayScreenMusic(music.get(), true, nullptr); }
};

void BuildMenu() {
  engine::BuildScope scope;
  GameObject* g = GameObject::Create("MenuMusic");
  g->tag = BgSoundController::kMusicTag;
  auto* source = g->AddComponent<AudioSource>();
  source->clip = g_tune.get();
  source->loop = true;
  // The source does not start by itself, so a playing one was started through PlayScreenMusic.
  source->playOnAwake = false;
  GameObject::Create("Menu")->AddComponent<MusicScreen>()->music = source;
}

void BuildQuiet() {
  GameObject::Create("Quiet");
}

class BgSoundTest : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_tune = engine::AudioClip::CreateSilent("tune", 60);
    engine::SceneManager::Register("MusicMenu", &BuildMenu);
    engine::SceneManager::Register("MusicQuiet", &BuildQuiet);
  }
  void TearDown() override {
    // The engine goes first, as its sources may still point to the clip that is released next.
    EngineTest::TearDown();
    g_tune.reset();
  }

  static int Playing() {
    int n = 0;
    for (AudioSource* s : engine::FindObjectsOfType<AudioSource>())
      if (s->isPlaying()) ++n;
    return n;
  }
};

TEST_F(BgSoundTest, MenuMusicPlaysOnAndNeverTwice) {
  engine::SceneManager::LoadScene("MusicMenu");
  Frames(1);
  ASSERT_EQ(Playing(), 1);
  // The controller is remembered here to prove that the second menu visit keeps this one and does
  // not put a new one in its place.
  engine::Ref<BgSoundController> first = BgSoundController::Instance;
  ASSERT_TRUE(first);

  engine::SceneManager::LoadScene("MusicQuiet");
  Frames(1);
  EXPECT_EQ(Playing(), 1) << "carried into a scene without music";

  engine::SceneManager::LoadScene("MusicMenu");
  Frames(2);
  EXPECT_EQ(Playing(), 1) << "a second visit starts no second source";
  EXPECT_EQ(BgSoundController::Instance.get(), first.get());
  // Two tagged objects are right: the one carried over from the first visit and the one built by
  // the second, whose source stays silent.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag(BgSoundController::kMusicTag).size(), 2u);
}

TEST_F(BgSoundTest, LaterControllerRemovesItsOwnObject) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<BgSoundController>();
  engine::Ref<GameObject> b = GameObject::Create("B");
  b->AddComponent<BgSoundController>();
  Frames(1);
  // The whole object is gone, not just the extra component, so the reference to it reads as false.
  EXPECT_FALSE(b);
  EXPECT_EQ(BgSoundController::Instance.get(), a->GetComponent<BgSoundController>());
  // The surviving controller's object has been moved to the scene that is kept across loads, which
  // is what lets the music play on.
  EXPECT_EQ(a->scene()->name, "DontDestroyOnLoad");
}

}  // namespace

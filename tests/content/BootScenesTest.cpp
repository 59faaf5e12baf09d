/*
 * Walks the start-up scenes as a player would, pressing named buttons and letting frames pass, and
 * checks which scene is active and how many audio sources play. The fixture opens the application
 * and the key-value store on the test's data directory and resets the shared game, save, consent
 * and ads state, which would otherwise carry over between tests. Music is checked by counting
 * playing sources, so a tune doubled by a scene change shows up as 2.
 */
#include <string>

#include "content/scenes/FirstScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindElement.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/consent/sdk/ConsentPlatform.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

class BootScenesTest : public spokes::test::EngineTest {
 protected:
  // A failed ASSERT here ends the set-up, and GoogleTest then skips the test body, so no test runs
  // without its store.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::Application::Init({data_->str(), true}));
    ASSERT_TRUE(engine::KeyValueStore::Open(data_->str()));
    GameManager::ResetForTests();
    SaveData::Instance() = SaveData();
    sdk::ConsentPlatform::ResetForTests();
    Tovra_AdsManager::ResetForTests();
  }
  void TearDown() override {
    EngineTest::TearDown();
    GameManager::ResetForTests();
    sdk::ConsentPlatform::ResetForTests();
  }

  static std::string Scene() { return SceneManager::GetActiveScene().name; }
  // Gives up at the limit without failing, so callers check Scene() afterwards. A limit of 1
  // allows about 60 steps.
  void AdvanceUntilScene(const std::string& name, float limit) {
    for (float t = 0; t < limit && Scene() != name; t += 1.0f / 60)
      Frames(1);
  }
  // The ASSERT leaves only this helper; the calling test carries on after a missing button.
  static void Press(const char* element) {
    GameObject* g = engine::ui::FindElement(element);
    ASSERT_NE(g, nullptr) << element;
    g->GetComponent<engine::Button>()->Press();
  }
  static int PlayingSources() {
    int n = 0;
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
      if (s->isPlaying()) ++n;
    return n;
  }
};

TEST_F(BootScenesTest, OfflineFirstStartReachesTheMenuWithOneTune) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  SceneManager::LoadScene(content::FirstScene());
  EXPECT_EQ(Scene(), "MyConsentScreen");
  Frames(1);
  EXPECT_EQ(engine::ui::FindElement("LocalConsentAccept"), nullptr);
  // The accept button is missing after one frame and must be there 0.15 s later.
  Advance(0.15f);
  Press("LocalConsentAccept");
  AdvanceUntilScene("MySplashScreen", 1);
  ASSERT_EQ(Scene(), "MySplashScreen");
  Frames(1);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_EQ(PlayingSources(), 1);

  AdvanceUntilScene("MyMainMenu", 3);
  ASSERT_EQ(Scene(), "MyMainMenu");
  Frames(1);
  EXPECT_EQ(PlayingSources(), 1) << "the splash tune plays on; the menu starts none";
  SceneManager::LoadScene("MyMainMenu");
  Frames(2);
  EXPECT_EQ(PlayingSources(), 1) << "a second visit starts no second tune";
}

TEST_F(BootScenesTest, MenuStartedDirectlyLeadsToBicycleSelectionBehindTheLoadingPanel) {
  SceneManager::LoadScene("MyMainMenu");
  Frames(1);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_EQ(PlayingSources(), 1) << "the menu's own tune";
  EXPECT_EQ(engine::ui::FindElement("LoadingPanel"), nullptr);
  Press("PlayBtn");
  EXPECT_NE(engine::ui::FindElement("LoadingPanel"), nullptr);
  Advance(0.9f);
  // Still in the menu 0.9 s after the press, and gone within the next 0.5 s: the change must fall
  // between about 0.9 and 1.4 s.
  EXPECT_EQ(Scene(), "MyMainMenu");
  AdvanceUntilScene("MyPlayerSelection", 0.5f);
  EXPECT_EQ(Scene(), "MyPlayerSelection");
  EXPECT_EQ(PlayingSources(), 1) << "and it plays on into the shop";
}

}  // namespace

// With ads running, nothing the player reads or taps lies under an ad: the
// banner over every screen that shows it, and the rectangle over the panels
// it shows beside (pause, failure, completion).

#include <string>
#include <vector>

#include "engine/core/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Rect.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/services/ads/sdk/AdOverlay.h"
#include "game/state/GameManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct SceneCase {
  const char* scene;
  GameMode mode;
  // The dialogs of the scene the rectangle ad can show beside.
  std::vector<const char*> panels;
};

class AdSpace : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::width = 1280;
    Screen::height = 720;
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    std::string error;
    // Only the banner and the rectangle: a full-screen ad would hide the screen.
    for (const char* format : {"interstitial", "rewardedInterstitial", "appOpen", "rewarded"})
      ASSERT_TRUE(Automation::Run("ads", {std::string(format) + ".fillRate", "0"}, error)) << error;
  }

  static Rect RectOf(GameObject* g) {
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    return rt ? rt->ScreenRect() : Rect();
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }
  // The ads' own screens and the service screens above the game.
  static bool OnServiceCanvas(GameObject* g) {
    for (Transform* t = g->transform(); t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->sortingOrder >= 890)
        return true;
    return false;
  }
  // Where the visible ad views of a kind lie on the screen.
  static std::vector<Rect> AdRects(sdk::AdKind kind) {
    std::vector<Rect> out;
    for (sdk::AdOverlay* ad : FindObjectsOfType<sdk::AdOverlay>())
      if (ad->kind() == kind && ad->visible())
        if (Transform* view = ad->transform()->Find(ad->gameObject()->name + "View"))
          out.push_back(RectOf(view->gameObject()));
    if (kind == sdk::AdKind::Banner)
      if (GameObject* strip = GameObject::Find("BannerBg"); strip && strip->activeInHierarchy())
        out.push_back(RectOf(strip));
    return out;
  }
  static std::string PathOf(GameObject* g) {
    std::string path = g->name;
    for (Transform* t = g->transform()->parent(); t; t = t->parent())
      path = t->gameObject()->name + "/" + path;
    return path;
  }
  // Every button under `root` (the whole scene when null), shown or not,
  // and every text shown now, lies clear of the ads' rectangles.
  static void ExpectClear(const std::vector<Rect>& ads, GameObject* root, const char* what) {
    auto under = [root](GameObject* g) {
      return !OnServiceCanvas(g) && (!root || g->transform()->IsChildOf(root->transform()));
    };
    int checked = 0;
    for (Button* b : FindObjectsOfType<Button>(true)) {
      if (!under(b->gameObject())) continue;
      ++checked;
      for (const Rect& ad : ads)
        EXPECT_FALSE(Overlap(RectOf(b->gameObject()), ad))
            << PathOf(b->gameObject()) << " lies under the " << what;
    }
    for (Text* t : FindObjectsOfType<Text>()) {
      if (!under(t->gameObject()) || t->text.empty()) continue;
      if (root && !t->gameObject()->activeInHierarchy()) continue;
      for (const Rect& ad : ads)
        EXPECT_FALSE(Overlap(RectOf(t->gameObject()), ad))
            << PathOf(t->gameObject()) << " (\"" << t->text << "\") lies under the " << what;
    }
    EXPECT_GT(checked, 0) << "no buttons found";
  }
};

TEST_F(AdSpace, NoButtonOrShownTextLiesUnderTheBannerOrTheRectangle) {
  const std::vector<SceneCase> cases = {
      {"MyMainMenu", GameMode::CAREER, {}},
      {"MyPlayerSelection", GameMode::CAREER, {}},
      {"MyLevelSelection", GameMode::CAREER, {}},
      {"MyLevelSelection", GameMode::Racing, {}},
      {"MyGamePlay",
       GameMode::CAREER,
       {"PausePanel", "LevelCompletePanel", "FreeModeCompletePanel", "GameCompletePanel",
        "LevelFailPanel", "ModeUnlockPanel", "OfferWall", "RevivePanel"}},
      {"OffRoadLevels", GameMode::Offroad, {"PausePanel", "LevelFailPanel", "LevelCompletePanel"}},
      {"RacingGamplay",
       GameMode::Racing,
       {"PausePanel", "FailPanel", "ResultsPanel", "ModeUnlockPanel"}},
      {"ExtremeMode", GameMode::ExtremeRacing, {"pausePanel", "LevelComplete", "levelFailed"}},
  };
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " in mode " + std::to_string(static_cast<int>(c.mode)));
    GameManager::Instance().currentGameMode = c.mode;
    GameManager::Instance().selectedLevel = 0;
    ASSERT_TRUE(SceneManager::LoadScene(c.scene));
    Advance(4);
    std::vector<Rect> banner = AdRects(sdk::AdKind::Banner);
    ASSERT_FALSE(banner.empty()) << "the banner shows";
    ExpectClear(banner, nullptr, "banner");
    if (c.panels.empty()) continue;
    // The rectangle replaces the banner; the dialogs are measured hidden,
    // as they stand when they open.
    Tovra_AdsManager::ShowAdaptiveBanner();
    Advance(1);
    std::vector<Rect> rectangle = AdRects(sdk::AdKind::MRec);
    ASSERT_FALSE(rectangle.empty()) << "the rectangle shows";
    for (const char* panel : c.panels) {
      SCOPED_TRACE(panel);
      GameObject* root = nullptr;
      for (GameObject* g : Engine::Current().AllObjects())
        if (g->name == panel && !OnServiceCanvas(g)) root = g;
      ASSERT_NE(root, nullptr);
      ExpectClear(rectangle, root, "rectangle");
      ExpectClear(banner, root, "banner");
    }
  }
}

}  // namespace

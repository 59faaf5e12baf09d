// Every screen's controls on the 16:9 canvas: inside it, and none hidden
// under another's panel or button.

#include <string>
#include <vector>

#include "content/scenes/ConsentScene.h"
#include "engine/core/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Rect.h"
#include "engine/platform/Application.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/boot/Helper.h"
#include "game/frontend/Tovra_LevelSelection.h"
#include "game/services/ads/SafeArea.h"
#include "game/state/GameManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Loads a scene, reads the screen rectangles of named controls and compares them with the screen,
// with each other or with the banner's strip. Lookups go by object name, so renaming a control in
// a scene means changing its name here too.
class ScreenFit : public spokes::test::EngineTest {
 protected:
  // A missing object fails the test here, and the empty rectangle returned lets the remaining
  // checks run without a null pointer.
  static Rect RectOf(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    EXPECT_NE(g, nullptr) << name;
    auto* rt = g ? dynamic_cast<RectTransform*>(g->transform()) : nullptr;
    return rt ? rt->ScreenRect() : Rect();
  }
  // The slack, in pixels, forgives rounding: on a screen 1280 wide, a right edge at 1280.4 still
  // counts as inside and one at 1281 does not.
  static bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
  }
  // The comparisons are strict, so controls that only touch do not overlap: one ending at x = 100
  // and another starting at 100 pass.
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }
  // The top banner's strip, as the ads draw it when started online.
  static Rect BannerStrip() {
    {
      // The inner braces end the build scope before the strip is measured.
      BuildScope scope;
      GameObject::Create("Services")->AddComponent<SafeAreaManager>();
    }
    const float s = static_cast<float>(Screen::height) / SafeAreaManager::kReferenceHeight;
    // The strip is 716 by 118 at the reference height and grows with the screen's height, so a
    // screen twice as high gets 1432 by 236. It is centred across the width, and since y runs
    // upwards, subtracting its height from the screen's puts it at the top.
    const float w = 716 * s, h = 118 * s;
    return Rect(Screen::width / 2.0f - w / 2, static_cast<float>(Screen::height) - h, w, h);
  }
  static Rect ScreenArea() {
    return Rect(0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height));
  }
  // The named controls lie on the screen and apart from each other.
  static void ExpectApartOnScreen(const std::vector<std::string>& names) {
    // The rectangles keep the order of the names, so one index serves both lists when a clash is
    // reported.
    std::vector<Rect> rects;
    for (const std::string& n : names) {
      rects.push_back(RectOf(n));
      EXPECT_TRUE(Inside(rects.back(), ScreenArea())) << n << " runs off the screen";
    }
    // Starting j after i compares each pair once and no control with itself: five names make ten
    // comparisons.
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i], rects[j])) << names[i] << " and " << names[j];
  }
};

TEST_F(ScreenFit, TheSticksLayoutKeepsItsPadsOnScreenAndItsKnobsInTheirMiddles) {
  ASSERT_TRUE(SceneManager::LoadScene("BikeTestTrack"));
  Frames(1);
  std::string error;
  // The layout is switched by the same command that automation scripts use, and the frames that
  // follow let the controls take their new places before they are measured.
  ASSERT_TRUE(Automation::Run("controls", {"sticks"}, error)) << error;
  Frames(2);
  ExpectApartOnScreen({"Button_X", "Button_R", "Button_Rf", "Button_rev", "LayoutBtn"});
  for (const char* knob : {"KnobRight", "KnobLeft"}) {
    GameObject* k = GameObject::Find(knob);
    ASSERT_NE(k, nullptr) << knob;
    // A knob's pad is its parent, so the knob is measured against the pad it sits in and not
    // against a fixed position.
    Rect pad = static_cast<RectTransform*>(k->transform()->parent())->ScreenRect();
    Rect r = static_cast<RectTransform*>(k->transform())->ScreenRect();
    EXPECT_TRUE(Inside(pad, ScreenArea())) << knob << "'s pad runs off the screen";
    EXPECT_TRUE(Inside(r, pad)) << knob;
    // With no touch on the screen the two centres must agree to within one pixel on each axis.
    EXPECT_NEAR(r.x + r.width / 2, pad.x + pad.width / 2, 1) << knob << " at rest";
    EXPECT_NEAR(r.y + r.height / 2, pad.y + pad.height / 2, 1) << knob << " at rest";
  }
}

// Online, the ride's top row stays clear of the top banner's strip, in the
// modes that show the clock as well as the flips.
TEST_F(ScreenFit, TheRidesTopRowLiesClearOfTheTopBanner) {
  // The network state is set before the scenes load, so they start up as they would online.
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  const Rect banner = BannerStrip();
  for (const char* scene : {"MyGamePlay", "OffRoadLevels"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(SceneManager::LoadScene(scene));
    Frames(2);
    GameObject* hud = GameObject::Find("Hud");
    ASSERT_NE(hud, nullptr);
    // The clock shows only in the modes against it, so it is looked up hidden too.
    for (const char* n :
         {"LevelBox", "CoinsBox", "FlipsBox", "ClockBox", "RestartBtn", "PauseBtn", "SpeedBox"}) {
      // The lookup starts from the Hud, so the names are searched among its own children and must
      // be valid paths beneath it.
      Transform* t = hud->transform()->Find(n);
      ASSERT_NE(t, nullptr) << n;
      Rect r = static_cast<RectTransform*>(t)->ScreenRect();
      EXPECT_TRUE(Inside(r, ScreenArea())) << n << " runs off the screen";
      EXPECT_FALSE(Overlap(r, banner)) << n << " is under the banner";
    }
  }
}

TEST_F(ScreenFit, DecliningShowsTheGamesPanelClearOfTheFormBelowIt) {
  ASSERT_TRUE(SceneManager::LoadScene(content::kConsentScene));
  // The form is given a second to appear before its decline button is looked up, and the answer to
  // the press gets the same below.
  Advance(1);
  GameObject* decline = GameObject::Find("ConsentFormDecline");
  ASSERT_NE(decline, nullptr);
  decline->GetComponent<Button>()->Press();
  Advance(1);
  GameObject* local = GameObject::Find("LocalConsentPanel");
  GameObject* form = GameObject::Find("ConsentFormPanel");
  ASSERT_TRUE(local && local->activeInHierarchy());
  ASSERT_TRUE(form && form->activeInHierarchy()) << "the form is offered again";
  // Both panels are active at once here, so neither may cover the other or the title.
  ExpectApartOnScreen({"LocalConsentPanel", "ConsentFormPanel", "Title"});
  for (const char* b : {"LocalConsentAccept", "LocalConsentPrivacy", "LocalConsentTerms"})
    EXPECT_TRUE(Inside(RectOf(b), RectOf("LocalConsentPanel"))) << b;
}

}  // namespace

namespace {

// Adds what the menu tests need: opening dialogs through their buttons, checking that a dialog's
// buttons stay on its card, and clearing the developer option afterwards.
class MenuScreenFit : public ScreenFit {
 protected:
  void TearDown() override {
    // The launch options outlive a single test, so the flag is cleared here, even after a failed
    // assertion, to keep it out of the tests that follow.
    LaunchOptions::Current().developer = false;
    ScreenFit::TearDown();
  }
  // A failed ASSERT returns from Open only. The calling test goes on, with the failure already
  // recorded.
  static void Open(const char* button) {
    GameObject* g = GameObject::Find(button);
    ASSERT_NE(g, nullptr) << button;
    g->GetComponent<Button>()->Press();
  }
  // Every button of a dialog lies on its card.
  static void ExpectOnCard(const std::string& card, const std::vector<std::string>& buttons) {
    for (const std::string& b : buttons)
      EXPECT_TRUE(Inside(RectOf(b), RectOf(card))) << b << " leaves " << card;
  }
};

TEST_F(MenuScreenFit, TheMainMenusControlsLieApartOnScreenAndOnTheirCards) {
  // The option is set before the menu loads, since DeveloperBtn is among the controls expected
  // below.
  LaunchOptions::Current().developer = true;
  ASSERT_TRUE(SceneManager::LoadScene("MyMainMenu"));
  Advance(1);
  ExpectApartOnScreen({"ProfileBtn", "DeveloperBtn", "CoinPill", "SettingsBtn", "Title", "PlayBtn",
                       "LevelsBtn", "RateBtn", "MoreGamesBtn", "HelpBtn", "ExitBtn"});
  Open("SettingsBtn");
  // The buttons are checked twice: first that they stay on the card, then that they stay clear of
  // each other. The card itself is left out of the second list, because it lies under all of them
  // and would count as an overlap.
  ExpectOnCard("SettingsPanelCard", {"SoundBtn", "MusicBtn", "VibrationBtn", "LeftControlsBtn",
                                     "RightControlsBtn", "ResetBtn", "SettingsBackBtn"});
  ExpectApartOnScreen({"SoundBtn", "MusicBtn", "VibrationBtn", "LeftControlsBtn",
                       "RightControlsBtn", "ResetBtn", "SettingsBackBtn"});
  // Settings is closed before the profile opens, so only one dialog is up at a time.
  Open("SettingsBackBtn");
  Open("ProfileBtn");
  // Avatar0 and Avatar5 stand for the ends of the row on the card, while the list below takes in
  // all six to find overlaps between neighbours.
  ExpectOnCard("ProfilePanelCard",
               {"NameInput", "Avatar0", "Avatar5", "ProfileBackBtn", "ProfileSaveBtn"});
  ExpectApartOnScreen({"ReplaceableAvatar", "NameInput", "Avatar0", "Avatar1", "Avatar2", "Avatar3",
                       "Avatar4", "Avatar5", "ProfileBackBtn", "ProfileSaveBtn"});
}

TEST_F(ScreenFit, TheBicycleShopsControlsLieApartOnScreen) {
  ASSERT_TRUE(SceneManager::LoadScene("MyPlayerSelection"));
  Frames(2);
  ExpectApartOnScreen({"BackBtn", "ProfileCard", "ScreenTitle", "CoinPill", "StatsPanel", "PlayBtn",
                       "RightBtn", "ModesPanel", "LooksPanel"});
  // The mode and environment buttons get lists of their own. In one list with the panels, a button
  // lying on its panel would be reported as an overlap.
  ExpectApartOnScreen({"CareerModeBtn", "GTStuntModeBtn", "RacingModeBtn", "TimeTrialModeBtn",
                       "ExtremeModeBtn", "FreeModeBtn", "OffroadModeBtn"});
  ExpectApartOnScreen({"MountainsBtn", "SunnyBtn", "DesertBtn", "CityBtn"});
}

TEST_F(ScreenFit, TheBicycleShopsTitleAndNameLieClearOfTheTopBanner) {
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  // The strip depends on the screen's height and not on the scene, so it can be worked out before
  // the shop loads.
  const Rect banner = BannerStrip();
  ASSERT_TRUE(SceneManager::LoadScene("MyPlayerSelection"));
  Frames(2);
  for (const char* n : {"ProfileCard", "ScreenTitle", "BackBtn", "CoinPill"})
    EXPECT_FALSE(Overlap(RectOf(n), banner)) << n << " is under the banner";
  // The full list is checked again because the online layout may place the controls differently
  // from the offline one tested above.
  ExpectApartOnScreen({"BackBtn", "ProfileCard", "ScreenTitle", "CoinPill", "StatsPanel", "PlayBtn",
                       "RightBtn", "ModesPanel", "LooksPanel"});
}

// The grid itself, NormalView, is treated as one block here, so this test says nothing about the
// cards inside it.
TEST_F(ScreenFit, TheLevelGridsControlsLieApartOnScreen) {
  ASSERT_TRUE(SceneManager::LoadScene("MyLevelSelection"));
  Frames(2);
  ExpectApartOnScreen({"BackBtn", "ModeTitle", "CoinPill", "CareerTab", "TimeTrialTab",
                       "NormalView", "PlayLevelBtn"});
}

}  // namespace

namespace {

// Adds a scripted keyboard and pointer to the screen checks, for tests that move through the
// racing cards.
class RacingCardsFit : public ScreenFit {
 protected:
  void TearDown() override {
    // Input holds a pointer to keys_, which is destroyed with the fixture, so the provider is
    // taken away before that.
    Input::SetProvider(nullptr);
    ScreenFit::TearDown();
  }
  // The press and the release each get a frame of their own, so two taps of the same key are seen
  // as two presses and not as one long hold.
  void Tap(KeyCode key) {
    keys_.PressKey(key);
    Frames(1);
    keys_.ReleaseKey(key);
    Frames(1);
  }
  ScriptedInput keys_;
};

// At 1280 x 720 the chosen card lies whole on the screen, its padlock and
// price leave its texts alone, and the arrows, Home, End and the wheel move
// along the row as they move through the level grid.
TEST_F(RacingCardsFit, EveryCardReadsWholeWhenTheKeysChooseIt) {
  // The size is set before the scene loads, so the layout and every rectangle read below belong to
  // 1280 x 720.
  Screen::width = 1280;
  Screen::height = 720;
  // The mode and the level are set before loading, because the screen starts from them: the racing
  // row is shown, with card 0 chosen.
  GameManager::Instance().currentGameMode = GameMode::Racing;
  GameManager::Instance().selectedLevel = 0;
  ASSERT_TRUE(SceneManager::LoadScene("MyLevelSelection"));
  Frames(2);
  Input::SetProvider(&keys_);
  Tovra_LevelSelection* screen = Tovra_LevelSelection::instance.get();
  ASSERT_NE(screen, nullptr);
  // The number of cards is read from the screen, so the test covers added tracks without a change.
  const int cards = static_cast<int>(screen->racingLevelProps.size());
  ASSERT_GT(cards, 3) << "more cards than one view holds";
  auto* row = GameObject::Find("RacingView")->GetComponent<ScrollRect>();
  const Rect view = RectOf("RacingView");
  EXPECT_TRUE(Inside(view, ScreenArea()));
  const char* texts[] = {"LevelNo",     "LapCount",     "RaceType", "LevelBestTime",
                         "LevelReward", "AiDifficulty", "AiCount",  "TrackLength"};
  for (int i = 0; i < cards; ++i) {
    SCOPED_TRACE(i);
    // Card 0 is already chosen on arrival, so the first pass presses nothing and each later one
    // moves a single card to the right.
    if (i > 0) Tap(KeyCode::RightArrow);
    ASSERT_EQ(screen->selectedCard(), i);
    GameObject* card = screen->racingLevelProps[static_cast<size_t>(i)].levelCard.get();
    // The texts have the same names on every card, so the search stays within this card. A search
    // of the whole scene could return another card's text.
    auto rectOf = [card](const std::string& child) {
      GameObject* g = Helper::FindChildByName(card, child);
      EXPECT_NE(g, nullptr) << child;
      return g ? static_cast<RectTransform*>(g->transform())->ScreenRect() : Rect();
    };
    const Rect whole = static_cast<RectTransform*>(card->transform())->ScreenRect();
    // The slack is 8 pixels here, where the default is half a pixel, so a slight overhang at the
    // row's edge is accepted.
    EXPECT_TRUE(Inside(whole, view, 8)) << card->name << " is cut off by the row's edge";
    // The padlock and the buy button carry the card's name as a prefix, while the texts do not, so
    // only the covering names are joined to it.
    const std::string n = card->name;
    for (const char* covering : {"LockIcon", "Buy"})
      for (const std::string& text : std::vector<std::string>(std::begin(texts), std::end(texts)))
        EXPECT_FALSE(Overlap(rectOf(n + covering), rectOf(text))) << n + covering << " on " << text;
    for (const char* text : texts) {
      EXPECT_TRUE(Inside(rectOf(text), whole)) << text;
      // Font sizes are laid out for a height of 1080 and shrink with the screen. At 720 a size of
      // 27 comes to 27 * 720 / 1080 = 18 pixels, the smallest accepted below.
      auto* t = Helper::FindChildByName(card, text)->GetComponent<Text>();
      // 20 screen pixels: the size of the rest of the screen's small print.
      EXPECT_GE(t->fontSize * Screen::height / 1080.0f, 18) << text << " is too small to read";
    }
  }
  EXPECT_NEAR(row->horizontalNormalizedPosition(), 1, 1e-3f) << "the last card ends the row";
  // The normalised position runs from 0 at the first card to 1 at the last, so Home must bring it
  // back to 0 and End to 1.
  Tap(KeyCode::Home);
  EXPECT_NEAR(row->horizontalNormalizedPosition(), 0, 1e-3f);
  Tap(KeyCode::End);
  EXPECT_NEAR(row->horizontalNormalizedPosition(), 1, 1e-3f);
  // The wheel over the row scrolls it back towards the first card.
  keys_.PointerMove(0, view.center());
  // A frame passes with the pointer over the row before the wheel turns, so the scroll reaches the
  // row and not whatever lay under the pointer before.
  Frames(1);
  keys_.Scroll({0, 3});
  Frames(2);
  // The row stood at 1 after End, so any value below that shows the wheel moved it back. The exact
  // distance is left open.
  EXPECT_LT(row->horizontalNormalizedPosition(), 1);
  // Return on the first card, which is open, starts its race.
  for (int i = screen->selectedCard(); i > 0; --i)
    Tap(KeyCode::LeftArrow);
  // The loop above takes one step left for each card between the chosen one and the first,
  // wherever the wheel left the row, so card 0 must be chosen now.
  ASSERT_EQ(screen->selectedCard(), 0);
  Tap(KeyCode::Return);
  // Leaving the screen with level 0 selected shows that Return took the chosen card, and not the
  // last one, which End had jumped to.
  EXPECT_TRUE(screen->leaving());
  EXPECT_EQ(GameManager::Instance().selectedLevel, 0);
}

}  // namespace

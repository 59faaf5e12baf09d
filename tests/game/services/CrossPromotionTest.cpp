/*
 * Checks two promotion displays: the panel that cycles through an XML list of games, and the
 * rotator that cycles through entries set in code. The tests build a small scene by hand, move the
 * clock with Advance and then read the label, the icon, the log and the addresses the application
 * was asked to open. The panel's game list and resource folder are static, so they outlive a scene
 * and are reset around each of its tests. Timing matters throughout: a first wait of just over a
 * second lets the first entry appear, and later waits are multiples of the rotation period.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "game/services/promotion/CrossPromotionAdHandler.h"
#include "game/services/promotion/PromoIcons.h"
#include "game/services/promotion/Tovra_CrossPromotion.h"
#include "tests/game/services/ServicesFixture.h"

namespace services_test {
namespace {

class CrossPromotion : public ServicesTest {
 protected:
  // The base fixture goes first because data_ is used right after it. The reset drops games left
  // by an earlier test before the resource folder is pointed at this test's data.
  void SetUp() override {
    ServicesTest::SetUp();
    Tovra_CrossPromotion::ResetForTests();
    Tovra_CrossPromotion::SetResourceFolder(data_->str());
  }
  void TearDown() override {
    Tovra_CrossPromotion::ResetForTests();
    ServicesTest::TearDown();
  }
  // Creates the folders first, since a case may have removed the whole CrossPromotion tree. The
  // list always goes to the same file name, so a second call replaces the first list.
  void WriteList(const std::string& text) {
    std::filesystem::create_directories(data_->path() / "CrossPromotion" / "Developers");
    WriteFile("CrossPromotion/Developers/SpokesStudio.xml", text);
  }
  // The scope lasts until the return, so the panel, the label and the rate are in place when it
  // closes. Icon_banner stays unset here, and the icon test adds it afterwards. With RepeatRate 2,
  // a wait of two seconds is one step.
  Tovra_CrossPromotion* AddPromotion() {
    engine::BuildScope scope;
    engine::GameObject* panel = engine::GameObject::Create<engine::RectTransform>("PromotionPanel");
    engine::GameObject* name = engine::GameObject::Create<engine::RectTransform>("Name");
    auto* promo = panel->AddComponent<Tovra_CrossPromotion>();
    promo->PromotionPanel = panel;
    promo->Name_banner = name->AddComponent<engine::Text>();
    promo->RepeatRate = 2;
    return promo;
  }
};

const char* kThreeGames = R"(<?xml version="1.0"?>
<!-- a comment before the root -->
<list>
  <g><name>One</name><bundleid>com.a.one</bundleid><appid>1</appid></g>
  <g><name>Two</name><bundleid>com.a.two</bundleid><appid>2</appid></g>
  <g><name>Three</name><bundleid>com.a.three</bundleid><appid>3</appid></g>
</list>)";

// Readings fall at 1.05, 3.05, 5.05 and 7.05 seconds and give One, Two, Three, One. The loop
// advances once more after its last reading, so Two is on show at 9.05 and its bundle id must end
// the opened address.
TEST_F(CrossPromotion, ListRotatesInFileOrderAndOpensTheShownGame) {
  WriteList(kThreeGames);
  Tovra_CrossPromotion* promo = AddPromotion();
  std::vector<std::string> shown;
  Advance(1.05f);
  for (int i = 0; i < 4; ++i) {
    shown.push_back(promo->Name_banner->text);
    Advance(2);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"One", "Two", "Three", "One"}));
  EXPECT_TRUE(promo->PromotionPanel->activeSelf());
  promo->OpenPromoGame();
  ASSERT_FALSE(engine::Application::openedUrls().empty());
  EXPECT_EQ(engine::Application::openedUrls().back(),
            "https://play.google.com/store/apps/details?id=com.a.two");
}

TEST_F(CrossPromotion, BrokenListHidesThePanelWithALogLine) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file at all
    const char* logged;
  };
  // The malformed text never closes its g element. In the last case the entity decodes to a&b=c,
  // which would add a parameter to a store address, so the entry is dropped and the list counts as
  // empty.
  const Case cases[] = {
      {"missing", nullptr, "cannot read"},
      {"malformed", "<list><g><name>One</name></list>", "not well-formed XML"},
      {"empty", "<list/>", "no games listed"},
      {"only unsafe ids", "<list><g><name>X</name><bundleid>a&amp;b=c</bundleid></g></list>",
       "no games listed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new engine, an empty static list and no folder, so a list or panel
    // from the case before cannot decide the result.
    RestartEngine();
    Tovra_CrossPromotion::ResetForTests();
    std::filesystem::remove_all(data_->path() / "CrossPromotion");
    if (c.text) WriteList(c.text);
    Tovra_CrossPromotion* promo = AddPromotion();
    Advance(3);
    EXPECT_FALSE(promo->PromotionPanel->activeSelf());
    EXPECT_TRUE(LogContains(c.logged));
    EXPECT_TRUE(promo->promoLink.empty());
  }
}

// Lists from outside may name any number of games: only the latest icons
// stay, and one let go is drawn again when its game comes round.
TEST_F(CrossPromotion, IconCacheIsBoundedAndALetGoIconComesBack) {
  WriteList(kThreeGames);
  Tovra_CrossPromotion* promo = AddPromotion();
  promo->Icon_banner = promo->gameObject()->AddComponent<engine::Image>();
  Advance(1.05f);
  ASSERT_FALSE(Tovra_CrossPromotion::PromoGames.empty());
  // This handle does not keep the sprite alive: it turns false below once the cache lets the icon
  // go, which is how the test sees the eviction.
  engine::Ref<engine::Sprite> first = Tovra_CrossPromotion::PromoGames[0].Icon;
  ASSERT_TRUE(first);
  EXPECT_EQ(PromoIcon("CrossPromotion/Icons/SpokesStudio/com.a.one").get(), first.get());

  std::vector<engine::Ref<engine::Sprite>> many;
  // Asking for three times the limit under distinct names pushes out the first game's icon and the
  // earlier two thirds of these, leaving exactly kMaxPromoIcons handles that still test true.
  for (std::size_t i = 0; i < 3 * kMaxPromoIcons; ++i)
    many.push_back(PromoIcon("fuzz/" + std::to_string(i)));
  std::size_t alive = 0;
  for (const auto& icon : many)
    alive += icon ? 1 : 0;
  EXPECT_EQ(alive, kMaxPromoIcons);
  EXPECT_TRUE(many.back());
  EXPECT_FALSE(first) << "the oldest icon is let go";

  // Round to the first game again: its icon is drawn anew and shown.
  Advance(2 * 3);
  EXPECT_EQ(promo->Name_banner->text, "One");
  ASSERT_TRUE(Tovra_CrossPromotion::PromoGames[0].Icon);
  EXPECT_EQ(promo->Icon_banner->sprite.get(), Tovra_CrossPromotion::PromoGames[0].Icon.get());
}

class RotatorTest : public ServicesTest {
 protected:
  CrossPromotionAdHandler* AddRotator() {
    engine::BuildScope scope;
    engine::GameObject* panel = engine::GameObject::Create<engine::RectTransform>("CrossPromoAd");
    auto* handler = panel->AddComponent<CrossPromotionAdHandler>();
    handler->urlOpenerBtn = panel->AddComponent<engine::Button>();
    handler->titleText = panel->AddComponent<engine::Text>();
    for (const char* n : {"a", "b", "c"})
      handler->ads.push_back({n, PromoIcon(n), std::string("https://example.org/") + n});
    return handler;
  }
};

// The expected entry is read through adIndexToShow, so the test does not depend on which one the
// rotation reached. Comparing the count with before + 1 catches a press that opens several
// addresses, as would happen if each rotation added another listener.
TEST_F(RotatorTest, OnePressOpensTheShownEntryOnceAfterRotations) {
  CrossPromotionAdHandler* h = AddRotator();
  Advance(1.1f + 3 * 30);
  const std::size_t before = engine::Application::openedUrls().size();
  h->urlOpenerBtn->Press();
  ASSERT_EQ(engine::Application::openedUrls().size(), before + 1);
  const auto& shown = h->ads[static_cast<std::size_t>(h->adIndexToShow)];
  EXPECT_EQ(engine::Application::openedUrls().back(), shown.url);
  EXPECT_EQ(h->titleText->text, shown.title);
}

TEST_F(RotatorTest, RemoveAdsHidesItForGood) {
  // Set before the rotator exists, so it is already in force when the component starts. The empty
  // title then shows that no entry was ever put on display.
  SaveData::Instance().RemoveAds = true;
  CrossPromotionAdHandler* h = AddRotator();
  Advance(2);
  EXPECT_FALSE(h->gameObject()->activeSelf());
  EXPECT_TRUE(h->titleText->text.empty());
}

}  // namespace
}  // namespace services_test

/*
 * Covers the two prompts that send the player to a store page: the star rating and the update
 * notice. The rating tests open the panel through RateUs, tap stars on StarsManagement, and check
 * which page follows and which address the application was asked to open. The update tests put
 * version numbers into the key-value store and see whether the notice appears. Opened addresses
 * and stored keys pile up within a test, so the checks compare with an earlier count or look at
 * the last entry.
 */
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/platform/KeyValueStore.h"
#include "game/frontend/RateUs.h"
#include "game/frontend/StarsManagement.h"
#include "game/frontend/UpdateNotification.h"
#include "game/services/remote_config/RemoteConfigManager.h"
#include "game/services/remote_config/sdk/RemoteConfigService.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using engine::GameObject;

class RatingPromptTest : public frontend_test::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    RateUsScriptable asset;
    asset.RateUrl = {"https://example.org/google", "https://example.org/apple",
                     "https://example.org/amazon"};
    // The asset is registered before the component is created, since RateUs looks it up by this
    // name when it starts.
    RateUsScriptable::Provide(RateUs::kAssetName, asset);
    engine::BuildScope scope;
    root_ = Element("RateUs");
    GameObject* card = Element("RatePanel", root_);
    rate_ = root_->AddComponent<RateUs>();
    rate_->TweenPanel = card;
    stars_ = card->AddComponent<StarsManagement>();
    for (int i = 0; i < 5; ++i) {
      engine::Image* star = Picture("Star" + std::to_string(i + 1), card);
      // A star lights up by its fill amount, which only shows on an image of the filled type.
      star->type = engine::Image::Type::Filled;
      stars_->Stars.push_back(star);
    }
    stars_->_RateUs = Element("RateUsPage", card);
    stars_->_ThankYou = Element("ThankYouPage", card);
  }
  void TearDown() override {
    // Provided assets live outside the fixture and would otherwise still be found by later tests.
    RateUsScriptable::ForgetAllForTests();
    FrontendTest::TearDown();
  }

  std::vector<float> Fills() const {
    std::vector<float> out;
    for (const auto& s : stars_->Stars)
      out.push_back(s->fillAmount());
    return out;
  }

  GameObject* root_ = nullptr;
  RateUs* rate_ = nullptr;
  StarsManagement* stars_ = nullptr;
};

TEST_F(RatingPromptTest, HiddenUntilAskedThenPopsIn) {
  // The prompt hides itself in its first frame and is reachable through Instance from then on, so
  // the other rating tests also run a frame before they open it.
  Frames(1);
  EXPECT_EQ(RateUs::Instance.get(), rate_);
  EXPECT_FALSE(root_->activeSelf());
  EXPECT_EQ(rate_->asset.RateUrl.Amazon, "https://example.org/amazon") << "loaded by name";
  rate_->ShowRateUs(true);
  EXPECT_TRUE(root_->activeSelf());
  // The card starts at scale 0 in the same call that activates it, so it is never seen at full
  // size before the animation.
  EXPECT_EQ(rate_->TweenPanel->transform()->localScale().x, 0);
  Advance(0.3f);
  EXPECT_FLOAT_EQ(rate_->TweenPanel->transform()->localScale().x, 1);
}

TEST_F(RatingPromptTest, StarsLightUpOneAfterAnotherAndTheRatingPicksThePage) {
  Frames(1);
  rate_->ShowRateUs(true);
  Frames(1);
  stars_->Stars[0]->SetFillAmount(1);  // left from an earlier tap
  // Three stars lead to the thank-you page and four, further down, to the one that offers the
  // store. The page changes with the tap and does not wait for the stars to fill.
  stars_->OnclickStars(3);
  EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(stars_->_ThankYou->activeSelf());
  EXPECT_FALSE(stars_->_RateUs->activeSelf());
  EXPECT_FALSE(stars_->Stars[4]->raycastTarget) << "no second tap";
  // After 0.12 s the first star is full and the second is not, which shows that they fill in turn.
  // By 0.42 s all three are done and the two beyond the rating are still empty.
  Advance(0.12f);
  EXPECT_EQ(Fills()[0], 1);
  EXPECT_LT(Fills()[1], 1);
  Advance(0.3f);
  EXPECT_EQ(Fills(), (std::vector<float>{1, 1, 1, 0, 0}));

  // Opened again, the page asks afresh.
  rate_->ShowRateUs(false);
  // Reopening has to undo both effects of the last tap: the filled stars and the blocked touch.
  // Otherwise the player could not rate again.
  rate_->ShowRateUs(true);
  EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(stars_->Stars[4]->raycastTarget);
  stars_->OnclickStars(4);
  EXPECT_TRUE(stars_->_RateUs->activeSelf());
  EXPECT_FALSE(stars_->_ThankYou->activeSelf());
}

TEST_F(RatingPromptTest, GoingToTheStoreOpensThePlatformsAddressAndRemembersIt) {
  struct Case {
    RateUsScriptable::AppPlatforms platform;
    std::string url;
  };
  const Case cases[] = {
      {RateUsScriptable::AppPlatforms::Google, "https://example.org/google"},
      {RateUsScriptable::AppPlatforms::Amazon, "https://example.org/amazon"},
      {static_cast<RateUsScriptable::AppPlatforms>(7), ""},
  };
  Frames(1);
  for (const Case& c : cases) {
    // The list of opened addresses keeps growing through the loop, so each case compares with its
    // own starting size.
    size_t before = engine::Application::openedUrls().size();
    rate_->asset.Platforms = c.platform;
    rate_->ShowRateUs(true);
    stars_->OnclickStars(5);
    stars_->ShowRateUs();
    EXPECT_FALSE(root_->activeSelf()) << "the prompt closes in every case";
    const auto& opened = engine::Application::openedUrls();
    if (c.url.empty()) {
      EXPECT_EQ(opened.size(), before) << "an unknown platform opens nothing";
    } else {
      ASSERT_EQ(opened.size(), before + 1);
      EXPECT_EQ(opened.back(), c.url);
    }
    EXPECT_EQ(engine::KeyValueStore::GetInt(StarsManagement::kRatedKey), 1);
  }
}

class UpdatePromptTest : public frontend_test::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    // No configuration to fetch: the store's values stay as the test sets them.
    sdk::RemoteConfigService::SetConfigFile("");
    sdk::RemoteConfigService::SetDefaultsFile("");
  }
  UpdateNotification* Build(int version) {
    engine::BuildScope scope;
    auto* update = GameObject::Create("UpdateNotification")->AddComponent<UpdateNotification>();
    update->appCurrentVersion = version;
    update->updatePanel = Element("UpdatePanel");
    update->updatePanel->SetActive(false);
    return update;
  }
  // Kept apart from Build because one case needs the notice without any remote configuration in
  // the scene.
  void AddRemoteConfig() {
    engine::BuildScope scope;
    GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigManager>();
  }
};

TEST_F(UpdatePromptTest, ShowsForANewerAllowedVersionOncePerRun) {
  struct Case {
    int current, newest, allowed;
    bool remote, shown;
  };
  // Only the first row meets all the conditions: 6 is newer than 5, updates are allowed, and a
  // configuration manager exists. Each other row breaks just one of them, so a failure points to
  // the condition that was missed.
  const Case cases[] = {
      {5, 6, 1, true, true},  {5, 5, 1, true, false},  {5, 6, 0, true, false},
      {5, 0, 1, true, false}, {5, 6, 1, false, false},
  };
  for (const Case& c : cases) {
    // The first case sets this flag, and it would keep the notice hidden in all the cases after
    // it.
    UpdateNotification::isShown = false;
    engine::KeyValueStore::SetInt(UpdateNotification::kVersionKey, c.newest);
    engine::KeyValueStore::SetInt(UpdateNotification::kAllowedKey, c.allowed);
    if (c.remote) AddRemoteConfig();
    UpdateNotification* update = Build(c.current);
    Frames(1);
    EXPECT_EQ(update->updatePanel->activeSelf(), c.shown)
        << c.current << " " << c.newest << " " << c.allowed << " " << c.remote;
    EXPECT_EQ(UpdateNotification::isShown, c.shown);
    // Both objects go before the next case, or a manager left over from an earlier row would spoil
    // the one that must run without it.
    engine::Destroy(update->gameObject());
    for (auto* rc : engine::FindObjectsOfType<RemoteConfigManager>())
      engine::Destroy(rc->gameObject());
    Frames(1);
  }
  // Shown once, a second menu visit in the same run stays quiet.
  UpdateNotification::isShown = true;
  engine::KeyValueStore::SetInt(UpdateNotification::kVersionKey, 6);
  AddRemoteConfig();
  UpdateNotification* again = Build(5);
  Frames(1);
  EXPECT_FALSE(again->updatePanel->activeSelf());
  // The button's action does not depend on the panel being visible; it opens the page for the
  // application's own identifier.
  again->UpdateNow();
  EXPECT_EQ(engine::Application::openedUrls().back(),
            "https://play.google.com/store/apps/details?id=" + engine::Application::identifier());
}

}  // namespace

/*
 * Plays through the consent screens from first start to splash scene and checks that the player is
 * asked when needed and always gets on. The GDPR script works with a simulated consent platform
 * that can show its own form, and it has a local panel for when that form settles nothing. A
 * simpler yes-or-no dialog is tested at the end. Answers are kept on disk, so the tests restart
 * the engine and reopen the store to see what the next start does. Since the scripts act after
 * short delays, the amounts of time advanced are part of what is checked.
 */
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindElement.h"
#include "game/services/consent/GDPRScript.h"
#include "game/services/consent/Tovra_ConsentScript.h"
#include "game/services/consent/sdk/ConsentPlatform.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::KeyValueStore;
using engine::Ref;
using sdk::ConsentPlatform;
using sdk::ConsentStatus;

namespace {

constexpr const char* kSplash = "ConsentTestSplash";

class ConsentTest : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::Application::Init({data_->str(), true}));
    ASSERT_TRUE(KeyValueStore::Open(data_->str()));
    ConsentPlatform::ResetForTests();
    // The platform's links differ from the local ones set in BuildGdpr, so an opened URL tells
    // which of the two screens it came from.
    ConsentPlatform::settings().privacyUrl = "https://example.org/privacy";
    ConsentPlatform::settings().termsUrl = "https://example.org/terms";
    SetOnline(true);
    // The splash scene holds just a marker object, as AtSplash looks at nothing but the name of
    // the active scene.
    engine::SceneManager::Register(kSplash, [] { GameObject::Create("SplashMarker"); });
  }
  void TearDown() override {
    ConsentPlatform::ResetForTests();
    EngineTest::TearDown();
  }

  static void SetOnline(bool online) {
    engine::Application::SetInternetReachability(
        online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
               : engine::NetworkReachability::NotReachable);
  }

  // The consent scene as the game builds it: the script with its hidden panel.
  GDPRScript* BuildGdpr() {
    engine::BuildScope scope;
    GameObject* g = GameObject::Create("GDPR");
    GameObject* p = GameObject::Create("LocalConsent", g->transform());
    // The panel starts hidden, so seeing it active later proves that the script showed it.
    p->SetActive(false);
    panel = p;
    auto* script = g->AddComponent<GDPRScript>();
    script->localConsent = p;
    script->privacyUrl = "https://example.org/local-privacy";
    script->termsAndConditionsUrl = "https://example.org/local-terms";
    script->SplashScreen = kSplash;
    return script;
  }

  // A new run of the game: a fresh engine and the store read back from disk.
  void NextStart() {
    RestartEngine();
    KeyValueStore::Close();
    ASSERT_TRUE(KeyValueStore::Open(data_->str()));
  }

  static bool AtSplash() { return engine::SceneManager::GetActiveScene().name == kSplash; }
  bool PanelShown() const { return panel && panel->activeSelf(); }
  static void Press(const char* element) {
    GameObject* g = engine::ui::FindElement(element);
    // A failed ASSERT returns from this helper but not from the calling test, which goes on with
    // its next step. ASSERT also requires the function to return void.
    ASSERT_NE(g, nullptr) << element;
    g->GetComponent<engine::Button>()->Press();
  }
  static bool Opened(const std::string& url) {
    const auto& urls = engine::Application::openedUrls();
    return std::find(urls.begin(), urls.end(), url) != urls.end();
  }

  // Lines are compared as a whole, because expected texts such as "1" and "3" would turn up inside
  // many other messages.
  static bool HasLine(const std::string& text) {
    for (const engine::LogLine& l : engine::Log::Captured())
      if (l.text == text) return true;
    return false;
  }

  // The reference turns false once the object is destroyed, so PanelShown stays usable after the
  // splash scene has replaced the consent scene.
  Ref<GameObject> panel;
};

TEST_F(ConsentTest, OfflineFirstStartAsksOnceAndRemembersTheAnswer) {
  SetOnline(false);
  GDPRScript* gdpr = BuildGdpr();
  Frames(1);
  // At 0.05 seconds it is too early for the panel. The next step brings the total to 0.12, by
  // which time it has to be up.
  Advance(0.05f);
  EXPECT_FALSE(PanelShown());
  Advance(0.07f);
  EXPECT_TRUE(PanelShown());
  Advance(1);
  EXPECT_FALSE(AtSplash()) << "the panel waits for the player";

  gdpr->PrivacyPolicy();
  gdpr->TermsAndConditions();
  EXPECT_TRUE(Opened("https://example.org/local-privacy"));
  EXPECT_TRUE(Opened("https://example.org/local-terms"));
  gdpr->Accept();
  EXPECT_EQ(KeyValueStore::GetInt("Consent"), 1);
  EXPECT_FALSE(PanelShown());
  // Accept stores the answer and hides the panel at once, but the scene change follows after a
  // short delay.
  Advance(0.1f);
  EXPECT_TRUE(AtSplash());

  NextStart();
  SetOnline(false);
  BuildGdpr();
  Frames(1);
  // This is the same 0.12 seconds at which the first start showed the panel, so a hidden panel
  // here means that the stored answer was used.
  Advance(0.12f);
  EXPECT_FALSE(PanelShown());
  Advance(0.1f);
  EXPECT_TRUE(AtSplash());
}

TEST_F(ConsentTest, ObtainedConsentGoesStraightOn) {
  sdk::ConsentInformation::SetStatusForTests(ConsentStatus::Obtained);
  BuildGdpr();
  Frames(1);
  EXPECT_FALSE(PanelShown());
  Advance(0.1f);
  EXPECT_TRUE(AtSplash());
  EXPECT_FALSE(HasLine("loaded")) << "no form is needed";
}

TEST_F(ConsentTest, DeclinedFormIsOfferedAgainUntilConsentIsGiven) {
  GDPRScript* gdpr = BuildGdpr();
  Frames(3);  // start, the update's answer, the loaded form
  ASSERT_NE(gdpr->consentForm(), nullptr);
  ASSERT_TRUE(gdpr->consentForm()->isShowing());
  // Showing the form does not change the status; it stays Required until the player accepts.
  EXPECT_EQ(sdk::ConsentInformation::consentStatus(), ConsentStatus::Required);

  Press(sdk::ConsentForm::kPrivacyName);
  Press(sdk::ConsentForm::kTermsName);
  EXPECT_TRUE(Opened("https://example.org/privacy"));
  EXPECT_TRUE(Opened("https://example.org/terms"));

  Press(sdk::ConsentForm::kDeclineName);
  EXPECT_TRUE(HasLine("3"));
  // Declining gives no way past the form: a frame later the script holds a form that is showing
  // again.
  Frames(1);
  ASSERT_NE(gdpr->consentForm(), nullptr);
  EXPECT_TRUE(gdpr->consentForm()->isShowing()) << "offered again";
  Advance(0.12f);
  EXPECT_TRUE(PanelShown()) << "and our own panel is there to accept";
  EXPECT_FALSE(AtSplash());

  // The local panel is still open and unanswered at this point, so accepting the platform's form
  // is enough by itself to lead on.
  Press(sdk::ConsentForm::kAcceptName);
  EXPECT_EQ(sdk::ConsentInformation::consentStatus(), ConsentStatus::Obtained);
  Advance(0.1f);
  EXPECT_TRUE(AtSplash());

  // Stored by the platform: the next start asks nothing.
  NextStart();
  BuildGdpr();
  Frames(1);
  Advance(0.1f);
  EXPECT_TRUE(AtSplash());
}

TEST_F(ConsentTest, EveryPlatformErrorLeadsOn) {
  struct Case {
    const char* what;
    // This is a plain function pointer, so the setups in the table must be lambdas without
    // captures.
    void (*setup)();
    bool straightToSplash;  // else the local panel comes up
    const char* logLine;
  };
  // A failed update or a form that cannot be shown leads straight to the splash scene. In the
  // other four cases the local panel comes up and has to be accepted first. A null log line means
  // that the log is not checked for that case.
  const Case cases[] = {
      {"update fails", [] { ConsentPlatform::settings().updateFails = true; }, true, nullptr},
      {"form cannot be shown", [] { ConsentPlatform::settings().showFails = true; }, true,
       "loaded"},
      {"form cannot be loaded", [] { ConsentPlatform::settings().loadFails = true; }, false, "A1"},
      {"no form on offer", [] { ConsentPlatform::settings().formAvailable = false; }, false, "1"},
      {"not required in the region", [] { ConsentPlatform::settings().consentRequired = false; },
       false, "loaded"},
      {"stored as not required",
       [] { sdk::ConsentInformation::SetStatusForTests(ConsentStatus::NotRequired); }, false,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextStart();
    // Accepting in one case stores the answer, which would keep the panel hidden in the next. The
    // store is therefore emptied after it is reopened and before the script is built.
    KeyValueStore::DeleteAll();
    ConsentPlatform::ResetForTests();
    // The setup runs after the platform reset, which would otherwise undo the setting under test.
    c.setup();
    // "loaded" is expected in two cases, so the capture begins anew for each to have its own lines
    // checked.
    engine::Log::BeginCapture();
    GDPRScript* gdpr = BuildGdpr();
    Frames(1);
    // One wait of 0.3 seconds covers both outcomes: the panel was up by 0.12 seconds in the tests
    // above, and a scene change took at most another 0.1.
    Advance(0.3f);
    EXPECT_EQ(AtSplash(), c.straightToSplash);
    if (!c.straightToSplash) {
      EXPECT_TRUE(PanelShown());
      gdpr->Accept();
      Advance(0.1f);
      EXPECT_TRUE(AtSplash());
    }
    if (c.logLine) {
      EXPECT_TRUE(HasLine(c.logLine)) << c.logLine;
    }
  }
}

TEST_F(ConsentTest, PlainDialogRemembersOnlyYes) {
  // The script is given no reference to the dialog, which is merely its child object, so the
  // parent link made here matters.
  auto build = [this] {
    engine::BuildScope scope;
    GameObject* g = GameObject::Create("Consent");
    GameObject* dialog = GameObject::Create("Dialog", g->transform());
    dialog->SetActive(false);
    panel = dialog;
    auto* script = g->AddComponent<Tovra_ConsentScript>();
    script->SplashScreen = kSplash;
    script->PrivacyPolicyLink = "https://example.org/p";
    script->TermConditionsLink = "https://example.org/t";
    return script;
  };

  Tovra_ConsentScript* consent = build();
  Frames(1);
  EXPECT_TRUE(PanelShown());
  consent->openPrivacyPolicy();
  consent->openTermPolicy();
  EXPECT_TRUE(Opened("https://example.org/p"));
  EXPECT_TRUE(Opened("https://example.org/t"));
  consent->No();
  // No time is advanced after the answer: unlike the GDPR script, this dialog changes the scene at
  // once.
  EXPECT_TRUE(AtSplash());
  EXPECT_EQ(KeyValueStore::GetInt("IsFirsttime"), 0);

  NextStart();
  consent = build();
  Frames(1);
  EXPECT_TRUE(PanelShown()) << "no is asked again";
  consent->Yes();
  EXPECT_TRUE(AtSplash());
  EXPECT_EQ(KeyValueStore::GetInt("IsFirsttime"), 1);

  NextStart();
  build();
  // Nothing is pressed on this third start, so the stored yes alone must lead to the splash scene.
  Frames(2);
  EXPECT_TRUE(AtSplash());
}

}  // namespace

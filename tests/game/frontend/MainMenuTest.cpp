/*
 * Exercises the main menu together with the save record, the audio mixer and the counting coin
 * label. BuildMenu assembles a menu with the panels, labels and settings marks it needs, and the
 * test then runs a frame before calling the methods that the buttons would call. Results are
 * checked in three places: the live SaveData, the text in the store, and what the widgets and
 * mixer show. SaveData and GameManager are shared singletons, so values that matter to the menu's
 * start are set before it is built.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/platform/KeyValueStore.h"
#include "game/boot/DelayedCounter.h"
#include "game/frontend/Tovra_MainMenu.h"
#include "game/frontend/Vibration.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using engine::GameObject;

class MainMenuTest : public frontend_test::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    mixer_ = engine::AudioMixer::Create("MasterMixer");
    // Each group shares its name with its parameter, so Db() can be asked for a group by that
    // name.
    for (const char* p : {"ui", "sfx", "bgm", "AiEngine"})
      mixer_->AddGroup(p, p);
    clip_ = engine::MakeClip("tune", engine::SynthesizeTone(440, 1, 0.2f, 8000), 8000);
  }

  // The menu as a scene would build it, with every settings mark.
  Tovra_MainMenu* BuildMenu() {
    engine::BuildScope scope;
    auto* menu = GameObject::Create("MainMenu")->AddComponent<Tovra_MainMenu>();
    auto* music = GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    music->clip = clip_.get();
    music->loop = true;
    music->playOnAwake = false;
    menu->bgMusic = music;
    menu->sameBGMInNextScene = false;
    menu->masterMixer = mixer_.get();
    // Four different levels, so that restoring one channel with another's value would be noticed.
    menu->uiAudioMixerValue = -1;
    menu->sfxAudioMixerValue = -2;
    menu->bgmAudioMixerValue = -6;
    menu->aiEngineAudioMixerValue = -3;
    Settings_Props& p = menu->settingsProps;
    // The marks need no names of their own: the tests reach them through the settings fields and
    // only ask whether they are active.
    for (auto* mark :
         {&p.soundOn, &p.soundOff, &p.musicOn, &p.musicOff, &p.vibrationOn, &p.vibrationOff,
          &p.leftControlOn, &p.leftControlOff, &p.rightControlOn, &p.rightControlOff})
      *mark = Element("Mark");
    menu->menu_UI.menuPanel = Element("MenuPanel");
    menu->menu_UI.profilePanel = Element("ProfilePanel");
    menu->menu_UI.profileName = Label("ProfileName");
    menu->menu_UI.inputName = Label("NameInputText");
    menu->menu_UI.totalCoins = Label("TotalCoins");
    menu->menu_UI.profileImg = Picture("ProfileImg");
    for (int i = 0; i < 3; ++i) {
      // The menu is handed plain pointers, so sprites_ keeps the pictures alive for as long as the
      // fixture exists.
      sprites_.push_back(std::make_shared<engine::Sprite>());
      menu->playerAvatars.push_back(sprites_.back().get());
    }
    return menu;
  }

  // Starts from 1, a level no check here expects, so a value the mixer did not fill in would not
  // pass for a real one.
  float Db(const char* parameter) const {
    float dB = 1;
    mixer_->GetFloat(parameter, dB);
    return dB;
  }
  static bool Shown(const engine::Ref<GameObject>& g) { return g && g->activeSelf(); }
  // Reads the saved text into a fresh record, so a change that reached only the live SaveData and
  // not the store shows up as a failure.
  static SaveData Stored() {
    SaveData s;
    SaveDataJson::Apply(Tovra_SaveLoad::StoredText(), s);
    return s;
  }

  std::shared_ptr<engine::AudioMixer> mixer_;
  std::shared_ptr<engine::AudioClip> clip_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites_;
};

TEST_F(MainMenuTest, ANewRecordShowsEverythingOnAndRightHanded) {
  Tovra_MainMenu* menu = BuildMenu();
  Frames(1);
  const Settings_Props& p = menu->settingsProps;
  EXPECT_TRUE(Shown(p.soundOn) && !Shown(p.soundOff));
  EXPECT_TRUE(Shown(p.musicOn) && !Shown(p.musicOff));
  EXPECT_TRUE(Shown(p.vibrationOn) && !Shown(p.vibrationOff));
  // The steering marks come in two pairs that mirror each other: right-handed means right on and
  // left off are both visible.
  EXPECT_TRUE(Shown(p.rightControlOn) && Shown(p.leftControlOff));
  EXPECT_FALSE(Shown(p.rightControlOff) || Shown(p.leftControlOn));
  EXPECT_TRUE(menu->bgMusic->isPlaying());
  EXPECT_EQ(Db("sfx"), -2);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_FALSE(Tovra_SaveLoad::StoredText().empty()) << "the settings are saved at once";
}

TEST_F(MainMenuTest, SoundAndMusicSwitchTheMixerAndAreSavedAtOnce) {
  Tovra_MainMenu* menu = BuildMenu();
  Frames(1);
  // The switch is a toggle. Off sends the three channels to -80 dB, the mixer's silence, and on
  // brings back the levels given in BuildMenu. The music channel has its own switch.
  menu->AdjustSound();
  for (const char* p : {"ui", "sfx", "AiEngine"})
    EXPECT_EQ(Db(p), -80) << p;
  EXPECT_FALSE(Stored().isSound);
  EXPECT_TRUE(Shown(menu->settingsProps.soundOff));
  menu->AdjustSound();
  EXPECT_EQ(Db("ui"), -1);
  EXPECT_EQ(Db("sfx"), -2);
  EXPECT_EQ(Db("AiEngine"), -3);
  EXPECT_TRUE(Stored().isSound);

  menu->AdjustMusic();
  EXPECT_EQ(Db("bgm"), -80);
  // Switching music off disables the source as well as muting its group, so switching it on again
  // has to start playback, not just raise the level.
  EXPECT_FALSE(menu->bgMusic->enabled());
  EXPECT_FALSE(menu->bgMusic->isPlaying());
  EXPECT_FALSE(Stored().isMusic);
  menu->AdjustMusic();
  EXPECT_EQ(Db("bgm"), -6);
  EXPECT_TRUE(menu->bgMusic->isPlaying());

  menu->LeftControls();
  EXPECT_FALSE(Stored().isRightControls);
  EXPECT_TRUE(Shown(menu->settingsProps.leftControlOn));
}

TEST_F(MainMenuTest, VibrationFollowsTheSetting) {
  Tovra_MainMenu* menu = BuildMenu();
  Frames(1);
  // This is the game's own wrapper, which asks the setting first; the count comes from the engine
  // class of the same name, which records the buzzes that got through.
  Vibration::Vibrate(100);
  EXPECT_EQ(engine::Vibration::count(), 1);
  menu->AdjustVibration();
  EXPECT_FALSE(Stored().isVibration);
  Vibration::Vibrate(100);
  EXPECT_EQ(engine::Vibration::count(), 1) << "switched off: no buzz";
  menu->AdjustVibration();
  EXPECT_EQ(engine::Vibration::count(), 2) << "switching on gives a short buzz to feel";
}

TEST_F(MainMenuTest, ProfileNamesFollowTheirRules) {
  struct Case {
    std::string earlier;
    std::string typed;
    std::string stored;
  };
  // Typed names are trimmed, stripped of control characters, put in capitals and cut to 14
  // characters. If nothing is left, the earlier name stays, or the default is used when there was
  // none. "   " after BOB therefore keeps BOB, and the long name ends at its fourteenth letter.
  const Case cases[] = {
      {"", "ana bike", "ANA BIKE"},
      {"", "", "PLAYER NAME"},
      {"BOB", "", "BOB"},
      {"BOB", "   ", "BOB"},
      {"", "  rita  ", "RITA"},
      {"", "élise", "éLISE"},  // only plain letters change case
      {"", "averyveryverylongname", "AVERYVERYVERYL"},
      {"", "tab\there", "TABHERE"},
  };
  Tovra_MainMenu* menu = BuildMenu();
  Frames(1);
  for (const Case& c : cases) {
    // Sets the starting name directly, so no case depends on the name that the one before it
    // stored.
    SaveData::Instance().ProfileName = c.earlier;
    menu->ShowProfile();
    menu->menu_UI.inputName->text = c.typed;
    menu->CreateProfile();
    EXPECT_EQ(SaveData::Instance().ProfileName, c.stored) << c.typed;
    EXPECT_EQ(Stored().ProfileName, c.stored) << c.typed;
    EXPECT_EQ(menu->menu_UI.profileName->text, c.stored);
    EXPECT_TRUE(Shown(menu->menu_UI.menuPanel) && !Shown(menu->menu_UI.profilePanel));
  }
  EXPECT_TRUE(Stored().ProfileCreated);
}

TEST_F(MainMenuTest, AnAvatarIsSavedWithTheProfileAndBackingOutKeepsTheOldOne) {
  Tovra_MainMenu* menu = BuildMenu();
  Frames(1);
  menu->ShowProfile();
  menu->SelectAvatar(2);
  EXPECT_EQ(menu->menu_UI.profileImg->sprite.get(), sprites_[2].get());
  menu->CreateProfile();
  EXPECT_EQ(Stored().SelectedAvatar, 2);
  menu->ShowProfile();
  // Picking a picture changes the live record at once, before anything is confirmed. That is why
  // backing out has to put back avatar 2, both in the record and on the image.
  menu->SelectAvatar(1);
  menu->SelectAvatar(7);  // no such picture: ignored
  EXPECT_EQ(SaveData::Instance().SelectedAvatar, 1);
  menu->BackToMenu();
  EXPECT_EQ(SaveData::Instance().SelectedAvatar, 2);
  EXPECT_EQ(menu->menu_UI.profileImg->sprite.get(), sprites_[2].get());
}

TEST_F(MainMenuTest, ResetLeavesANewGameEvenAfterARestart) {
  SaveData& save = SaveData::Instance();
  save.Coins = 500;
  save.CareerLevelsUnlocked = 9;
  save.ProfileName = "ANA";
  save.isSound = false;
  // Saves the old game first, so the reset has something in the store to replace and not just
  // values in memory.
  Tovra_SaveLoad::SaveProgress();
  GameManager::Instance().Initialized = true;
  Tovra_MainMenu* menu = BuildMenu();
  Frames(1);
  menu->ResetSaveData();
  EXPECT_EQ(Db("sfx"), -2) << "the new game's settings apply at once";
  EXPECT_EQ(menu->menu_UI.profileName->text, "PLAYER NAME");

  FreshProcess();
  // Loads from the store again, so the comparison is with what the reset saved and not with an
  // object it left in memory.
  Tovra_SaveLoad::LoadProgress();
  SaveData fresh;
  // The stored record carries a hash that a newly made one lacks. Copying it leaves the other
  // fields to decide the comparison.
  fresh.hashOfSaveData = SaveData::Instance().hashOfSaveData;
  // As text: the stored empty lists read back present, the new record's are absent.
  EXPECT_EQ(SaveDataJson::ToText(SaveData::Instance()), SaveDataJson::ToText(fresh));
}

TEST_F(MainMenuTest, TheCoinBalanceCountsUpToTheSavedCoins) {
  SaveData::Instance().Coins = 1000;
  GameManager::Instance().Initialized = true;
  Tovra_MainMenu* menu = BuildMenu();
  menu->menu_UI.totalCoins->gameObject()->AddComponent<DelayedCounter>();
  Frames(2);
  int shown = std::stoi(menu->menu_UI.totalCoins->text);
  // After two frames the label must still be on its way; a menu that wrote the balance straight
  // away would already show 1000.
  EXPECT_LT(shown, 1000);
  Advance(2);
  EXPECT_EQ(menu->menu_UI.totalCoins->text, "1000");
}

TEST_F(MainMenuTest, ModesLeadToTheirScenesOnlyWhenTheBuildHasThem) {
  EXPECT_EQ(Tovra_MainMenu::SceneForMode(GameMode::CAREER), "MyGamePlay");
  EXPECT_EQ(Tovra_MainMenu::SceneForMode(GameMode::FREE), "MyGamePlay");
  EXPECT_EQ(Tovra_MainMenu::SceneForMode(GameMode::Offroad), "OffRoadLevels");
  Tovra_MainMenu* menu = BuildMenu();
  Frames(1);
  GameManager::Instance().selectedLevel = 3;
  menu->ChooseMode(GameMode::Offroad);
  // Scene registrations may outlast a test, so the refusal can only be checked if nothing has
  // registered this scene yet. The selected level of 3 shows that a refused choice leaves the
  // session alone, whereas an accepted one resets it to 0.
  if (!engine::SceneManager::IsRegistered("OffRoadLevels")) {
    EXPECT_FALSE(menu->leaving());
    EXPECT_EQ(GameManager::Instance().selectedLevel, 3) << "nothing changes without the scene";
  }
  engine::SceneManager::Register("OffRoadLevels", [] {});
  menu->ChooseMode(GameMode::Offroad);
  EXPECT_TRUE(menu->leaving());
  EXPECT_EQ(GameManager::Instance().currentGameMode, GameMode::Offroad);
  EXPECT_EQ(GameManager::Instance().selectedLevel, 0);
  // Leaving is not immediate: the menu reports it at once, but the new scene is active only after
  // a delay.
  Advance(1.5f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "OffRoadLevels");
}

TEST_F(MainMenuTest, BackFromARideThatAskedForItTheInAppPanelShowsOnce) {
  GameManager::Instance().isShowMenuInAppPanel = true;
  Tovra_MainMenu* menu = BuildMenu();
  menu->inAppPanel = Element("InAppPanel");
  menu->inAppPanel->SetActive(false);
  Frames(1);
  EXPECT_TRUE(Shown(menu->inAppPanel));
  // The request is cleared as it is served, so the next visit to the menu does not open the panel
  // again.
  EXPECT_FALSE(GameManager::Instance().isShowMenuInAppPanel);
  menu->BackToMenu();
  EXPECT_FALSE(Shown(menu->inAppPanel));
  EXPECT_TRUE(Shown(menu->menu_UI.menuPanel));
}

// 1000 / 50 is 20. For 0 to 10 the division gives 0, and for 5 to 3 it is not positive, so both
// are raised to 1; a step of 0 would never finish. The last range is 4,000,000,000, more than a
// 32-bit int holds, so the difference must be taken in a wider type to give 80,000,000.
TEST(DelayedCounterSteps, AFiftiethOfTheRangeAndNeverNothing) {
  EXPECT_EQ(DelayedCounter::Step(0, 1000), 20);
  EXPECT_EQ(DelayedCounter::Step(0, 10), 1);
  EXPECT_EQ(DelayedCounter::Step(5, 3), 1);
  EXPECT_EQ(DelayedCounter::Step(-2000000000, 2000000000), 80000000);
}

TEST_F(MainMenuTest, ACountShowsEveryStepThenItsEnd) {
  engine::Text* text = Label("Coins");
  auto* counter = text->gameObject()->AddComponent<DelayedCounter>();
  counter->countingDelay = 0.02f;
  Frames(1);
  counter->StartCounting(0, 1000);
  std::vector<std::string> seen{text->text};
  // Frames of 0.01 s are half the counting delay, so no two steps fall into one frame and each
  // text is seen. Fifty steps need about 100 frames; the limit of 400 only keeps a count that
  // never ends from hanging the test.
  for (int i = 0; i < 400 && counter->counting(); ++i) {
    Frames(1, 0.01f);
    if (text->text != seen.back()) seen.push_back(text->text);
  }
  // The starting 0 and fifty steps of 20 make 51 texts.
  ASSERT_EQ(seen.size(), 51u);
  for (int i = 0; i <= 50; ++i)
    EXPECT_EQ(seen[static_cast<size_t>(i)], std::to_string(i * 20));
  EXPECT_FALSE(counter->counting());
  // A new count stops the one before it.
  counter->StartCounting(0, 100);
  counter->StartCounting(0, 7);
  // If the count to 100 were still running, it would go on writing to the same label and 7 would
  // not be the final text.
  Advance(1);
  EXPECT_EQ(text->text, "7");
}

}  // namespace

/*
 * Builds the main menu scene in code: services first, then canvas, music and the menu component,
 * then the main panel, the dialogs and the loading panel. One Tovra_MainMenu component ties it
 * together. The build functions hang widgets under the canvas and store those the menu needs later
 * in its menu_UI, while button handlers hold a checked handle back to the menu. Nothing here runs
 * per frame; after the build, control passes through those handlers and the animation components
 * attached to the widgets. Creation order matters, because full-screen elements made later lie
 * over earlier ones.
 */
#include <functional>
#include <string>
#include <utility>

#include "content/assets/GameMixer.h"
#include "content/assets/Music.h"
#include "content/assets/sounds/SoundLibrary.h"
#include "content/prefabs/Services.h"
#include "content/scenes/MainMenuPanels.h"
#include "content/scenes/RewardPanels.h"
#include "content/scenes/RewardSprites.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/SettingsPages.h"
#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/LaunchOptions.h"
#include "game/boot/DelayedCounter.h"
#include "game/frontend/LowMemoryCheck.h"
#include "game/frontend/MRS_Manager.h"
#include "game/frontend/RateUs.h"
#include "game/frontend/RateUsScriptable.h"
#include "game/frontend/Tovra_DailyRewards.h"
#include "game/frontend/Tovra_Logo.h"
#include "game/frontend/Tovra_MainMenu.h"
#include "game/frontend/UIAnimationsManager.h"
#include "game/state/BgSoundController.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
using menu::Call;
using menu::MenuButton;
using menu::MenuRef;
namespace th = theme;

// Where the rating prompt sends a player who likes the game, per store.
RateUsScriptable RatingAsset() {
  const std::string id = engine::Application::identifier();
  RateUsScriptable asset;
  asset.Platforms = RateUsScriptable::AppPlatforms::Google;
  // Both link lists run in the same order, Google Play, the App Store, then Amazon, so a store
  // added to one needs its entry at the same place in the other.
  asset.RateUrl = {"https://play.google.com/store/apps/details?id=" + id,
                   "https://apps.apple.com/app/" + id,
                   "https://www.amazon.com/gp/mas/dl/android?p=" + id};
  asset.MoreGamesUrl = {Tovra_MainMenu::kDeveloperPage, "https://apps.apple.com/developer/spokes",
                        "https://www.amazon.com/s?i=mobile-apps&k=spokes"};
  return asset;
}

// Gives each sound its own object and source, so a click does not cut off the music. With
// playOnAwake off the source stays silent until something plays it, and the group name decides
// which mixer volume governs it.
engine::AudioSource* Sound(const char* name, engine::AudioClip* clip, const char* group,
                           bool loop) {
  GameObject* g = GameObject::Create(name);
  auto* source = g->AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->loop = loop;
  source->playOnAwake = false;
  source->outputAudioMixerGroup = assets::GameMixerGroup(group);
  return source;
}

engine::AudioClip* Clip(const char* name) {
  // The library keeps its clips for the whole run.
  return SoundLibrary::Get(name).get();
}

// An element with no picture of its own that spans its parent.
GameObject* Layer(const std::string& name, GameObject* parent) {
  auto* g = GameObject::Create<engine::RectTransform>(name, parent->transform());
  ui::Rect(g)->Stretch();
  return g;
}

void BuildTopBar(GameObject* panel, MenuRef menu) {
  // The profile card: the player's picture and name; a tap edits them.
  engine::Button* profile = MenuButton("ProfileBtn", panel, "", {-690, 440}, {480, 140}, th::kCard,
                                       menu, Call(menu, &Tovra_MainMenu::ShowProfile));
  // The button's first child is its visible face. The picture and texts hang from it, so they move
  // with the face and not just with the outer button object.
  GameObject* face = profile->transform()->GetChild(0)->gameObject();
  // The picture and the name are built empty, since no player data is read here; the menu reaches
  // both through menu_UI.
  menu->menu_UI.profileImg = ui::MakeIcon("ProfileImg", face, nullptr, {-165, 0}, {116, 116});
  engine::Text* name =
      ui::MakeText("ProfileName", face, "", th::kBodySize, {60, 18}, {300, 56}, th::kText);
  ui::Bold(name);
  name->alignment = engine::TextAnchor::MiddleLeft;
  // A long name shrinks, down to size 20 at the least, to stay inside its 300 by 56 box and clear
  // of the card's edge.
  name->resizeTextForBestFit = true;
  name->resizeTextMinSize = 20;
  name->resizeTextMaxSize = th::kBodySize;
  menu->menu_UI.profileName = name;
  ui::MakeText("ProfileHint", face, "Edit profile", th::kSmallSize, {60, -30}, {300, 44},
               th::kAccent)
      ->alignment = engine::TextAnchor::MiddleLeft;

  // The coin balance counts up when the menu opens.
  GameObject* coins = ui::MakeRoundPanel("CoinPill", panel, {520, 440}, {360, 104}, th::kCard);
  coins->GetComponent<engine::Image>()->raycastTarget = false;
  ui::MakeIcon("CoinIcon", coins, ui::sprites::Coin(), {-128, 0}, {84, 84});
  engine::Text* total =
      ui::MakeText("TotalCoins", coins, "0", th::kHeadingSize, {40, 0}, {240, 90}, th::kGold);
  ui::Bold(total);
  // The counter and menu_UI.totalCoins share this one text, so replacing the widget means updating
  // both references.
  auto* counter = total->gameObject()->AddComponent<DelayedCounter>();
  counter->countingDelay = 0.02f;
  counter->textUi = total;
  menu->menu_UI.totalCoins = total;

  engine::Button* settings = MenuButton("SettingsBtn", panel, "", {820, 440}, {124, 124}, th::kCard,
                                        menu, Call(menu, &Tovra_MainMenu::ShowSettings));
  ui::MakeIcon("SettingsIcon", settings->transform()->GetChild(0)->gameObject(),
               ui::sprites::Gear(), {}, {80, 80});
}

void BuildTitle(GameObject* panel) {
  // Shadow, title and tagline share this layer, so the drift added at the end moves them as one
  // and the shadow keeps its distance.
  GameObject* logo = Layer("Logo", panel);
  logo->AddComponent<Tovra_Logo>();
  // Made before the title so that it lies underneath, 8 units right and 8 down (222 against 230).
  // The wording, size and box must match the title's for the shadow to line up.
  engine::Text* shadow = ui::MakeText("TitleShadow", logo, "SPOKES", 190, {8, 222}, {1400, 230},
                                      engine::Color(0, 0, 0, 0.45f));
  ui::Bold(shadow);
  engine::Text* title =
      ui::MakeText("Title", logo, "SPOKES", 190, {0, 230}, {1400, 230}, th::kText);
  ui::Bold(title);
  ui::MakeText("Tagline", logo, "STUNTS  \u2022  RACES  \u2022  OFF-ROAD", th::kBodySize, {0, 100},
               {1200, 60}, th::kGold)
      ->fontStyle = engine::FontStyle::Bold;
  // The logo drifts gently, as a title screen breathes.
  auto* drift = logo->AddComponent<MRS_Manager>();
  drift->canMove = true;
  drift->movement.value = engine::Vector3(0, 12, 0);
  drift->movement.duration = 1.8f;
}

void BuildMainButtons(GameObject* panel, MenuRef menu) {
  engine::Button* play = MenuButton("PlayBtn", panel, "\u25B6  PLAY", {0, -90}, {620, 180},
                                    th::kPlay, menu, Call(menu, &Tovra_MainMenu::Play));
  // Walks from the button to its face and on to the caption. This relies on MenuButton making the
  // face the first child and the caption the face's first child; the result is used without a
  // check.
  play->transform()
      ->GetChild(0)
      ->GetChild(0)
      ->gameObject()
      ->GetComponent<engine::Text>()
      ->fontSize = 72;
  auto* pulse = play->gameObject()->AddComponent<MRS_Manager>();
  pulse->canScale = true;
  pulse->scale.value = engine::Vector3(1.05f, 1.05f, 1);
  pulse->scale.duration = 0.8f;

  engine::Button* levels =
      MenuButton("LevelsBtn", panel, "LEVELS", {0, -290}, {440, 110}, th::kButton, menu,
                 Call(menu, &Tovra_MainMenu::GoToLevelSelection));
  menu->sceneButtons.push_back({levels, Tovra_MainMenu::kLevelSelection});

  // The bottom row pops in one after another each time the menu shows.
  GameObject* bottom = Layer("BottomBar", panel);
  auto* pop = bottom->AddComponent<UIAnimationsManager>();
  pop->fromTo = true;
  pop->scaleFrom = engine::Vector3(0.6f, 0.6f, 1);
  // One row of the bottom bar. A null op means the menu has no method for the button, and the loop
  // gives it the help handler instead.
  struct Entry {
    const char* name;
    const char* caption;
    void (Tovra_MainMenu::*op)();
    engine::Color color;
  };
  const Entry entries[] = {
      {"RateBtn", "\u2605 RATE US", &Tovra_MainMenu::ShowRateUs, th::kLink},
      {"MoreGamesBtn", "MORE GAMES", &Tovra_MainMenu::MoreFunBtn, th::kButtonQuiet},
      {"HelpBtn", "HOW TO PLAY", nullptr, th::kButtonQuiet},
      {"ExitBtn", "QUIT", &Tovra_MainMenu::ShowExitDialogue, th::kButtonQuiet},
  };
  for (size_t i = 0; i < std::size(entries); ++i) {
    const Entry& e = entries[i];
    // HelpScreen is read when the button is tapped, not now, because the dialogs are built after
    // these buttons. Until it is set, a tap does nothing.
    std::function<void()> action = e.op ? Call(menu, e.op) : std::function<void()>([menu] {
      if (menu && menu->menu_UI.HelpScreen) menu->menu_UI.HelpScreen->SetActive(true);
    });
    // Centres fall at -555, -185, 185 and 555, which leaves 30 units between buttons 340 wide and
    // centres the row on 0. A fifth entry would land at 925, and the start would have to move to
    // -740 to keep the row centred.
    engine::Button* b =
        MenuButton(e.name, bottom, e.caption, {-555 + 370 * static_cast<float>(i), -440},
                   {340, 100}, e.color, menu, action);
    // Items are added in table order, left to right, so reordering the table also reorders this
    // list.
    pop->scaleAbleItems.push_back(b->gameObject());
  }
}

// The menu's ways into the store and the daily rewards: a picture beside
// the caption.
engine::Button* RewardButton(const std::string& name, GameObject* panel, const std::string& caption,
                             Vector2 pos, engine::Color color, engine::Sprite* icon, MenuRef menu,
                             std::function<void()> action) {
  engine::Button* open =
      MenuButton(name, panel, caption, pos, {340, 150}, color, menu, std::move(action));
  ui::MakeIcon(name + "Icon", open->transform()->GetChild(0)->gameObject(), icon, {-110, 0},
               {70, 70});
  // Shifts the caption 40 to the right to make room for the icon, which spans -145 to -75. The
  // icon was added after the caption, so the caption is still the face's first child.
  open->transform()
      ->GetChild(0)
      ->GetChild(0)
      ->GetComponent<engine::RectTransform>()
      ->anchoredPosition = {40, 0};
  return open;
}

// Needs the store and daily screens to exist already. The daily screen must not be null, since its
// badge field is set at the end without a check.
void BuildRewardButtons(GameObject* panel, MenuRef menu, const rewards::RewardScreens& screens) {
  // The handles are copied into locals and captured by value because the handlers outlive this
  // call, while the screens argument need not.
  engine::Ref<GameObject> store = screens.store;
  menu->menu_UI.storeBtn = RewardButton("StoreBtn", panel, "STORE", {-660, -90}, th::kLink,
                                        reward_sprites::Video(), menu,
                                        [store] {
                                          if (store) store->SetActive(true);
                                        })
                               ->gameObject();
  engine::Ref<Tovra_DailyRewards> daily = screens.daily;
  engine::Button* open = RewardButton("DailyBtn", panel, "DAILY", {660, -90}, th::kOn,
                                      reward_sprites::Trophy(), menu, [daily] {
                                        if (daily) daily->ShowDailyRewardsPanel(true);
                                      });
  // Pulses while a reward is due.
  GameObject* badge =
      ui::MakePanel("DailyBadge", open->gameObject(), {150, 60}, {56, 56}, th::kDanger);
  auto* badgeImage = badge->GetComponent<engine::Image>();
  badgeImage->sprite = ui::sprites::Circle();
  badgeImage->raycastTarget = false;
  engine::Text* mark =
      ui::MakeText("DailyBadgeText", badge, "!", th::kBodySize, {}, {56, 56}, th::kText);
  mark->raycastTarget = false;
  ui::Bold(mark);
  auto* pulse = badge->AddComponent<MRS_Manager>();
  pulse->canScale = true;
  pulse->scale.value = engine::Vector3(1.2f, 1.2f, 1);
  pulse->scale.duration = 0.5f;
  // Starts hidden and is handed to the daily rewards component, which holds the reference for
  // showing it.
  badge->SetActive(false);
  screens.daily->rewardDueBadge = badge;
}

}  // namespace

void BuildMyMainMenu() {
  // Named so that it lasts until the function returns; an unnamed temporary would end on this very
  // line.
  engine::BuildScope scope;
  // The services outlive scenes; a later copy removes itself, so every
  // screen the game can start on makes sure they exist.
  CreateServices();
  // Registered by name before BuildRatingPrompt runs, so the prompt's data is in place by then.
  RateUsScriptable::Provide(RateUs::kAssetName, RatingAsset());
  GameObject::Create("LowMemoryCheck")->AddComponent<LowMemoryCheck>();

  GameObject* canvas = ui::MakeCanvas("Canvas", th::kBackground);
  GameObject* backdrop = ui::MakePanel("Backdrop", canvas, {}, {}, engine::Color::white());
  ui::Rect(backdrop)->Stretch();
  auto* scenery = backdrop->GetComponent<engine::Image>();
  scenery->sprite = ui::sprites::Backdrop();
  scenery->raycastTarget = false;

  engine::AudioSource* music = Sound("MenuMusic", assets::MenuMusic(), "bgm", true);
  music->gameObject()->tag = BgSoundController::kMusicTag;

  auto* menu = GameObject::Create("MainMenu")->AddComponent<Tovra_MainMenu>();
  // Handlers get this handle instead of the raw pointer, so they can test that the menu still
  // exists when they run.
  MenuRef self = menu;
  menu->bgMusic = music;
  // Asks for this music to carry on into the next scene, where the level selection sets the same
  // flag to false.
  menu->sameBGMInNextScene = true;
  menu->defaultBtn_SFX = Sound("ButtonClick", Clip("button_click"), "ui", false);
  menu->playBtn_SFX = Sound("PlayClick", Clip("whoosh"), "ui", false);
  menu->backBtn_SFX = Sound("BackClick", Clip("button_back"), "ui", false);
  menu->masterMixer = assets::GameMixer();
  menu->uiAudioMixerValue = 0;
  menu->sfxAudioMixerValue = 0;
  menu->bgmAudioMixerValue = -6;
  menu->aiEngineAudioMixerValue = -3;
  menu->NextScene = Scenes::MyPlayerSelection;

  // Holds only the main screen. The dialogs go on the canvas beside it, so hiding this panel does
  // not hide them.
  GameObject* panel = Layer("MenuPanel", canvas);
  menu->menu_UI.menuPanel = panel;
  BuildTitle(panel);
  BuildTopBar(panel, self);
  BuildMainButtons(panel, self);
  CreateMenuPromotion(panel, {-660, -290});
  // Sits just above PLAY, whose top edge is at 0 (-90 plus half of 180). It ignores raycasts, so
  // its wide box blocks no taps while shown.
  menu->menu_UI.messageText =
      ui::MakeText("MenuMessage", panel, "", th::kBodySize, {0, 45}, {1200, 60}, th::kText);
  menu->menu_UI.messageText->raycastTarget = false;
  menu->menu_UI.messageText->gameObject()->SetActive(false);
  // Without the launch option neither the panel nor its button is created. The button spans -170
  // to 170, in the gap between the profile card, ending at -450, and the coin pill, starting at
  // 340.
  if (engine::LaunchOptions::Current().developer) {
    GameObject* developer = menu::BuildDeveloperPanel(canvas, self);
    engine::Ref<GameObject> target = developer;
    MenuButton("DeveloperBtn", panel, "DEVELOPER", {0, 440}, {340, 90}, th::kDanger, self,
               [target] {
                 if (target) target->SetActive(true);
               });
  }

  menu::BuildSettings(canvas, self);
  menu::BuildProfile(canvas, self);
  menu::BuildModes(canvas, self);
  menu::BuildDialogs(canvas, self);
  // The inner call runs first and builds both screens on the canvas; the buttons that open them
  // then go on the menu panel.
  BuildRewardButtons(panel, self, rewards::BuildStoreAndDailyRewards(canvas, self));
  menu::BuildRatingPrompt(canvas, self);
  menu::BuildUpdatePrompt(canvas, self);

  // Built last so that it covers the menu and every dialog while a scene loads.
  LoadingWidgets loading = ui::MakeLoadingPanel(canvas);
  menu->menu_UI.loadingPanel = loading.loadingPanel;
  menu->menu_UI.fillBar = loading.fillBar;
  menu->menu_UI.loadProgressText = loading.progressText;
}

}  // namespace content

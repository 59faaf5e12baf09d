// The bicycle shop: the bicycles on a turntable, their stats and prices,
// the mode and environment buttons, and the way on to the levels.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/assets/Avatars.h"
#include "content/assets/GameMixer.h"
#include "content/assets/Meshes.h"
#include "content/assets/sounds/SoundLibrary.h"
#include "content/data/BicycleShop.h"
#include "content/data/BicycleTuning.h"
#include "content/data/SelectionRules.h"
#include "content/prefabs/Bicycle.h"
#include "content/prefabs/Services.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/SelectionWidgets.h"
#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Light.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/RenderSettings.h"
#include "engine/physics/Rigidbody.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/bicycle/PedalControls.h"
#include "game/bicycle/bike_sound.h"
#include "game/bicycle/bike_soundRide.h"
#include "game/bicycle/skidMarks.h"
#include "game/boot/DelayedCounter.h"
#include "game/frontend/EnvironmentSelection.h"
#include "game/frontend/MRS_Manager.h"
#include "game/frontend/ModeSelection.h"
#include "game/frontend/ShineEffect.h"
#include "game/frontend/Tovra_PlayerSelection.h"
#include "game/frontend/Turntable.h"
#include "game/frontend/VideoRewardOfferWall.h"
#include "game/services/ads/SafeArea.h"
#include "game/state/GameManager.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using selection::Face;
using selection::Label;
using SelectionRef = engine::Ref<Tovra_PlayerSelection>;
namespace th = theme;

// Runs its action once, when the scene starts.
class OnStart : public engine::Behaviour {
 public:
  // Set this before the scene starts, because Start reads it just then; an empty action is skipped
  // without error.
  std::function<void()> action;

 protected:
  void Start() override {
    if (action) action();
  }
};

// A rounded button that clicks before it acts.
engine::Button* Button(const std::string& name, GameObject* parent, const std::string& caption,
                       Vector2 pos, Vector2 size, Color color, SelectionRef screen,
                       std::function<void()> action) {
  return selection::ScreenButton(name, parent, caption, pos, size, color, screen, true,
                                 std::move(action));
}

// A padlock over a locked button, and the caption that says how it opens.
void LockMarks(engine::Button* b, Vector2 size) {
  // The shade lies over the button's whole face, so it is left out of raycasts and a tap is aimed
  // at the button beneath it.
  GameObject* lock = ui::MakeRoundPanel("Lock", Face(b), {}, size, Color(0, 0, 0, 0.55f));
  lock->GetComponent<engine::Image>()->raycastTarget = false;
  selection::Padlock("LockIcon", lock, {-size.x / 2 + 32, 0}, 34);
  // From just past the padlock, so a video offer on the right leaves it clear.
  float left = -size.x / 2 + 56, right = size.x / 2 - 8;
  // BuildModes finds this text by the path Lock/Description under the button's face, so both names
  // must stay as they are. For a button 440 by 82, left is -220 + 56 = -164 and right is 220 - 8 =
  // 212, which gives a text 376 wide centred at x 24, y -25.
  engine::Text* d = Label("Description", lock, "", th::kSmallSize - 8,
                          {(left + right) / 2, -size.y / 2 + 16}, {right - left, 28}, th::kGold);
  d->alignment = engine::TextAnchor::MiddleLeft;
  // A long hint shrinks to fit the 28 unit line, down to size 14, instead of spilling over the
  // button's edge.
  d->resizeTextForBestFit = true;
  d->resizeTextMinSize = 14;
  d->resizeTextMaxSize = th::kSmallSize - 8;
}

// One stat: its label, a frame filled to stat/85 and the bar filled to stat/100.
engine::Image* StatBar(const std::string& name, GameObject* parent, const std::string& label,
                       float y) {
  // Label and bar both inside the card's 500 px, with a margin each side.
  const Vector2 bar(240, 30);
  // The card reaches from -250 to 250. The label covers -220 to -40 and the bar -20 to 220, which
  // leaves 30 units free at each side and 20 between them.
  engine::Text* t = Label(name + "Label", parent, label, th::kSmallSize, {-130, y}, {180, 44});
  t->alignment = engine::TextAnchor::MiddleLeft;
  GameObject* track = ui::MakeRoundPanel(name + "Track", parent, {100, y}, bar, th::kBarBack);
  track->GetComponent<engine::Image>()->raycastTarget = false;
  auto filled = [&](const std::string& n, GameObject* under, Color c) {
    GameObject* g = ui::MakePanel(n, under, {}, bar, c);
    auto* image = g->GetComponent<engine::Image>();
    image->raycastTarget = false;
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Horizontal;
    image->fillOrigin = static_cast<int>(engine::Image::OriginHorizontal::Left);
    // Both layers start empty, so just the track shows until the screen sets a value.
    image->SetFillAmount(0);
    return g;
  };
  // The bar is a child of the frame and the frame a child of the track. The caller gets the bar
  // alone, so the frame has to be reached as the bar's parent; keep this nesting.
  GameObject* frame = filled(name + "Frame", track, Color::FromBytes(255, 236, 179));
  return filled(name + "Fill", frame, th::kBarFill)->GetComponent<engine::Image>();
}

// The bicycles of the catalog, each on the turntable, shown one at a time.
void BuildBicycles(Tovra_PlayerSelection* screen) {
  const auto& catalog = BicycleCatalog::All();
  // The two lists are matched by position: entry i here must describe bicycle i of the catalog,
  // and this list must be at least as long as the catalog, since shop[i] is read without a check.
  const auto& shop = BicycleShop::All();
  for (size_t i = 0; i < catalog.size(); ++i) {
    // Every bicycle is built at the same point, so they stand inside one another until the screen
    // hides all but one. Nothing in this function hides them.
    BicycleParts parts = BuildBicycle(catalog[i], Vector3(0, 0.12f, 0));
    // On show, not ridden: no physics, no pedalling, no sound.
    if (auto* body = parts.root->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    // Each part is looked up and tested first, so a bicycle built without it is simply passed
    // over. The components stay on the object, switched off, and are not removed.
    if (auto* c = parts.root->GetComponent<Bicycle_code>()) c->SetEnabled(false);
    if (auto* c = parts.root->GetComponent<skidMarks>()) c->SetEnabled(false);
    if (auto* c = parts.root->GetComponent<bike_sound>()) c->SetEnabled(false);
    if (auto* c = parts.root->GetComponent<bike_soundRide>()) c->SetEnabled(false);
    if (parts.pedals) parts.pedals->SetEnabled(false);
    // Joined to the root before the root is turned, so that it takes the same 120 degrees, and
    // afterwards turns and hides together with the bicycle.
    parts.gameScenario->transform()->SetParent(parts.root->transform());
    parts.root->transform()->SetRotation(engine::Quaternion::Euler(0, 120, 0));
    // The same speed as the disc in BuildStage, one turn in 360 / 18 = 20 seconds. Change both
    // together, or the bicycle will slide round on its stand.
    parts.root->AddComponent<Turntable>()->degreesPerSecond = 18;
    const BicycleShopEntry& s = shop[i];
    PlayerProperties p;
    p.playerName = s.title;
    // The property names do not match what they carry here: health holds speed, damage holds
    // control and range holds grip. BuildStats ties its bars to the fields by the same pairing, so
    // a change in one place needs the other.
    p.playerHealth = s.speed;
    p.playerDamage = s.control;
    p.playerRange = s.grip;
    p.playerObject = parts.root;
    // The lock and the unlock type both come from s.locked and so cannot disagree. The price is
    // copied even for an unlocked bicycle, where the type none goes with it.
    p.isLocked = s.locked;
    p.unlockType =
        s.locked ? PlayerProperties::UnlockType::withCoins : PlayerProperties::UnlockType::none;
    p.unlockCoins = s.price;
    // The shop's stats are the designer's: a retune reaches every save.
    p.updateNow = true;
    // Added in catalog order, so a place in playerProps is also a place in the catalog.
    // BuildRacingGamplay reads the selected player number as a catalog index, which holds only
    // while this order is kept.
    screen->playerProps.push_back(p);
  }
}

void BuildStage() {
  // No fog here; the ride's scene sets its own.
  engine::RenderSettings::fog = false;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::FromBytes(34, 46, 70);
  camera->fieldOfView = 34;
  cam->AddComponent<engine::AudioListener>();
  // From 4.6 units back and 1.35 up, a 10 degree downward tilt brings the middle of the view to
  // about 1.35 - 4.6 * 0.176 = 0.54 above the floor at the turntable's centre. Moving the camera
  // means working out the tilt again.
  cam->transform()->SetPosition(Vector3(0, 1.35f, -4.6f));
  cam->transform()->SetRotation(engine::Quaternion::Euler(10, 0, 0));

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(engine::Quaternion::Euler(45, -35, 0));
  auto* light = sun->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->intensity = 1.1f;
  engine::RenderSettings::sun = light;

  GameObject* disc = GameObject::Create("TurntableDisc");
  disc->transform()->SetPosition(Vector3(0, 0.05f, 0));
  disc->AddComponent<engine::MeshFilter>()->sharedMesh =
      CylinderMesh(1.25f, 0.1f, Color::FromBytes(70, 84, 110));
  // Being static, the material is made on the first build of this scene and reused on later ones.
  // The disc's colour comes from its mesh, not from here.
  static std::shared_ptr<engine::Material> paint = engine::Material::New("StagePaint");
  disc->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(paint);
  disc->AddComponent<Turntable>()->degreesPerSecond = 18;
}

void BuildTopBar(GameObject* canvas, Tovra_PlayerSelection* screen, SelectionRef self) {
  // TopBar is not given the screen, unlike the Button helper, so the action itself tests that the
  // screen still exists and is not already leaving before it goes back.
  engine::Text* coins = selection::TopBar(canvas, [self] {
    if (self && !self->leaving()) self->BackBtn();
  });
  // The balance counts up on open and after a purchase, as the menu's does.
  coins->gameObject()->AddComponent<DelayedCounter>()->textUi = coins;
  screen->uIElements.totalCoins = coins;
  // With ads on, the top banner takes the middle of the top edge: the name
  // and the title go under it, the name further left to leave the title room.
  const bool banner = SafeAreaManager::AdSpaceNow();
  // The banner is asked about once, so the layout stays fixed for this build. With it, the row
  // drops by 126, the card covers -890 to -470 and the title -350 to 350. Without it, they cover
  // -610 to -190 and -160 to 540, which leaves only 30 units between them.
  const float rowY = banner ? 334.0f : 460.0f;
  GameObject* profile = ui::MakeRoundPanel(
      "ProfileCard", canvas, {banner ? -680.0f : -400.0f, rowY}, {420, 100}, th::kCard);
  profile->GetComponent<engine::Image>()->raycastTarget = false;
  screen->uIElements.profileImg = ui::MakeIcon("ProfileImg", profile, nullptr, {-150, 0}, {84, 84});
  engine::Text* name = Label("ProfileName", profile, "", th::kBodySize, {50, 0}, {300, 60});
  ui::Bold(name)->alignment = engine::TextAnchor::MiddleLeft;
  for (engine::Sprite* s : assets::Avatars())
    screen->playerAvatars.push_back(s);
  screen->uIElements.profileName = name;
  ui::Bold(Label("ScreenTitle", canvas, "CHOOSE YOUR BICYCLE", th::kHeadingSize,
                 {banner ? 0.0f : 190.0f, rowY}, {700, 90}, th::kAccent));
}

// Left: the name, the three bars, the price and the buy button.
void BuildStats(GameObject* canvas, Tovra_PlayerSelection* screen, SelectionRef self) {
  GameObject* card = ui::MakeRoundPanel("StatsPanel", canvas, {-690, 60}, {500, 420}, th::kCard);
  card->GetComponent<engine::Image>()->raycastTarget = false;
  screen->uIElements.statsPanel = card;
  engine::Text* name =
      Label("BicycleName", card, "", th::kHeadingSize, {0, 150}, {460, 80}, th::kText);
  ui::Bold(name);
  screen->playerStats.playerName = name;
  // The three rows are 70 apart, and the order of the bars on the card is free to change as long
  // as each keeps its field.
  screen->playerStats.healthFill = StatBar("Speed", card, "SPEED", 60);
  screen->playerStats.damageFill = StatBar("Control", card, "CONTROL", -10);
  screen->playerStats.rangeFill = StatBar("Grip", card, "GRIP", -80);

  GameObject* slot = ui::MakeRoundPanel("BuyingCoinSlot", card, {0, -160}, {300, 70}, th::kPanel);
  slot->GetComponent<engine::Image>()->raycastTarget = false;
  engine::Text* price = Label("Price", slot, "0", th::kBodySize, {30, 0}, {200, 60}, th::kGold);
  ui::Bold(price);
  ui::MakeIcon("PriceCoin", slot, ui::sprites::Coin(), {-100, 0}, {52, 52});
  screen->uIElements.buyingCoinSlot = slot->GetComponent<engine::Image>();

  // BUY and PLAY have the same place and size, so only one of them should be active at a time.
  // Both are left active here and handed to the screen, which has to choose between them.
  engine::Button* buy = Button("BuyBtn", canvas, "BUY", {0, -300}, {420, 130}, th::kGold, self,
                               [self] { self->BuyBtn(); });
  selection::Caption(buy)->color = th::kTextDark;
  screen->uIElements.buyBtn = buy;
  engine::Button* next = Button("PlayBtn", canvas, "\u25B6  PLAY", {0, -300}, {420, 130}, th::kPlay,
                                self, [self] { self->Play(); });
  auto* pulse = next->gameObject()->AddComponent<MRS_Manager>();
  pulse->canScale = true;
  pulse->scale.value = Vector3(1.05f, 1.05f, 1);
  pulse->scale.duration = 0.8f;
  screen->uIElements.nextBtn = next;

  engine::Button* left = Button("LeftBtn", canvas, "", {-330, -60}, {120, 160}, th::kCard, self,
                                [self] { self->LeftSelectionBtn(); });
  ui::MakeIcon("LeftArrow", Face(left), ui::sprites::Arrow(true), {}, {56, 56});
  engine::Button* right = Button("RightBtn", canvas, "", {330, -60}, {120, 160}, th::kCard, self,
                                 [self] { self->RightSeletionBtn(); });
  ui::MakeIcon("RightArrow", Face(right), ui::sprites::Arrow(false), {}, {56, 56});
  screen->uIElements.leftBtn = left->gameObject();
  screen->uIElements.rightBtn = right->gameObject();
}

// What each mode's button is called and does; the rules come from the data.
struct ModeSpec {
  // The name is also the stem for the row's other objects, such as CareerModeBtnChosen and
  // CareerModeBtnVideo, so give each mode its own.
  const char* name;
  const char* caption;
  // A pointer to a member names the handler without tying it to a screen; the button's action in
  // BuildModes calls it on the live one.
  void (Tovra_PlayerSelection::*select)();
};

ModeSpec SpecOf(GameMode mode) {
  using P = Tovra_PlayerSelection;
  switch (mode) {
    case GameMode::CAREER:
      return {"CareerModeBtn", "CAREER", &P::SelectCareerMode};
    case GameMode::TIME_TRIAL:
      return {"TimeTrialModeBtn", "TIME TRIAL", &P::SelectTimeTrialMode};
    case GameMode::GT_Stunt:
      return {"GTStuntModeBtn", "GT STUNT", &P::SelectGTStuntMode};
    case GameMode::FREE:
      return {"FreeModeBtn", "FREE RIDE", &P::SelectFreeMode};
    case GameMode::Racing:
      return {"RacingModeBtn", "RACING", &P::SelectRacingMode};
    case GameMode::ExtremeRacing:
      return {"ExtremeModeBtn", "EXTREME", &P::SelectExtremeRacingMode};
    case GameMode::Offroad:
      return {"OffroadModeBtn", "OFF-ROAD", &P::SelectOffroadMode};
  }
  // Reached only by a value outside the listed modes, which then gets the career button. With no
  // default in the switch, a compiler can still warn when a new mode has no case.
  return {"CareerModeBtn", "CAREER", &P::SelectCareerMode};
}

// A mode's video button, beside its mode button: a video offer that only
// takes a tap while a video is ready, and whose paid-out video counts one
// down for the mode. A "FREE" tag says when a tap will play one.
GameObject* VideoOffer(GameObject* card, const std::string& name, float y,
                       engine::Ref<ModeSelection> modes, int index, SelectionRef self) {
  // The offer is made before its button because the button's action needs a reference to it; the
  // button and the tag are then handed back to the offer further down.
  auto* offer =
      GameObject::Create(name + "Offer", card->transform())->AddComponent<SpecialRewardOfferWall>();
  engine::Ref<SpecialRewardOfferWall> offerRef = offer;
  engine::Button* video =
      Button(name + "Video", card, "", {128, y}, {180, 70}, th::kLink, self, [offerRef] {
        if (offerRef) offerRef->ShowRewardedVideo();
      });
  engine::Text* t = selection::Caption(video);
  t->fontSize = th::kSmallSize - 10;
  t->rectTransform()->sizeDelta = {170, 64};
  // The tag covers x 20 to 104 and y 18 to 50 on a face that ends at 90 and 35, so it sticks out
  // over the top right corner.
  GameObject* tag =
      ui::MakeRoundPanel(name + "VideoReady", Face(video), {62, 34}, {84, 32}, th::kGold);
  tag->GetComponent<engine::Image>()->raycastTarget = false;
  ui::Bold(Label(name + "VideoReadyText", tag, "FREE", th::kSmallSize - 12, {}, {80, 30},
                 th::kTextDark));
  // The dialog slot is given the small FREE tag here, not a dialog.
  offer->OfferWallDialog = tag;
  offer->watchAdButton = video;
  // The index is the row number from BuildModes. That loop adds one entry to _gameModes for each
  // row and skips none, so it is also the entry's place in that list.
  offer->onComplete.AddListener([modes, index] {
    if (modes) modes->ConsumeRewardedVideoForMode(index);
  });
  return video->gameObject();
}

// Right: the modes, each opening by progress or by videos, and the looks.
void BuildModes(GameObject* canvas, SelectionRef self) {
  GameObject* card = ui::MakeRoundPanel("ModesPanel", canvas, {690, 10}, {500, 740}, th::kCard);
  card->GetComponent<engine::Image>()->raycastTarget = false;
  ui::Bold(Label("ModesTitle", card, "MODE", th::kBodySize, {0, 326}, {440, 60}, th::kAccent));
  using T = ModeUnlockType;
  const SelectionRules& data = SelectionRulesFile::Get();
  auto* modes = card->AddComponent<ModeSelection>();
  engine::Ref<ModeSelection> modesRef = modes;
  // The chosen mode wears a bright edge; the looks follow its rules.
  auto marks = std::make_shared<std::vector<std::pair<GameMode, engine::Ref<GameObject>>>>();
  // Each button's action holds its own copy of this lambda, but the copies share one list through
  // the pointer. That is why the first row's action also switches the edges of rows that are added
  // after it.
  auto mark = [marks] {
    GameMode now = GameManager::Instance().currentGameMode;
    for (auto& [mode, edge] : *marks)
      if (edge) edge->SetActive(mode == now);
    // Looked up at the time of the call, because the component is added to the card only after the
    // buttons have been made.
    if (EnvironmentSelection* env = EnvironmentSelection::instance.get()) env->Refresh();
  };
  const Vector2 size(440, 82);
  // Seven rows fit the panel.
  for (size_t i = 0; i < data.modes.size() && i < 7; ++i) {
    const ModeRule& rule = data.modes[i];
    const ModeSpec s = SpecOf(rule.mode);
    // Rows sit 90 apart with buttons 82 high, so 8 units separate them. The first is at 250 and
    // the seventh at -290, with its lower side at -331, inside the panel's -370.
    float y = 250 - 90 * static_cast<float>(i);
    auto select = s.select;
    engine::Button* b =
        Button(s.name, card, s.caption, {0, y}, size, th::kButton, self, [self, select, mark] {
          (self.get()->*select)();
          // Must follow the select call, as it reads the current mode afresh. If that call left
          // the mode unchanged, the edge stays where it was.
          mark();
        });
    engine::Text* caption = selection::Caption(b);
    caption->fontSize = th::kBodySize;
    // Up a little, leaving room under it for how a locked mode opens.
    ui::Rect(caption->gameObject())->anchoredPosition = {0, 10};
    // Ten units larger than the button, so 5 show on each side. As first sibling it is drawn
    // before the caption and the lock, and so lies beneath them.
    GameObject* edge = ui::MakeRoundPanel(std::string(s.name) + "Chosen", Face(b), {},
                                          size + Vector2(10, 10), th::kGold);
    edge->GetComponent<engine::Image>()->raycastTarget = false;
    edge->transform()->SetAsFirstSibling();
    // The edge is still active at this point. The first run of mark, from the ModeMarks object at
    // scene start, switches off all but the current mode's.
    marks->push_back({rule.mode, edge});
    LockMarks(b, size);
    GameModeEntry entry;
    entry.mode = rule.mode;
    entry.modeBtn = b;
    // A mode without any rules is open from the start.
    entry.isLocked = !rule.rules.empty();
    entry.unlockMechanisms = rule.rules;
    // This has to come after LockMarks, which creates the text. If the path is not found, the hint
    // is dropped silently.
    if (engine::Transform* d = Face(b)->transform()->Find("Lock/Description"))
      d->gameObject()->GetComponent<engine::Text>()->text = rule.hint;
    for (const ModeUnlockMechanism& m : rule.rules)
      if (m.unlockType == T::RewardedVideo) {
        // Only the first video rule of a mode gets a button, since the loop stops there; a second
        // one would land on the same spot.
        entry.rewardedVideoButton =
            VideoOffer(card, s.name, y, modesRef, static_cast<int>(i), self);
        // Between the padlock and the video button on the right, shrunk to
        // fit there rather than run under it.
        ui::Rect(caption->gameObject())->anchoredPosition = {-63, 10};
        // Centred at -63 and 202 wide, the caption covers -164 to 38. That is from the line where
        // LockMarks starts its text to the left side of the video button, 128 - 90 = 38.
        ui::Rect(caption->gameObject())->sizeDelta = {202, 50};
        caption->resizeTextForBestFit = true;
        caption->resizeTextMinSize = 16;
        caption->resizeTextMaxSize = th::kBodySize;
        break;
      }
    // The entry goes in last because the list receives a copy; a field set on entry after this
    // would not reach it.
    modes->_gameModes.push_back(entry);
  }
  // Drawn once the locks are known, on the first frame.
  card->AddComponent<EnvironmentSelection>();
  auto* env = card->GetComponent<EnvironmentSelection>();
  // Each look's button: its name, caption and colour.
  struct EnvSpec {
    const char* name;
    const char* caption;
    Color color;
  };
  auto specOf = [](EnvironmentEnum e) -> EnvSpec {
    switch (e) {
      case EnvironmentEnum::SUNNY:
        return {"SunnyBtn", "SUNNY", Color::FromBytes(214, 150, 30)};
      case EnvironmentEnum::DESSERT:
        return {"DesertBtn", "DESERT", Color::FromBytes(190, 120, 70)};
      case EnvironmentEnum::CITY:
        return {"CityBtn", "CITY", Color::FromBytes(90, 100, 130)};
      // Mountains leaves the switch for the return below it, which also serves as the answer for a
      // value not listed.
      case EnvironmentEnum::MOUNTAINS:
        break;
    }
    return {"MountainsBtn", "MOUNTAINS", Color::FromBytes(67, 120, 80)};
  };
  GameObject* looks = ui::MakeRoundPanel("LooksPanel", canvas, {0, -440}, {1000, 130}, th::kCard);
  looks->GetComponent<engine::Image>()->raycastTarget = false;
  engine::Ref<EnvironmentSelection> envRef = env;
  // Four buttons fit the bar.
  for (size_t i = 0; i < data.environments.size() && i < 4; ++i) {
    const EnvironmentRule& rule = data.environments[i];
    const EnvSpec e = specOf(rule.environment);
    EnvironmentEnum type = rule.environment;
    // The centres fall at -360, -120, 120 and 360. Buttons 220 wide leave gaps of 20 and end at
    // 470, inside the bar's 500; a fifth would be centred at 600, beyond it.
    engine::Button* b = Button(e.name, looks, e.caption, {-360 + 240 * static_cast<float>(i), 0},
                               {220, 100}, e.color, self, [envRef, type] {
                                 if (envRef) envRef->SelectEnvironment(type);
                               });
    engine::Text* caption = selection::Caption(b);
    caption->fontSize = th::kSmallSize;
    ui::Rect(caption->gameObject())->anchoredPosition = {0, 12};
    // Every look's edge has the same name under its own button, and no pointer to it is kept here,
    // so the name is the way to find it. It starts hidden, unlike the modes' edges.
    GameObject* edge = ui::MakeRoundPanel("Selected", Face(b), {}, Vector2(230, 102), th::kGold);
    edge->GetComponent<engine::Image>()->raycastTarget = false;
    edge->transform()->SetAsFirstSibling();
    edge->SetActive(false);
    // No hint is written into this lock's text here, unlike in the mode rows.
    LockMarks(b, {220, 92});
    auto* pulse = b->gameObject()->AddComponent<MRS_Manager>();
    pulse->canScale = true;
    pulse->scale.value = Vector3(1.08f, 1.08f, 1);
    pulse->scale.duration = 0.6f;
    GameplayEnvironment g;
    g.environmentType = type;
    g.environmentSelectBtn = b;
    // The career count alone decides whether a look starts locked. A rule meant to lock one needs
    // a career count of at least 1, whatever the other three counts are.
    g.locked = rule.career > 0;
    g.unlockAfterCareerLevels = rule.career;
    g.unlockAfterGtStuntLevels = rule.gtStunt;
    g.unlockAfterTimeTrialLevels = rule.timeTrial;
    g.unlockAfterRacingLevels = rule.racing;
    env->environments.push_back(g);
  }
  // The marks of the mode held from before show as soon as the screen does.
  engine::GameObject::Create("ModeMarks")->AddComponent<OnStart>()->action = mark;
}

// The purchase question over everything.
void BuildPopup(GameObject* canvas, Tovra_PlayerSelection* screen, SelectionRef self) {
  ui::Modal m = ui::MakeModal("BuyingPopup", canvas, {900, 560}, "BUY THIS BICYCLE?");
  ui::MakeIcon("RequiredCoinIcon", m.card, ui::sprites::Coin(), {-120, 40}, {90, 90});
  engine::Text* required =
      Label("RequiredCoins", m.card, "0", th::kHeadingSize, {40, 40}, {300, 90}, th::kGold);
  ui::Bold(required);
  screen->uIElements.requiredCoins = required;
  engine::Text* notEnough =
      Label("NotEnoughCoins", m.card, "Not enough coins! Win levels to earn more.", th::kBodySize,
            {0, -60}, {820, 60}, th::kDanger);
  // The text component is switched off while its object stays active, so showing the message means
  // enabling the component, not the object.
  notEnough->SetEnabled(false);
  screen->uIElements.notEnoughCoins = notEnough;
  Button("BuyCancelBtn", m.card, "CANCEL", {-200, -190}, {340, 100}, th::kButtonQuiet, self,
         [self] { self->CancelPopup(); });
  Button("BuyWithCoinsBtn", m.card, "BUY", {200, -190}, {340, 100}, th::kGold, self,
         [self] { self->BuyWithCoins(); });
  screen->uIElements.buyingPopup = m.root;
}

}  // namespace

void BuildMyPlayerSelection() {
  // Declared first and alive until the function returns, so everything below is built within it.
  engine::BuildScope scope;
  CreateServices();
  BuildStage();
  // The canvas is see-through where the bicycle stands.
  GameObject* canvas = ui::MakeCanvas("Canvas", Color(0, 0, 0, 0));

  // The screen exists before its widgets because the builders below write their widgets straight
  // into its fields.
  auto* screen = GameObject::Create("PlayerSelection")->AddComponent<Tovra_PlayerSelection>();
  // The builders use the plain pointer during this call, while the button actions, which run long
  // after it, keep this reference.
  SelectionRef self = screen;
  PlayerSelection_Sounds& s = screen->soundProps;
  s.defaultBtnSFX = selection::Sound("ButtonClick", "button_click");
  s.nextBtnSFX = selection::Sound("NextClick", "whoosh");
  s.backBtnSFX = selection::Sound("BackClick", "button_back");
  s.selectionBtnSFX = selection::Sound("SelectClick", "button_click");
  s.buyingBtnSFX = selection::Sound("BuyClick", "coin");
  screen->PreviousScene = Scenes::MyMainMenu;
  screen->NextScene = Scenes::MyLevelSelection;

  BuildBicycles(screen);
  BuildTopBar(canvas, screen, self);
  BuildStats(canvas, screen, self);
  BuildModes(canvas, self);
  BuildPopup(canvas, screen, self);

  // Made last on the canvas, after the popup, so that it is drawn over everything else while
  // loading.
  LoadingWidgets loading = ui::MakeLoadingPanel(canvas);
  screen->uIElements.loadingPanel = loading.loadingPanel;
  screen->uIElements.loadingFillBar = loading.fillBar;
  screen->uIElements.loadProgressText = loading.progressText;
}

}  // namespace content

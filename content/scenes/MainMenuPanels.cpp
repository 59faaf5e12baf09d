/*
 * Builds the main menu's dialogs on a shared canvas and wires their buttons. The profile, mode and
 * dialog builders store their panels in the menu controller and dereference it directly, so it
 * must be alive while they run. Clicks come later, so their handlers hold a Ref and test it each
 * time. The rating and update prompts are driven by their own components and use the menu only for
 * the click sound, while the developer panel is returned to the caller instead of being stored.
 */
#include "content/scenes/MainMenuPanels.h"

#include "content/scenes/HowToPlayText.h"

#include <utility>
#include <vector>

#include "content/assets/Avatars.h"
#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "game/frontend/RateUs.h"
#include "game/frontend/StarsManagement.h"
#include "game/frontend/UpdateNotification.h"

namespace content::menu {

using engine::GameObject;
using engine::Vector2;
namespace th = theme;

namespace {

engine::Text* Body(const std::string& name, GameObject* parent, const std::string& text,
                   Vector2 pos, Vector2 box) {
  return ui::MakeText(name, parent, text, th::kBodySize, pos, box, th::kText);
}

}  // namespace

// Both captures are copies, so the handler can outlive this call. The Ref is tested at each click,
// not when the handler is made, and a click after the menu has gone does nothing.
std::function<void()> Call(MenuRef menu, void (Tovra_MainMenu::*op)()) {
  return [menu, op] {
    if (menu) (menu.get()->*op)();
  };
}

engine::Button* MenuButton(const std::string& name, GameObject* parent, const std::string& caption,
                           Vector2 pos, Vector2 size, engine::Color color, MenuRef menu,
                           std::function<void()> action) {
  return ui::MakeRoundButton(name, parent, caption, pos, size, color,
                             [menu, action = std::move(action)] {
                               // A missing menu or click sound skips only the sound. The action
                               // still runs, so it has to guard the references it uses itself.
                               if (menu && menu->defaultBtn_SFX) menu->defaultBtn_SFX->Play();
                               if (action) action();
                             });
}

void BuildProfile(GameObject* canvas, MenuRef menu) {
  ui::Modal m = ui::MakeModal("ProfilePanel", canvas, {1280, 840}, "PROFILE");
  GameObject* card = m.card;
  ui::MakeRoundPanel("AvatarFrame", card, {-330, 90}, {330, 330}, th::kCardEdge)
      ->GetComponent<engine::Image>()
      ->raycastTarget = false;
  // The picture starts without a sprite. It shares the frame's centre and is 30 smaller each way,
  // which leaves an edge of 15 all round.
  menu->menu_UI.ReplaceableAvatar =
      ui::MakeIcon("ReplaceableAvatar", card, nullptr, {-330, 90}, {300, 300});

  // The name entry: letters, digits and spaces, within the stored limit.
  GameObject* field = ui::MakeRoundPanel("NameInput", card, {-330, -170}, {480, 96},
                                         engine::Color::FromBytes(12, 18, 32));
  auto* input = field->AddComponent<engine::InputField>();
  // The limit comes from the controller, but the hint under the field spells its number out as
  // text, so the two have to be changed together.
  input->characterLimit = Tovra_MainMenu::kNameLimit;
  input->contentType = engine::InputField::ContentType::Standard;
  engine::Text* typed =
      ui::MakeText("NameInputText", field, "", th::kButtonTextSize, {}, {440, 90}, th::kText);
  input->textComponent = typed;
  input->placeholder = ui::MakeText("NameInputPlaceholder", field, "Type your name", th::kBodySize,
                                    {}, {440, 90}, th::kOff);
  // The menu is given the Text that shows the typed name, not the InputField.
  menu->menu_UI.inputName = typed;
  ui::MakeText("NameHint", card, "Up to 14 letters", th::kSmallSize, {-330, -248}, {480, 40},
               th::kOff);

  ui::MakeText("AvatarHint", card, "Pick your rider", th::kBodySize, {300, 250}, {600, 60},
               th::kText);
  const std::vector<engine::Sprite*>& avatars = assets::Avatars();
  // Sprites and buttons are added in the same pass, so the index a button sends to SelectAvatar
  // matches the sprite's place in playerAvatars, provided that list starts empty.
  for (size_t i = 0; i < avatars.size(); ++i) {
    menu->playerAvatars.push_back(avatars[i]);
    int index = static_cast<int>(i);
    // Three to a row: avatar 4 lands in column 1, row 1, at (300, -100). A seventh would open a
    // third row at y -290 and overlap the SAVE button.
    Vector2 pos(120 + 180 * static_cast<float>(i % 3), 90 - 190 * static_cast<float>(i / 3));
    engine::Button* b = MenuButton("Avatar" + std::to_string(i), card, "", pos, {160, 160},
                                   th::kCardEdge, menu, [menu, index] {
                                     if (menu) menu->SelectAvatar(index);
                                   });
    // The picture hangs on the button's first child, so this relies on MakeRoundButton having
    // created one.
    ui::MakeIcon("Avatar" + std::to_string(i) + "Picture",
                 b->transform()->GetChild(0)->gameObject(), avatars[i], {}, {140, 140});
  }
  MenuButton("ProfileBackBtn", card, "BACK", {-330, -340}, {300, 100}, th::kButtonQuiet, menu,
             Call(menu, &Tovra_MainMenu::BackToMenu));
  MenuButton("ProfileSaveBtn", card, "SAVE", {300, -340}, {360, 100}, th::kButton, menu,
             Call(menu, &Tovra_MainMenu::CreateProfile));
  menu->menu_UI.profilePanel = m.root;
}

void BuildModes(GameObject* canvas, MenuRef menu) {
  ui::Modal m = ui::MakeModal("ModePanel", canvas, {1120, 780}, "CHOOSE A MODE");
  struct Entry {
    const char* name;
    const char* caption;
    GameMode mode;
  };
  const Entry entries[] = {{"CareerBtn", "Career", GameMode::CAREER},
                           {"TimeTrialBtn", "Time trial", GameMode::TIME_TRIAL},
                           {"GTStuntBtn", "GT stunt", GameMode::GT_Stunt},
                           {"FreeRideBtn", "Free ride", GameMode::FREE},
                           {"OffRoadBtn", "Off-road", GameMode::Offroad},
                           {"ExtremeBtn", "Extreme", GameMode::ExtremeRacing}};
  for (size_t i = 0; i < std::size(entries); ++i) {
    const Entry& e = entries[i];
    // Two columns: the last entry, index 5, sits at (250, -110). A fourth row would fall at y
    // -250, on top of BACK at -270.
    Vector2 pos(-250 + 500 * static_cast<float>(i % 2), 170 - 140 * static_cast<float>(i / 2));
    // Copied out because the entries array is gone by the time the button is clicked.
    GameMode mode = e.mode;
    engine::Button* b =
        MenuButton(e.name, m.card, e.caption, pos, {440, 112}, th::kButton, menu, [menu, mode] {
          if (menu) menu->ChooseMode(mode);
        });
    // Pairs the button with the scene its mode leads to, so the controller can find one from the
    // other.
    menu->sceneButtons.push_back({b, Tovra_MainMenu::SceneForMode(mode)});
  }
  MenuButton("ModesBackBtn", m.card, "BACK", {0, -270}, {440, 112}, th::kButtonQuiet, menu,
             Call(menu, &Tovra_MainMenu::BackToMenu));
  menu->modePanel = m.root;
}

void BuildDialogs(GameObject* canvas, MenuRef menu) {
  ui::Modal reset = ui::MakeModal("ResetDialogue", canvas, {980, 560}, "RESET PROGRESS?");
  Body("ResetText", reset.card,
       "All coins, unlocked levels and bicycles will be lost.\nThis cannot be undone.", {0, 30},
       {900, 140});
  // Cancelling leads back to the settings, unlike the other dialogs here, which return to the menu
  // or just hide.
  MenuButton("ResetCancelBtn", reset.card, "CANCEL", {-210, -170}, {360, 100}, th::kButtonQuiet,
             menu, Call(menu, &Tovra_MainMenu::ShowSettings));
  MenuButton("ResetConfirmBtn", reset.card, "RESET", {210, -170}, {360, 100}, th::kDanger, menu,
             Call(menu, &Tovra_MainMenu::ResetSaveData));
  menu->resetDialogue = reset.root;

  ui::Modal exit = ui::MakeModal("ExitDialogue", canvas, {900, 500}, "LEAVE SPOKES?");
  Body("ExitText", exit.card, "Your progress is saved.", {0, 20}, {800, 80});
  MenuButton("ExitCancelBtn", exit.card, "STAY", {-190, -150}, {320, 100}, th::kButton, menu,
             Call(menu, &Tovra_MainMenu::HideExitDialogue));
  MenuButton("ExitConfirmBtn", exit.card, "QUIT", {190, -150}, {320, 100}, th::kDanger, menu,
             Call(menu, &Tovra_MainMenu::Exit));
  menu->menu_UI.ExitDialogue = exit.root;

  ui::Modal help = ui::MakeModal("HelpScreen", canvas, {1300, 820}, "HOW TO PLAY");
  // What every ride answers to, whatever the on-screen layout.
  auto* howTo = Body("HelpText", help.card, HowToPlayText::Keys(), {0, 30}, {1220, 520});
  // It must sit on the same object as the Text, because its OnEnable looks for the Text there to
  // refresh the keys.
  howTo->gameObject()->AddComponent<HowToPlayText>();
  howTo->fontSize = th::kHeadingSize - 8;
  howTo->lineSpacing = 1.25f;
  MenuButton("HelpCloseBtn", help.card, "GOT IT", {0, -320}, {360, 100}, th::kButton, menu,
             Call(menu, &Tovra_MainMenu::BackToMenu));
  menu->menu_UI.HelpScreen = help.root;

  ui::Modal back = ui::MakeModal("InAppPanel", canvas, {900, 520}, "WELCOME BACK!");
  // Best fit lets the text resize to stay inside its box of 800 by 140.
  Body("InAppText", back.card, "Every ride pays. Spend your coins on new bicycles and tracks.",
       {0, 30}, {800, 140})
      ->resizeTextForBestFit = true;
  MenuButton("InAppCloseBtn", back.card, "CONTINUE", {0, -160}, {400, 100}, th::kButton, menu,
             Call(menu, &Tovra_MainMenu::BackToMenu));
  menu->inAppPanel = back.root;
}

void BuildRatingPrompt(GameObject* canvas, MenuRef menu) {
  // The prompt's object dims the screen; its first child is the card that
  // pops in.
  GameObject* root = ui::MakePanel("RateUs", canvas, {}, {}, th::kDim);
  // The panel is created with no size of its own, so without the stretch it would not cover the
  // canvas.
  ui::Rect(root)->Stretch();
  GameObject* card = ui::MakeRoundPanel("RatePanel", root, {}, {1100, 720}, th::kCard);
  ui::MakeText("RateTitle", card, "ENJOYING SPOKES?", th::kHeadingSize, {0, 270}, {1000, 90},
               th::kAccent)
      ->fontStyle = engine::FontStyle::Bold;
  Body("RateText", card, "Tap a star to rate your rides.", {0, 190}, {1000, 60});
  auto* rate = root->AddComponent<RateUs>();
  rate->TweenPanel = card;
  auto* stars = card->AddComponent<StarsManagement>();
  engine::Ref<StarsManagement> starsRef = stars;
  for (int i = 0; i < 5; ++i) {
    std::string name = "Star" + std::to_string(i + 1);
    GameObject* star =
        ui::MakePanel(name, card, {-340 + 170 * static_cast<float>(i), 60}, {150, 150}, th::kGold);
    auto* fill = star->GetComponent<engine::Image>();
    fill->sprite = ui::sprites::Star();
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    // Stars begin empty, with only the outline child showing; raising the fill amount colours them
    // from one side.
    fill->SetFillAmount(0);
    ui::MakeIcon(name + "Outline", star, ui::sprites::StarOutline(), {}, {150, 150}, th::kGold);
    auto* button = star->AddComponent<engine::Button>();
    // No button transition, so pressing a star does not tint it and its look depends on the fill
    // alone.
    button->transition = engine::Selectable::Transition::None;
    // Ratings count from 1: the first star sends 1 and the last sends 5. Each handler keeps its
    // own copy, since the loop variable does not outlive the loop.
    int x = i + 1;
    button->onClick.AddListener([starsRef, x] {
      if (starsRef) starsRef->OnclickStars(x);
    });
    // The order matters: the star that sends x is stored at Stars[x - 1].
    stars->Stars.push_back(fill);
  }
  GameObject* toStore = GameObject::Create<engine::RectTransform>("RateUsPage", card->transform());
  Body("RateUsPageText", toStore, "Thank you! Would you rate Spokes in the store?", {0, -90},
       {1000, 60});
  auto goStore = [starsRef] {
    if (starsRef) starsRef->ShowRateUs();
  };
  // LATER, CLOSE and the X all share this handler, so a change to ThankYou affects all three.
  auto thanks = [starsRef] {
    if (starsRef) starsRef->ThankYou();
  };
  MenuButton("RateLaterBtn", toStore, "LATER", {-210, -230}, {360, 100}, th::kButtonQuiet, menu,
             thanks);
  MenuButton("RateNowBtn", toStore, "RATE NOW", {210, -230}, {360, 100}, th::kPlay, menu, goStore);
  GameObject* thankYou =
      GameObject::Create<engine::RectTransform>("ThankYouPage", card->transform());
  Body("ThankYouText", thankYou, "Thanks for your feedback! We read every rating.", {0, -90},
       {1000, 60});
  MenuButton("ThankYouCloseBtn", thankYou, "CLOSE", {0, -230}, {360, 100}, th::kButton, menu,
             thanks);
  // Both pages occupy the same part of the card, so they start hidden and are handed to
  // StarsManagement to be shown.
  stars->_RateUs = toStore;
  stars->_ThankYou = thankYou;
  toStore->SetActive(false);
  thankYou->SetActive(false);
  MenuButton("RateCloseBtn", card, "X", {490, 300}, {90, 90}, th::kButtonQuiet, menu, thanks);
}

void BuildUpdatePrompt(GameObject* canvas, MenuRef menu) {
  ui::Modal m = ui::MakeModal("UpdatePanel", canvas, {1000, 560}, "UPDATE AVAILABLE");
  Body("UpdateText", m.card, "A new version of Spokes is ready,\nwith new rides and fixes.",
       {0, 30}, {900, 140});
  // The component lives on an object of its own, outside the panel, so hiding the panel does not
  // disable it.
  auto* update = GameObject::Create("UpdateNotification")->AddComponent<UpdateNotification>();
  update->updatePanel = m.root;
  update->appCurrentVersion = 1;
  engine::Ref<UpdateNotification> self = update;
  MenuButton("UpdateLaterBtn", m.card, "LATER", {-210, -180}, {360, 100}, th::kButtonQuiet, menu,
             [self] {
               if (self) self->Later();
             });
  MenuButton("UpdateNowBtn", m.card, "UPDATE", {210, -180}, {360, 100}, th::kPlay, menu, [self] {
    if (self) self->UpdateNow();
  });
}

GameObject* BuildDeveloperPanel(GameObject* canvas, MenuRef menu) {
  ui::Modal m = ui::MakeModal("DeveloperPanel", canvas, {900, 880}, "DEVELOPER");
  // The lap race rides from the session's race choices until the track cards have their screen.
  const char* scenes[] = {"BikeTestTrack", "RacingGamplay", "TouchCycle", "DemoScene",
                          "ServicesCheck"};
  float y = 260;
  for (const char* scene : scenes) {
    std::string name = scene;
    // Scenes that this build has not registered are skipped before y moves, so the list closes up
    // without gaps. With all five present the buttons run from 260 down to -188; a sixth at -300
    // would overlap BACK.
    if (!engine::SceneManager::IsRegistered(name)) continue;
    MenuButton(name + "Btn", m.card, name, {0, y}, {620, 96}, th::kButtonQuiet, menu, [menu, name] {
      if (menu) menu->LoadScene(name);
    });
    y -= 112;
  }
  engine::GameObject* root = m.root;
  // BACK only hides this panel and does not go through the controller. The raw root is wrapped in
  // a Ref so that a late click can tell whether the panel still exists.
  MenuButton("DeveloperBackBtn", m.card, "BACK", {0, -330}, {360, 100}, th::kButton, menu,
             [root = engine::Ref<GameObject>(root)] {
               if (root) root->SetActive(false);
             });
  return m.root;
}

}  // namespace content::menu

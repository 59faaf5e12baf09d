/*
 * Builds the object trees of the store and daily rewards dialogs and wires each to the component
 * that runs it. BuildStoreAndDailyRewards calls one builder for each; the builder adds its
 * component, fills the component's fields with widgets from the small helpers at the top, and lays
 * out one card per entry of RewardOffers. Buttons lead back into the components through Ref
 * handles that are tested on each press. The place of an entry in its list matters throughout,
 * because it decides both the card's position and the index the component works with.
 */
#include "content/scenes/RewardPanels.h"

#include <string>

#include "content/data/BicycleShop.h"
#include "content/data/RewardOffers.h"
#include "content/scenes/RewardSprites.h"
#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/CoinsRewardOfferwall.h"
#include "game/frontend/MRS_Manager.h"
#include "game/frontend/Tovra_DailyRewards.h"
#include "game/frontend/Tovra_StoreManager.h"

namespace content::rewards {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::Vector2;
using menu::MenuButton;
using menu::MenuRef;
namespace th = theme;
namespace rs = reward_sprites;

// Raycasts pass through the text, so a label never takes a press meant for what lies under it. The
// text is returned for callers that go on to set alignment, weight or best fit.
Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size,
            Vector2 pos, Vector2 box, engine::Color color) {
  Text* t = ui::MakeText(name, parent, text, size, pos, box, color);
  t->raycastTarget = false;
  return t;
}

// Single bicycles and the whole set share one picture. There is no default case, so a type without
// a case of its own ends in null and its card gets no sprite.
engine::Sprite* Picture(RewardType type) {
  switch (type) {
    case RewardType::COINS:
      return ui::sprites::Coin();
    case RewardType::PLAYER:
    case RewardType::UNLOCK_ALL_BIKES:
      return rs::Bicycle();
    case RewardType::REMOVE_ADS:
      return rs::NoAds();
    case RewardType::UNLOCK_EVERYTHING:
      return rs::Trophy();
  }
  return nullptr;
}

// The store's counterpart, picked by overload from the offer's btnType; a type not listed gives
// null here too.
engine::Sprite* Picture(UnlockingType type) {
  switch (type) {
    case UnlockingType::UnlockAllLevels:
      return ui::sprites::Star();
    case UnlockingType::UnlockAllPlayers:
      return rs::Bicycle();
    case UnlockingType::UnlockAllGame:
      return rs::Trophy();
  }
  return nullptr;
}

// A watch-video button: the play mark beside its caption, pulsing while usable.
engine::Button* WatchButton(const std::string& name, GameObject* parent, Vector2 pos, MenuRef menu,
                            std::function<void()> action) {
  engine::Button* b =
      MenuButton(name, parent, "    WATCH", pos, {300, 96}, th::kPlay, menu, std::move(action));
  // The icon goes into the button's first child, its face, so it moves and scales with the button.
  // The spaces in front of the caption leave room for it: 64 wide at x -90, it covers -122 to -58.
  ui::MakeIcon(name + "Icon", b->transform()->GetChild(0)->gameObject(), rs::Video(), {-90, 0},
               {64, 64});
  auto* pulse = b->gameObject()->AddComponent<MRS_Manager>();
  pulse->canScale = true;
  // At 1.06 the 300 wide button grows to 318; z stays at 1 because the button is flat.
  pulse->scale.value = engine::Vector3(1.06f, 1.06f, 1);
  pulse->scale.duration = 0.6f;
  return b;
}

// Makes the upper half only. On a card 520 high the title and picture end at y 30, and the caller
// fills the space below with caption, counters and button.
GameObject* OfferCard(const std::string& name, GameObject* parent, float x, engine::Sprite* picture,
                      const std::string& title) {
  GameObject* card = ui::MakeRoundPanel(name, parent, {x, -20}, {370, 520}, th::kPanel);
  card->GetComponent<engine::Image>()->raycastTarget = false;
  ui::Bold(Label(name + "Title", card, title, th::kBodySize, {0, 210}, {340, 60}, th::kGold));
  ui::MakeIcon(name + "Picture", card, picture, {0, 100}, {140, 140});
  return card;
}

GameObject* BuildStore(GameObject* canvas, MenuRef menu) {
  ui::Modal m = ui::MakeModal("StorePanel", canvas, {1640, 840}, "STORE");
  // The component sits on the modal's root because the coin offer further down is given that same
  // root as the object to message.
  auto* store = m.root->AddComponent<Tovra_StoreManager>();
  GameObject* pill = ui::MakeRoundPanel("StoreCoinPill", m.card, {600, 350}, {300, 90}, th::kPanel);
  pill->GetComponent<engine::Image>()->raycastTarget = false;
  ui::MakeIcon("StoreCoinIcon", pill, ui::sprites::Coin(), {-100, 0}, {70, 70});
  store->Coins =
      ui::Bold(Label("StoreCoins", pill, "0", th::kBodySize, {30, 0}, {200, 80}, th::kGold));
  Label("StoreHint", m.card, "Watch videos to unlock for good. Every video counts.", th::kSmallSize,
        {0, 270}, {1400, 50}, th::kText);

  Ref<Tovra_StoreManager> self = store;
  const std::vector<StoreOffer>& offers = RewardOffers::Store();
  // Three offers at most, since the fourth place at x 585 belongs to the coins card. The x runs
  // -585, -195, 195, which leaves 20 between cards 370 wide.
  for (size_t i = 0; i < offers.size() && i < 3; ++i) {
    const StoreOffer& o = offers[i];
    const std::string name = "StoreOffer" + std::to_string(i);
    GameObject* card =
        OfferCard(name, m.card, -585 + 390 * static_cast<float>(i), Picture(o.btnType), o.title);
    unlockingButtons offer;
    offer.btnType = o.btnType;
    offer.totalVideoCount = o.totalVideoCount;
    offer.descriptionText =
        Label(name + "Caption", card, o.caption, th::kSmallSize, {0, -10}, {340, 80}, th::kText);
    // A long caption shrinks to fit its box, but not below size 18.
    offer.descriptionText->resizeTextForBestFit = true;
    offer.descriptionText->resizeTextMinSize = 18;
    offer.descriptionText->resizeTextMaxSize = th::kSmallSize;
    Text* watched = ui::Bold(
        Label(name + "Watched", card, "0", th::kHeadingSize, {-60, -90}, {120, 70}, th::kText));
    // The count is two texts that meet at the card's centre: this one is right-aligned in the box
    // from -120 to 0, the total left-aligned from 0 to 120. They read as one "2/5" however many
    // digits either side has.
    watched->alignment = engine::TextAnchor::MiddleRight;
    Text* total =
        Label(name + "Total", card, "/0", th::kHeadingSize, {60, -90}, {120, 70}, th::kOff);
    total->alignment = engine::TextAnchor::MiddleLeft;
    offer.watchedVideoCountText = watched;
    offer.totalVideoCountText = total;
    int index = static_cast<int>(i);
    // The callback carries the index, not the offer. Each pass of the loop pushes exactly one
    // offer, so index i is also the offer's place in allUnlockingButtons, as long as that list
    // started empty.
    offer.btn = WatchButton(name + "Btn", card, {0, -180}, menu, [self, index] {
      if (self) self->onButonClick(index);
    });
    // Pushed last because the list takes a copy: a field set on offer after this would not reach
    // the store.
    store->allUnlockingButtons.push_back(offer);
  }

  // Coins for a video, on the fourth card.
  GameObject* coinsCard = OfferCard("CoinsOffer", m.card, 585, ui::sprites::Coin(), "FREE COINS");
  // The caption here and the amount in the dialog below are both read from the component's
  // coinsToGive while building. Changing that value later would leave the two texts as they are.
  auto* coinOffer = coinsCard->AddComponent<CoinsRewardOfferwall>();
  Label("CoinsOfferCaption", coinsCard,
        "Watch a video for " + std::to_string(coinOffer->coinsToGive) + " coins", th::kSmallSize,
        {0, -40}, {340, 80}, th::kText);
  Ref<CoinsRewardOfferwall> coinRef = coinOffer;
  coinOffer->watchAdButton = WatchButton("CoinsOfferBtn", coinsCard, {0, -180}, menu, [coinRef] {
    if (coinRef) coinRef->ShowRewardedVideo();
  });
  // The message fades in and out on its own; its strip holds only the text.
  GameObject* message =
      GameObject::Create<engine::RectTransform>("StoreMessage", m.card->transform());
  ui::Rect(message)->anchoredPosition = {-120, -345};
  // 1000 wide around x -120, the strip ends at 380 and stays clear of the close button, which
  // begins at 510.
  ui::Rect(message)->sizeDelta = {1000, 70};
  // Only the text starts switched off. The strip around it stays as created, and it is the strip
  // that infoText receives.
  ui::Bold(Label("StoreMessageText", message, "", th::kBodySize, {}, {980, 60},
                 engine::Color(0, 1, 0, 1)))
      ->gameObject()
      ->SetActive(false);
  coinOffer->infoText = message;

  ui::Modal dialog = ui::MakeModal("CoinsRewardDialog", canvas, {900, 460}, "COINS ADDED!");
  ui::MakeIcon("CoinsRewardIcon", dialog.card, ui::sprites::Coin(), {-110, 20}, {120, 120});
  ui::Bold(Label("CoinsRewardAmount", dialog.card, "+" + std::to_string(coinOffer->coinsToGive),
                 th::kHeadingSize, {70, 20}, {260, 90}, th::kGold));
  MenuButton("CoinsRewardOkBtn", dialog.card, "OK", {0, -150}, {300, 100}, th::kButton, menu,
             [coinRef] {
               if (coinRef) coinRef->onRewardedPanelOk();
             });
  coinOffer->RewardDialog = dialog.root;
  coinOffer->objectToSendMessage = m.root;
  // The method is named by text, so renaming it on the receiving side means changing this string
  // too.
  coinOffer->messageMethodName = "UpdateCoins";

  // The menu's coin text is refreshed after closing because videos watched in the store may have
  // changed the balance. The two handles are tested separately, so an empty one does not hold up
  // the other step.
  MenuButton("StoreCloseBtn", m.card, "CLOSE", {640, -345}, {260, 90}, th::kButtonQuiet, menu,
             [self, menu] {
               if (self) self->CloseStore();
               if (menu) menu->updateCoinText();
             });

  return m.root;
}

// The caller keeps only the card object, so whatever fills the card in later has to find these
// children beneath it. Their names are the same on each card; treat them as part of the contract.
GameObject* DayCard(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
  GameObject* card = ui::MakePanel(name, parent, pos, size, engine::Color::white());
  auto* image = card->GetComponent<engine::Image>();
  image->sprite = rs::CardAhead();
  // Slicing keeps the corners of the picture undistorted, so one sprite serves both the 180 by 220
  // and the 300 by 456 card.
  image->type = engine::Image::Type::Sliced;
  image->raycastTarget = false;
  // Height alone tells the two card sizes apart and selects the larger fonts and icon.
  const bool large = size.y > 300;
  // The star sits 4 inside the top right corner: on a 180 by 220 card its centre is at 64, 84. It
  // starts hidden.
  engine::Image* shine = ui::MakeIcon("Shine", card, ui::sprites::Star(),
                                      {size.x / 2 - 26, size.y / 2 - 26}, {44, 44}, th::kGold);
  shine->gameObject()->SetActive(false);
  ui::Bold(Label("Text Day", card, "DAY", large ? th::kBodySize : th::kSmallSize,
                 {0, size.y / 2 - 32}, {size.x - 20, 44}, th::kText));
  const float icon = large ? 200 : 96;
  ui::MakeIcon("Image Reward", card, nullptr, {0, large ? 10.0f : 4.0f}, {icon, icon});
  Text* reward = Label("Text Reward", card, "", large ? th::kBodySize : 20, {0, -size.y / 2 + 34},
                       {size.x - 16, 56}, th::kText);
  reward->resizeTextForBestFit = true;
  reward->resizeTextMinSize = 14;
  reward->resizeTextMaxSize = large ? th::kBodySize : 22;
  return card;
}

// The component lives on a host that holds both dialogs, not on the panel itself, so switching the
// panel off leaves the component's own object active.
Tovra_DailyRewards* BuildDailyRewards(GameObject* canvas, MenuRef menu) {
  GameObject* host = GameObject::Create<engine::RectTransform>("DailyRewards", canvas->transform());
  ui::Rect(host)->Stretch();
  auto* daily = host->AddComponent<Tovra_DailyRewards>();
  // The menu's own buttons must stay reachable when it opens: the panel
  // waits to be opened, and the badge says a reward is due.
  daily->initOnEnable = false;
  // Small and large cards get the same sprites, as a sliced face fits either size.
  daily->claimedSpriteSmall = rs::CardClaimed();
  daily->claimedSprite = rs::CardClaimed();
  daily->unclaimedAvailableSpriteSmall = rs::CardNext();
  daily->unclaimedAvailableSprite = rs::CardNext();
  // A bicycle won here before the shop was ever opened goes into the list
  // the shop would have made.
  for (const BicycleShopEntry& b : BicycleShop::All())
    daily->shopBicycles.push_back({b.title, b.speed, b.control, b.grip, b.locked});

  ui::Modal m = ui::MakeModal("DailyRewardsPanel", host, {1760, 860}, "DAILY REWARDS");
  daily->dailyRewardsPanel = m.root;
  daily->timeDueText =
      ui::Bold(Label("TimeDueText", m.card, "", th::kBodySize, {0, 290}, {1400, 60}, th::kText));
  daily->timeLeftText =
      Label("TimeLeftText", m.card, "", th::kSmallSize, {-560, -335}, {540, 60}, th::kGold);
  const std::vector<DailyRewardCard>& cards = RewardOffers::DailyRewards();
  for (size_t i = 0; i < cards.size(); ++i) {
    const bool large = i == Tovra_DailyRewards::kLargeCard;
    // Small cards fill rows of seven: index 9 is column 2 of the second row, at x -358, y -118.
    // The two rows together are 456 high, the same as the large card to their right.
    Vector2 pos =
        large ? Vector2(690, 0)
              : Vector2(-750 + 196 * static_cast<float>(i % 7), i / 7 == 0 ? 118.0f : -118.0f);
    // Skipping begins only after the large card, so the kept entries have no gaps and an index in
    // daily->rewards matches the one in cards.
    if (!large && i > Tovra_DailyRewards::kLargeCard) continue;  // no room beyond the large card
    Tovra_RewardItem item;
    item.day = cards[i].day;
    item.rewardName = cards[i].rewardName;
    item.rewardType = cards[i].rewardType;
    item.rewardAmount = cards[i].rewardAmount;
    item.rewardImage = Picture(cards[i].rewardType);
    item.rewardUiObject = DayCard("RewardCard" + std::to_string(i), m.card, pos,
                                  large ? Vector2(300, 456) : Vector2(180, 220));
    daily->rewards.push_back(item);
  }
  Ref<Tovra_DailyRewards> self = daily;
  daily->claimBtn =
      MenuButton("ClaimBtn", m.card, "CLAIM", {0, -335}, {420, 110}, th::kPlay, menu, [self] {
        if (self) self->ClaimReward();
      });
  daily->closeButton = MenuButton("DailyCloseBtn", m.card, "CLOSE", {620, -335}, {260, 96},
                                  th::kButtonQuiet, menu, [self] {
                                    if (self) self->CloseDailyRewardsPanel();
                                  });

  // A second modal under the host rather than part of the daily panel, so it does not depend on
  // that panel being open. Its picture stays empty until a reward is shown.
  ui::Modal collect = ui::MakeModal("RewardCollectPanel", host, {900, 560}, "REWARD!");
  ui::MakeIcon("Image Reward", collect.card, nullptr, {0, 50}, {170, 170});
  Label("Text Info", collect.card, "Enjoy your reward!", th::kBodySize, {0, -90}, {840, 60},
        th::kText);
  // The reward may have been coins, so the menu's balance is refreshed once the panel is closed.
  MenuButton("CollectOkBtn", collect.card, "GREAT!", {0, -200}, {320, 100}, th::kButton, menu,
             [self, menu] {
               if (self) self->CloseRewardCollectPanel();
               if (menu) menu->updateCoinText();
             });
  daily->rewardCollectPanel = collect.root;

  return daily;
}

}  // namespace

// The two results differ in kind: the store comes back as its root object, the daily rewards as
// their component.
RewardScreens BuildStoreAndDailyRewards(GameObject* canvas, MenuRef menu) {
  RewardScreens out;
  out.store = BuildStore(canvas, menu);
  out.daily = BuildDailyRewards(canvas, menu);
  return out;
}

}  // namespace content::rewards

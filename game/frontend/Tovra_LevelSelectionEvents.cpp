// The special events of the level grid: their panel, their locks and prices,
// buying one with coins, and starting one.
#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "game/boot/Helper.h"
#include "game/frontend/SelectionScreen.h"
#include "game/frontend/Tovra_LevelSelection.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tovra_SaveLoad.h"

namespace {

using selection_screen::Log;
using selection_screen::Play;
using selection_screen::Show;

bool ForCoins(const SpecialLevelProperties& p) {
  return p.unlockType == SpecialLevelProperties::UnlockType::withCoins && p.unlockCoins > 0;
}

engine::GameObject* Part(engine::Button* b, const std::string& suffix) {
  if (!b) return nullptr;
  return Helper::FindChildByName(b->gameObject(), b->gameObject()->name + suffix);
}

}  // namespace

void Tovra_LevelSelection::LoadSpecialLevels() {
  // Matched by place in the grid; an event the record has not seen yet
  // comes in as the scene sets it (the first one open, the rest for sale).
  auto& saved = SaveData::Instance().specialLevelsData;
  bool grown = false;
  for (size_t i = saved.size(); i < specialLevelProps.size(); ++i) {
    SpecialLevelSaveableAttributes e;
    e.levelNo = static_cast<int>(i);
    // Everything unlocked before the events were first shown opens them too.
    e.isLocked = ForCoins(specialLevelProps[i]) && !GameManager::Instance().isForcedUnlockedLevels;
    saved.push_back(e);
    grown = true;
  }
  for (size_t i = 0; i < specialLevelProps.size(); ++i) {
    // An event the scene gives away is open whatever the record says.
    specialLevelProps[i].isLocked = ForCoins(specialLevelProps[i]) && saved[i].isLocked;
  }
  if (grown) Tovra_SaveLoad::SaveProgress();
}

void Tovra_LevelSelection::SetupSpecialButtons() {
  engine::Ref<Tovra_LevelSelection> self = this;
  for (size_t i = 0; i < specialLevelProps.size(); ++i) {
    engine::Button* b = specialLevelProps[i].gamelLevel.get();
    if (!b) continue;
    const int index = static_cast<int>(i);
    b->onClick.AddListener([self, index] {
      if (self) self->OnSpecialTapped(index);
    });
  }
}

void Tovra_LevelSelection::CheckSpecialLevels() {
  const auto& saved = SaveData::Instance().specialLevelsData;
  for (size_t i = 0; i < specialLevelProps.size(); ++i) {
    const SpecialLevelProperties& p = specialLevelProps[i];
    engine::Button* b = p.gamelLevel.get();
    if (!b) continue;
    if (engine::GameObject* lock = Helper::FindChildByName(b->gameObject(), "Lock"))
      lock->SetActive(p.isLocked);
    if (engine::GameObject* price = Part(b, "Price"))
      if (auto* t = price->GetComponent<engine::Text>()) t->text = std::to_string(p.unlockCoins);
    if (engine::GameObject* tick = Part(b, "Tick"))
      tick->SetActive(i < saved.size() && saved[i].isCompleted);
    SetHighlight(b, static_cast<int>(i) == selectedSpecial_);
  }
  // Play starts an open event only.
  if (specialLevelsShown() && levelSelectionUI.playBtn) {
    bool open = selectedSpecial_ >= 0 &&
                selectedSpecial_ < static_cast<int>(specialLevelProps.size()) &&
                !specialLevelProps[static_cast<size_t>(selectedSpecial_)].isLocked;
    levelSelectionUI.playBtn->SetInteractable(
        open && engine::SceneManager::IsRegistered(std::string(EnumName(NextScene))));
  }
}

bool Tovra_LevelSelection::specialLevelsShown() const {
  return levelSelectionUI.specialLevelPanel && levelSelectionUI.specialLevelPanel->activeSelf();
}

void Tovra_LevelSelection::OnSpecialTapped(int index) {
  if (leaving_ || index < 0 || index >= static_cast<int>(specialLevelProps.size())) return;
  if (specialLevelProps[static_cast<size_t>(index)].isLocked) {
    UnlockBtn(index);
    return;
  }
  ::Play(soundProps.selectionBtnSFX);
  SelectSpecial(index);
  std::string name = "special_selected_lvl" + std::to_string(index) + "1";
  Log(name, "special_lvl_select");
}

void Tovra_LevelSelection::SelectSpecial(int index) {
  if (index < 0 || index >= static_cast<int>(specialLevelProps.size()) ||
      specialLevelProps[static_cast<size_t>(index)].isLocked)
    return;
  selectedSpecial_ = index;
  CheckSpecialLevels();
}

void Tovra_LevelSelection::MoveSpecialSelection(int step) {
  // To the next open event that way; the locked ones are passed over.
  int n = static_cast<int>(specialLevelProps.size());
  for (int i = selectedSpecial_ + step; i >= 0 && i < n; i += step)
    if (!specialLevelProps[static_cast<size_t>(i)].isLocked) {
      OnSpecialTapped(i);
      return;
    }
}

void Tovra_LevelSelection::PlaySpecialLevel() {
  std::string scene(EnumName(NextScene));
  if (selectedSpecial_ < 0 || selectedSpecial_ >= static_cast<int>(specialLevelProps.size()) ||
      specialLevelProps[static_cast<size_t>(selectedSpecial_)].isLocked ||
      std::count(unavailableLevels.events.begin(), unavailableLevels.events.end(),
                 selectedSpecial_) > 0 ||
      !engine::SceneManager::IsRegistered(scene))
    return;
  ::Play(soundProps.nextBtnSFX);
  Log("level_selection_completed", "completed");
  GameManager& gm = GameManager::Instance();
  // An event is ridden by the career's rules, with its own level.
  gm.specialLevelGridMode = gm.currentGameMode;
  gm.currentGameMode = GameMode::CAREER;
  gm.isSpecialLevel = true;
  gm.selectedLevel = selectedSpecial_;
  LoadScene(scene);
}

void Tovra_LevelSelection::SpecialEvents() {
  ::Play(soundProps.defaultBtnSFX);
  ShowSpecialLevels();
}

void Tovra_LevelSelection::ShowSpecialLevels() {
  const LevelSelectionUI& ui = levelSelectionUI;
  if (ui.totalCoins) {
    if (engine::Transform* parent = ui.totalCoins->transform()->parent())
      parent->gameObject()->SetActive(true);
    ui.totalCoins->text = std::to_string(SaveData::Instance().Coins);
  }
  Show(ui.normalLevelPanel, false);
  Show(ui.specialLevelPanel, true);
  Show(ui.eventsBtn, false);
  Show(ui.levelsBtn, true);
  // The first open event is ready to play, as the grid's last open level is.
  for (size_t i = 0; selectedSpecial_ < 0 && i < specialLevelProps.size(); ++i)
    if (!specialLevelProps[i].isLocked) selectedSpecial_ = static_cast<int>(i);
  CheckSpecialLevels();
}

void Tovra_LevelSelection::NormalLevels() {
  ::Play(soundProps.defaultBtnSFX);
  const LevelSelectionUI& ui = levelSelectionUI;
  Show(ui.normalLevelPanel, true);
  Show(ui.specialLevelPanel, false);
  Show(ui.eventsBtn, true);
  Show(ui.levelsBtn, false);
  CheckLevelStatus();
}

void Tovra_LevelSelection::Gt_StuntLevels() {
  ::Play(soundProps.defaultBtnSFX);
  const LevelSelectionUI& ui = levelSelectionUI;
  Show(ui.gtLevelsPanel, true);
  Show(ui.normalLevelPanel, false);
  Show(ui.specialLevelPanel, false);
  Show(ui.eventsBtn, true);
  Show(ui.levelsBtn, false);
}

void Tovra_LevelSelection::ShowUnlockOffer(bool offer) {
  Show(levelSelectionUI.unlockOffer, offer);
  Show(levelSelectionUI.unlockClose, !offer);
}

void Tovra_LevelSelection::UnlockBtn(int levelIndex) {
  if (levelIndex < 0 || levelIndex >= static_cast<int>(specialLevelProps.size())) return;
  ::Play(soundProps.defaultBtnSFX);
  if (levelSelectionUI.notEnoughCoins) levelSelectionUI.notEnoughCoins->SetEnabled(false);
  lockedLevelIndex = levelIndex;
  ShowUnlockOffer(true);
  Show(levelSelectionUI.unlockPanel, true);
  const SpecialLevelProperties& level = specialLevelProps[static_cast<size_t>(levelIndex)];
  if (engine::Text* title = levelSelectionUI.unlockTitle.get()) {
    // The event by its name, where its button shows one.
    engine::GameObject* name = Part(level.gamelLevel.get(), "Name");
    auto* text = name ? name->GetComponent<engine::Text>() : nullptr;
    title->text =
        "UNLOCK " +
        (text && !text->text.empty() ? text->text : "EVENT " + std::to_string(levelIndex + 1));
  }
  // The price goes on the panel's coin option: its first child's text.
  engine::GameObject* panel = levelSelectionUI.unlockPanel.get();
  if (panel && panel->transform()->childCount() > 0) {
    engine::Transform* first = panel->transform()->GetChild(0);
    if (first->childCount() > 1) {
      engine::Transform* option = first->GetChild(1);
      if (option->childCount() > 0)
        if (auto* t = option->GetChild(0)->gameObject()->GetComponent<engine::Text>())
          t->text = std::to_string(level.unlockCoins);
    }
  }
}

void Tovra_LevelSelection::PurchaseWithCoins() {
  engine::Text* message = levelSelectionUI.notEnoughCoins.get();
  if (message) message->SetEnabled(false);
  ::Play(soundProps.buyingBtnSFX);
  if (lockedLevelIndex < 0 || lockedLevelIndex >= static_cast<int>(specialLevelProps.size()))
    return;
  const size_t index = static_cast<size_t>(lockedLevelIndex);
  SpecialLevelProperties& level = specialLevelProps[index];
  // Bought already (a second press before the panel closed) costs nothing.
  if (!level.isLocked) {
    Show(levelSelectionUI.unlockPanel, false);
    return;
  }
  SaveData& save = SaveData::Instance();
  if (save.Coins < level.unlockCoins) {
    if (message) {
      message->text = kNotEnoughCoins;
      message->color = engine::Color(0.85f, 0.2f, 0.2f, 1);
      message->gameObject()->SetActive(true);
      message->SetEnabled(true);
    }
    return;
  }
  Show(levelSelectionUI.unlockPanel, false);
  // The coins and the unlock reach the disk in one save: a kill at any
  // moment loses neither, and never takes the price without the event.
  if (save.specialLevelsData.size() <= index) LoadSpecialLevels();
  save.Coins -= level.unlockCoins;
  level.isLocked = false;
  if (index < save.specialLevelsData.size()) save.specialLevelsData[index].isLocked = false;
  Tovra_SaveLoad::SaveProgress();
  if (levelSelectionUI.totalCoins) levelSelectionUI.totalCoins->text = std::to_string(save.Coins);
  CheckLevelStatus();
  SelectSpecial(lockedLevelIndex);
}

void Tovra_LevelSelection::CancleBtn() {
  ::Play(soundProps.defaultBtnSFX);
  Show(levelSelectionUI.unlockPanel, false);
}

/*
 * Prepares a clean extreme-mode ride and acts in it as a player does: loads a level, presses
 * buttons and steers with the arrow keys. SetUp resets the shared game, save, ads, random and
 * input state. Load then fills gc and rider from the new scene, and SteerWithKeys reads both, so
 * Load has to come first and again after a scene change.
 */
#include "tests/content/ExtremeRideFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindElement.h"
#include "game/extreme/ExtremeAutopilot.h"
#include "game/extreme/GameController.h"
#include "game/extreme/Player_mine.h"
#include "game/services/ads/Tovra_AdsManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

using namespace engine;

void ExtremeRide::SetUp() {
  EngineTest::SetUp();
  ASSERT_TRUE(Application::Init({data_->str(), true}));
  ASSERT_TRUE(KeyValueStore::Open(data_->str()));
  GameManager::ResetForTests();
  SaveData::Instance() = SaveData();
  Tovra_AdsManager::ResetForTests();
  // A fixed seed makes the random choices repeat from run to run.
  Random::InitState(3);
  Input::SetProvider(&input);
}

void ExtremeRide::TearDown() {
  EngineTest::TearDown();
  // The scripted input is a member of this fixture and dies with it, so the engine must not keep
  // the pointer.
  Input::SetProvider(nullptr);
  GameManager::ResetForTests();
}

void ExtremeRide::Load(int level) {
  // Mode and level are set before the scene loads, because its controller takes its level from
  // them.
  GameManager::Instance().currentGameMode = GameMode::ExtremeRacing;
  GameManager::Instance().selectedLevel = level;
  ASSERT_TRUE(SceneManager::LoadScene("ExtremeMode"));
  Frames(1);
  gc = GameController::Instance;
  ASSERT_NE(gc, nullptr);
  rider = gc->CommonPlayerMineScript.get();
  ASSERT_NE(rider, nullptr);
  ASSERT_TRUE(RunUntil([this] { return gc->readyForControls(); }, 5));
}

void ExtremeRide::Press(const std::string& name) {
  GameObject* g = ui::FindElement(name);
  ASSERT_NE(g, nullptr) << name;
  g->GetComponent<Button>()->Press();
}

// A missing element and an inactive one both count as not visible.
bool ExtremeRide::Visible(const std::string& name) {
  GameObject* g = ui::FindElement(name);
  return g && g->activeInHierarchy();
}

void ExtremeRide::SteerWithKeys() {
  const ExtremeLevelsData& level = gc->levels[static_cast<size_t>(gc->currentLevel)];
  auto* pilot = rider->GetComponent<ExtremeAutopilot>();
  ASSERT_TRUE(pilot && level.pathManager);
  // The autopilot only gives the direction; the ride itself is steered by the keys. Each call
  // settles both keys, so going from 1 to -1 releases right and presses left, and 0 releases both.
  int way = pilot->SteerTowards(*rider, *level.pathManager);
  if (way > 0)
    input.PressKey(KeyCode::RightArrow);
  else
    input.ReleaseKey(KeyCode::RightArrow);
  if (way < 0)
    input.PressKey(KeyCode::LeftArrow);
  else
    input.ReleaseKey(KeyCode::LeftArrow);
}

/*
 * Takes a game session through its life: each test fills launch options, opens a session that
 * reports errors to a shared string stream, and checks the engine, the key-value store or the data
 * directory around it. A session is a local variable, so a test ends it either by calling Stop()
 * or by leaving the scope. The platform is reset after each test.
 */
#include <filesystem>
#include <sstream>
#include <string>

#include "app/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineTest.h"

using session::GameSession;

namespace {

class GameSessionTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Platform::ResetForTests(); }

  std::ostringstream err_;
  spokes::test::TempDir dir_;
};

TEST_F(GameSessionTest, WhatOneRunStoresTheNextFinds) {
  engine::LaunchOptions options;
  options.dataDir = dir_.str();
  {
    GameSession game(err_);
    ASSERT_TRUE(game.Open(options, true)) << err_.str();
    EXPECT_TRUE(game.running());
    EXPECT_TRUE(engine::Engine::HasCurrent());
    engine::KeyValueStore::SetInt("laps", 3);
  }  // leaving without Stop() still quits and saves
  EXPECT_FALSE(engine::Engine::HasCurrent());
  EXPECT_FALSE(engine::KeyValueStore::IsOpen());

  // This session shares only the directory and the error stream with the first, so the 3 must come
  // from what was saved there.
  GameSession game(err_);
  ASSERT_TRUE(game.Open(options, true)) << err_.str();
  EXPECT_EQ(engine::KeyValueStore::GetInt("laps"), 3);
  game.Stop();
  game.Stop();  // a second stop is nothing
  EXPECT_FALSE(game.running());
}

TEST_F(GameSessionTest, TemporaryDataLastsAsLongAsTheRun) {
  engine::LaunchOptions options;
  options.tempData = true;
  GameSession game(err_);
  ASSERT_TRUE(game.Open(options, true)) << err_.str();
  // Read while the session runs, because the path is needed after Stop() to show that the
  // directory is gone.
  std::filesystem::path data = engine::Application::persistentDataPath();
  EXPECT_TRUE(std::filesystem::is_directory(data));
  game.Stop();
  EXPECT_FALSE(std::filesystem::exists(data));
}

TEST_F(GameSessionTest, AFirstSceneNotInTheBuildIsRefusedByName) {
  engine::LaunchOptions options;
  options.tempData = true;
  GameSession game(err_);
  ASSERT_TRUE(game.Open(options, true)) << err_.str();
  EXPECT_TRUE(game.HasFirstScene(""));  // the game's own first scene is registered
  EXPECT_FALSE(game.LoadFirstScene("NoSuchScene"));
  EXPECT_NE(err_.str().find("'NoSuchScene' is not in this build"), std::string::npos) << err_.str();
}

}  // namespace

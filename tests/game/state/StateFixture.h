#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/SaveDataJson.h"
#include "game/state/Tovra_SaveLoad.h"
#include "tests/support/EngineTest.h"

// Failures show the record as its document, not as bytes.
inline void PrintTo(const SaveData& record, std::ostream* os) {
  *os << SaveDataJson::ToText(record);
}

namespace state_test {

// A fresh game in a temporary data folder with the store open, as after the
// platform's start-up.
class StateTest : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Platform::ResetForTests();
    engine::ApplicationOptions options;
    options.dataDir = data_->str();
    options.headless = true;
    ASSERT_TRUE(engine::Application::Init(options));
    FreshProcess();
  }
  void TearDown() override {
    engine::Platform::ResetForTests();
    FreshProcess(false);
    EngineTest::TearDown();
  }

  // What a new run of the game starts from: default singletons and the store
  // read back from disk.
  void FreshProcess(bool open = true) {
    engine::KeyValueStore::Close();
    GameManager::ResetForTests();
    SaveData::Instance() = SaveData();
    if (open) {
      ASSERT_TRUE(engine::KeyValueStore::Open(data_->str()));
    }
  }

  std::string LegacyPath() const { return (data_->path() / "SavedGame.json").string(); }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

  // Files beside the legacy one holding text that did not read cleanly.
  std::vector<std::string> SetAsideFiles() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(data_->path()))
      if (e.path().filename().string().rfind("SavedGame.json.unreadable-", 0) == 0)
        out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  // Store keys holding text that did not read cleanly.
  static std::vector<std::string> SetAsideKeys() {
    std::vector<std::string> out;
    for (const std::string& k : engine::KeyValueStore::Keys())
      if (k.rfind(Tovra_SaveLoad::kSetAsidePrefix, 0) == 0) out.push_back(k);
    return out;
  }
};

}  // namespace state_test

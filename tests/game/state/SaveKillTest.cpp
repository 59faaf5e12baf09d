#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "game/state/SaveData.h"
#include "game/state/SaveDataJson.h"
#include "game/state/Tovra_SaveLoad.h"
#include "tests/game/state/StateFixture.h"

namespace state_test {
namespace {

// The record a player has after `step` changes: every part of it moves, so a
// save that landed half way could not pass for a whole one.
SaveData RecordAt(int step) {
  SaveData s;
  s.Coins = step;
  s.ProfileName = "rider " + std::to_string(step);
  s.CareerLevelsUnlocked = 1 + step % 70;
  s.playTime.assign(static_cast<std::size_t>(step % 90), step);
  for (int i = 0; i < step % 7; ++i)
    s.Players.push_back({"bike " + std::to_string(i), step, i, step % 5, i % 2 == 0});
  s.storeData = std::vector<storeSavebleAttributes>(static_cast<std::size_t>(step % 4), {step});
  return s;
}

std::string Content(SaveData record) {
  record.hashOfSaveData.clear();
  return SaveDataJson::ToText(record);
}

// The saving side: picks up from what the last run left and saves the next
// record again and again, telling the parent each step that has committed.
[[noreturn]] void SaveUntilKilled(const std::string& folder, int reportFd) {
  if (!engine::KeyValueStore::Open(folder)) _exit(2);
  Tovra_SaveLoad::LoadProgress();
  for (int step = SaveData::Instance().Coins + 1; step < 1'000'000; ++step) {
    SaveData::Instance() = RecordAt(step);
    Tovra_SaveLoad::SaveProgress();
    if (write(reportFd, &step, sizeof step) != sizeof step) _exit(3);
  }
  _exit(0);
}

using SaveDurability = StateTest;

TEST_F(SaveDurability, KilledAtAnyMomentTheRecordIsOneThatWasSaved) {
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> lifeMicros(500, 25000);
  int committed = 0;
  int rounds = 0;
  for (; rounds < 40; ++rounds) {
    engine::KeyValueStore::Close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveUntilKilled(data_->str(), fds[1]);
    }
    close(fds[1]);
    // Wait for one committed save first: on a loaded machine the child may
    // not get that far within the random life below, and a round without a
    // save shows nothing.
    int step = 0;
    if (read(fds[0], &step, sizeof step) == sizeof step) committed = std::max(committed, step);
    usleep(static_cast<useconds_t>(lifeMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended on its own: " << status;
    while (read(fds[0], &step, sizeof step) == sizeof step)
      committed = std::max(committed, step);
    close(fds[0]);

    FreshProcess();
    Tovra_SaveLoad::LoadProgress();
    const SaveData& loaded = SaveData::Instance();
    // Every reported save survives; the one in flight may or may not have.
    ASSERT_GE(loaded.Coins, committed) << "round " << rounds;
    ASSERT_LE(loaded.Coins, committed + 1) << "round " << rounds;
    ASSERT_EQ(Content(loaded), Content(loaded.Coins == 0 ? SaveData() : RecordAt(loaded.Coins)))
        << "round " << rounds;
    ASSERT_TRUE(SetAsideKeys().empty()) << "round " << rounds;
    committed = loaded.Coins;
  }
  EXPECT_GT(committed, rounds) << "too few saves to say much";
}

}  // namespace
}  // namespace state_test

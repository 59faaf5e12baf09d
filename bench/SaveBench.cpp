// What one save of the player's record costs next to the least any durable
// write can cost: the same bytes written and fsynced to a plain file in the
// same folder. A save serialises the record twice, hashes one of the texts
// and commits the store; the goal is to stay within 1.5 times the bare write.
// Reading is measured the same way, a hostile record next to a normal one.
// Runs in a fresh folder under $SPOKES_BENCH_DIR (default: the system
// temporary folder); point it at a real disk, as a RAM-backed folder makes
// fsync free and the ratio meaningless.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "bench/BenchFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "game/state/SaveData.h"
#include "game/state/SaveDataJson.h"
#include "game/state/Tovra_SaveLoad.h"

namespace {

namespace fs = std::filesystem;

using bench::BenchFolder;

// A player well into the game: every list built, most levels timed.
void FillRecord(SaveData& s) {
  s = SaveData();
  s.ProfileName = "Weekend Rider";
  s.ProfileCreated = true;
  s.CareerLevelsUnlocked = 41;
  s.Coins = 12345;
  for (int i = 0; i < 12; ++i)
    s.Players.push_back({"Bicycle " + std::to_string(i), 60 + i, 40 + i, 50 + i, i > 5});
  s.playTime.assign(90, 0);
  for (int i = 0; i < 40; ++i)
    s.playTime[static_cast<std::size_t>(i)] = 45 + i;
  s.gameModes.emplace();
  for (const char* m :
       {"CAREER", "TIME_TRIAL", "GT_Stunt", "FREE", "Racing", "ExtremeRacing", "Offroad"})
    s.gameModes->push_back({m, false, 0});
  s.environments = std::vector<EnvironmentSaveableAttributes>{
      {"MOUNTAINS", false}, {"SUNNY", false}, {"DESSERT", true}, {"CITY", true}};
  s.dailyRewardsData.rewards.emplace();
  for (int d = 1; d <= 7; ++d)
    s.dailyRewardsData.rewards->push_back({"Day " + std::to_string(d), d < 4});
  s.dailyRewardsData.lastRewardClaimTime = "2026-12-22 18:04:11";
  s.RacingLevelsData.emplace();
  for (int t = 0; t < 10; ++t)
    s.RacingLevelsData->push_back({t, t > 3, t < 4 ? 60.5f + static_cast<float>(t) : 0.0f});
  s.storeData = std::vector<storeSavebleAttributes>{{1}, {0}, {2}, {0}};
}

void SaveProgress(benchmark::State& state) {
  BenchFolder folder;
  if (folder.path.empty() || !engine::KeyValueStore::Open(folder.path)) {
    state.SkipWithError("cannot open a store");
    return;
  }
  SaveData& record = SaveData::Instance();
  FillRecord(record);
  Tovra_SaveLoad::SaveProgress();
  for (auto _ : state) {
    ++record.Coins;  // a reward: the change every save follows
    Tovra_SaveLoad::SaveProgress();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Tovra_SaveLoad::StoredText().size()));
}
BENCHMARK(SaveProgress)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BareWriteAndFsync(benchmark::State& state) {
  BenchFolder folder;
  if (folder.path.empty() || !engine::KeyValueStore::Open(folder.path)) {
    state.SkipWithError("cannot open a folder");
    return;
  }
  FillRecord(SaveData::Instance());
  Tovra_SaveLoad::SaveProgress();
  std::string text = Tovra_SaveLoad::StoredText();
  std::string path = (fs::path(folder.path) / "bare.json").string();
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    state.SkipWithError("cannot create a file");
    return;
  }
  std::size_t n = 0;
  for (auto _ : state) {
    text[text.size() / 2] = static_cast<char>('0' + n++ % 10);
    if (::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) ||
        ::fsync(fd) != 0) {
      state.SkipWithError("write failed");
      break;
    }
  }
  ::close(fd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BareWriteAndFsync)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Reading the record back at start, next to reading one padded with 100,000
// members no version knows (2.6 MB, the shape that once took most of a
// minute): the padded one must be refused in about the time a normal read
// takes, never in time that grows with its members.
std::string PaddedRecord() {
  std::string text = "{\"Coins\": 5";
  for (int i = 0; i < 100000; ++i)
    text += ", \"unknownMember" + std::to_string(1000000 + i) + "\": 1";
  return text + "}";
}

void ReadRecord(benchmark::State& state) {
  FillRecord(SaveData::Instance());
  const std::string text = SaveDataJson::ToText(SaveData::Instance());
  for (auto _ : state) {
    SaveData record;
    benchmark::DoNotOptimize(SaveDataJson::Apply(text, record));
  }
}
BENCHMARK(ReadRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ReadPaddedRecord(benchmark::State& state) {
  const std::string text = PaddedRecord();
  for (auto _ : state) {
    SaveData record;
    benchmark::DoNotOptimize(SaveDataJson::Apply(text, record));
  }
}
BENCHMARK(ReadPaddedRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Prints the ratios of the pairs after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration)
        perRun_[r.run_name.function_name] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratio("SaveProgress", "BareWriteAndFsync", "SaveProgress / bare write+fsync", 1.5);
    Ratio("ReadPaddedRecord", "ReadRecord", "padded read / normal read", 2.0);
  }

 private:
  void Ratio(const char* top, const char* bottom, const char* label, double goal) {
    auto t = perRun_.find(top);
    auto b = perRun_.find(bottom);
    if (t != perRun_.end() && b != perRun_.end() && b->second > 0)
      std::printf("%s: %.2f (goal: at most %.2f)\n", label, t->second / b->second, goal);
  }

  std::map<std::string, double> perRun_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

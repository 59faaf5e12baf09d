// What one save of the player's record costs next to the least any durable
// write can cost: the same bytes written and fsynced to a plain file in the
// same folder (goal: within 1.5 times), and the same bytes upserted into a
// plain SQLite table in WAL mode with synchronous FULL, as the store keeps
// them (goal: within 1.1 times). Reading is measured the same way: hostile
// records next to a normal one, and next to a bare parse of their own text.
// Runs in a fresh folder under $SPOKES_BENCH_DIR (default: the system
// temporary folder); point it at a real disk, as a RAM-backed folder makes
// fsync free and the ratio meaningless.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <sqlite3.h>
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

// The same bytes under the same key, upserted by a bare SQLite connection
// set up as the store sets up its own: what the store's commit costs at
// least.
void PlainSqliteUpsert(benchmark::State& state) {
  BenchFolder folder;
  if (folder.path.empty() || !engine::KeyValueStore::Open(folder.path)) {
    state.SkipWithError("cannot open a folder");
    return;
  }
  FillRecord(SaveData::Instance());
  Tovra_SaveLoad::SaveProgress();
  std::string text = Tovra_SaveLoad::StoredText();
  engine::KeyValueStore::Close();
  std::string path = (fs::path(folder.path) / "plain.db").string();
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db,
                   "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE kv(key BLOB "
                   "PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                   nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES('Json', 1, ?1)",
                         -1, &upsert, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot set up SQLite");
    sqlite3_close(db);
    return;
  }
  std::size_t n = 0;
  for (auto _ : state) {
    text[text.size() / 2] = static_cast<char>('0' + n++ % 10);
    sqlite3_bind_blob64(upsert, 1, text.data(), text.size(), SQLITE_STATIC);
    if (sqlite3_step(upsert) != SQLITE_DONE) {
      state.SkipWithError("upsert failed");
      break;
    }
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(PlainSqliteUpsert)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A record of 1.3 million empty objects in one list (3.9 MB, inside the size
// bound), read at start, next to a bare parse of the same text: once, each
// closing object made the reader look through the whole list again.
std::string ManyObjectsRecord() {
  std::string text = "{\"Coins\": 5, \"futureList\": [{}";
  for (int i = 1; i < 1300000; ++i)
    text += ",{}";
  return text + "]}";
}

void ReadManyObjectsRecord(benchmark::State& state) {
  const std::string text = ManyObjectsRecord();
  for (auto _ : state) {
    SaveData record;
    benchmark::DoNotOptimize(SaveDataJson::Apply(text, record));
  }
}
BENCHMARK(ReadManyObjectsRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareParseManyObjects(benchmark::State& state) {
  const std::string text = ManyObjectsRecord();
  for (auto _ : state)
    benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BareParseManyObjects)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the record back at start, next to reading one padded with 100,000
// members no version knows (2.6 MB, the shape that once took most of a
// minute): the padded one must be read in about the time a normal read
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
    Ratio("SaveProgress", "PlainSqliteUpsert", "SaveProgress / plain SQLite WAL+FULL upsert", 1.1);
    Ratio("ReadManyObjectsRecord", "BareParseManyObjects",
          "1.3M-object record read / bare parse of its text", 1.5);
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

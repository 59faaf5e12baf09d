#include "app/session/LevelTool.h"

#include <string>
#include <vector>

#include "app/session/GameSession.h"
#include "content/ContentTypes.h"
#include "content/levels/LevelChecker.h"
#include "content/levels/LevelGenerator.h"
#include "content/levels/LevelLoader.h"
#include "content/levels/LevelTimes.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/TempFolder.h"

namespace session {

int RunLevelTool(const engine::LaunchOptions& options, std::ostream& out, std::ostream& err) {
  if (options.generateLevels) {
    // Into the source tree, to be committed; never into an installed copy.
    std::string dir = std::string(SPOKES_CONTENT_DIR) + "/data/levels";
    std::string error;
    std::vector<std::string> written;
    if (!content::LevelGenerator::WriteAll(dir, error, &written)) {
      err << "spokes: " << error << '\n';
      return kFailed;
    }
    for (const std::string& path : written)
      out << "wrote " << path << '\n';
    content::LevelLoader::Reset();
  }
  if (options.checkLevels && content::LevelChecker::CheckAll(out) > 0) return kFailed;
  if (options.timeLevels) {
    // The rides keep their record in a folder of their own, never the player's.
    engine::TempFolder folder("spokes-times");
    std::string error = folder.error();
    if (!folder.ok() || !engine::Application::Init({folder.path().string(), true}) ||
        !engine::KeyValueStore::Open(folder.path().string())) {
      err << "spokes: no data folder for the rides" << (error.empty() ? "" : ": " + error) << '\n';
      return kFailed;
    }
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    content::RegisterContentTypes();
    // Beside the level files the rides were read from, which the loader
    // reads the times from too: a data folder given by the environment
    // gets its own table, and the source tree stays as it is.
    std::string path = content::LevelLoader::PathOf(content::LevelTimes::kFile);
    bool ok = content::LevelTimes::Measure(path, out, error);
    engine::KeyValueStore::Close();
    if (!ok) {
      err << "spokes: " << error << '\n';
      return kFailed;
    }
    out << "wrote " << path << '\n';
  }
  return kOk;
}

}  // namespace session

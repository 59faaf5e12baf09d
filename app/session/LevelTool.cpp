#include "app/session/LevelTool.h"

#include <string>
#include <vector>

#include "app/session/GameSession.h"
#include "content/levels/LevelChecker.h"
#include "content/levels/LevelGenerator.h"
#include "content/levels/LevelLoader.h"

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
  return kOk;
}

}  // namespace session

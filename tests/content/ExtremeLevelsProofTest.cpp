// Every extreme level can be won: the autopilot rides each one from the
// control choice to the finish, through the gaps and over the jumps.
#include <string>

#include "content/extreme/ExtremeLevelCatalog.h"
#include "game/extreme/ExtremeAutopilot.h"
#include "game/extreme/GameController.h"
#include "game/extreme/Player_mine.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "tests/content/ExtremeRideFixture.h"

namespace {

TEST_F(ExtremeRide, AutopilotFinishesEveryLevel) {
  const auto& levels = content::ExtremeLevelCatalog::All();
  ASSERT_EQ(static_cast<int>(levels.size()), GameManager::extremeTotalLevelsCount);
  int kills = 0;
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    SCOPED_TRACE(levels[static_cast<size_t>(i)].name);
    Load(i);
    rider->GetComponent<ExtremeAutopilot>()->SetEnabled(true);
    // The course at its normal speed, with time to spare.
    float limit = levels[static_cast<size_t>(i)].length / levels[static_cast<size_t>(i)].speed + 10;
    ASSERT_TRUE(RunUntil([this] { return gc->finished() || gc->failed(); }, limit))
        << "level " << i + 1 << " still riding at z " << rider->transform()->position().z;
    EXPECT_TRUE(gc->finished()) << "level " << i + 1 << " failed at z "
                                << rider->transform()->position().z;
    kills += gc->killedEnemies;
  }
  // The riders are there to be knocked off, not only to fall at hurdles.
  EXPECT_GT(kills, 10);
}

}  // namespace

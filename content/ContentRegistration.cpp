// Everything the content adds to the engine's registries, in one place: a
// new scene or script command is one line here. The order of the scenes is
// their build index.
#include "content/ContentRegistration.h"

#include "content/prefabs/Services.h"
#include "content/scenes/BikeTestTrack.h"
#include "content/scenes/ConsentScene.h"
#include "content/scenes/Scenes.h"
#include "content/services/RemoteConfigDefaults.h"
#include "engine/core/Automation.h"
#include "engine/core/Scene.h"
#include "game/registration/GameRegistration.h"

namespace content {

void RegisterScenesSectionsAndWords() {
  // The game's layers first; the content's own values and scenes go over them.
  RegisterGameSectionsAndWords();
  UseRemoteConfigDefaults();
  UsePromotionList();

  engine::RegisterScene("ServicesCheck", &BuildServicesCheck);
  engine::RegisterScene(BikeTestTrack::kSceneName, &BikeTestTrack::Build);
  engine::RegisterScene("DemoScene", &BuildDemoScene);
  engine::RegisterScene(kConsentScene, &BuildMyConsentScreen);
  engine::RegisterScene("MyMainMenu", &BuildMyMainMenu);
  engine::RegisterScene("MySplashScreen", &BuildMySplashScreen);
  engine::RegisterScene("MyPlayerSelection", &BuildMyPlayerSelection);
  engine::RegisterScene("MyLevelSelection", &BuildMyLevelSelection);
  engine::RegisterScene("MyGamePlay", &BuildMyGamePlay);
  engine::RegisterScene("OffRoadLevels", &BuildOffRoadLevels);
  engine::RegisterScene("RacingGamplay", &BuildRacingGamplay);
  engine::RegisterScene("ExtremeMode", &BuildExtremeMode);
  engine::RegisterScene("TouchCycle", &BuildTouchCycle);

  engine::Automation::AddCommand("controls", &SelectControls);
}

}  // namespace content

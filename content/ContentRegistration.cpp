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
#include "game/bicycle/BicycleRegistration.h"
#include "game/boot/BootRegistration.h"
#include "game/extreme/ExtremeRegistration.h"
#include "game/frontend/FrontendRegistration.h"
#include "game/gameplay/GameplayRegistration.h"
#include "game/racing/RacingRegistration.h"
#include "game/services/ServicesRegistration.h"
#include "game/state/StateRegistration.h"

namespace content {

void RegisterScenesSectionsAndWords() {
  // The game's layers, each once, from the bottom up (the dump's sections
  // come in this order).
  RegisterStateSectionsAndWords();
  RegisterServicesSectionsAndWords();
  RegisterBicycleSectionsAndWords();
  RegisterBootSectionsAndWords();
  RegisterGameplaySectionsAndWords();
  RegisterRacingSectionsAndWords();
  RegisterFrontendSectionsAndWords();
  RegisterExtremeSectionsAndWords();
  // The one word a layer takes over from another.
  OverrideBicycleAutopilotWord();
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

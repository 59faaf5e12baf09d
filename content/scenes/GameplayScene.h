#pragma once

namespace content {

// The gameplay scenes: "MyGamePlay" rides the normal and GT-stunt levels,
// "OffRoadLevels" the off-road ones. Each builds only the level the session
// state chose, whatever screen sent the player here.
struct GameplaySceneOptions {
  const char* sceneName = "MyGamePlay";
  bool offroad = false;
};

void BuildGameplayScene(const GameplaySceneOptions& options);

}  // namespace content

#include "content/prefabs/Services.h"

#include "content/scenes/BackToMenu.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/services/analytics/FirebaseAnalytics.h"
#include "game/services/remote_config/RemoteConfigManager.h"

namespace content {

engine::GameObject* CreateServices() {
  engine::BuildScope scope;
  engine::GameObject* services = engine::GameObject::Create("Services");
  auto* remote = services->AddComponent<RemoteConfigManager>();
  remote->remoteConfigVariables = SceneRemoteConfigVariables();
  services->AddComponent<FirebaseAnalytics>()->debugLogs = false;
  return services;
}

// Only the services, for checking them from a script; a developer reaches
// it from the menu and reads the state off the screen's log.
void BuildServicesCheck() {
  engine::BuildScope scope;
  CreateServices();
  engine::GameObject* canvas = ui::MakeCanvas("Canvas", theme::kBackground);
  ui::MakeText("ServicesTitle", canvas, "Services", theme::kHeadingSize, {0, 300}, {1200, 100},
               theme::kAccent);
  ui::MakeText("ServicesHint", canvas,
               "Remote switches and analytics start here; the dump of a script run shows them.",
               theme::kBodySize, {0, 150}, {1500, 120}, theme::kText);
  BackToMenu::Add(canvas);
}

}  // namespace content

#include "content/prefabs/Services.h"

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

namespace {

// Only the services, for checking them from a script.
const bool registered = engine::RegisterScene("ServicesCheck", [] { CreateServices(); });

}  // namespace

}  // namespace content

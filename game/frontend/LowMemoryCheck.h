#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "game/services/analytics/FirebaseAnalytics.h"

// Lives for the whole run and reacts to the system's low-memory warning:
// marks memory as low (analytics stops sending), lets go of unused assets
// and logs it.
class LowMemoryCheck : public engine::Behaviour {
 public:
  // The very flag analytics reads: a second copy here once went unseen
  // there, and events kept going out on a device that was out of memory.
  static inline bool& isMemoryLow = FirebaseAnalytics::isMemoryLow;
  static inline engine::Ref<LowMemoryCheck> Instance;
  // Textures made by Test() to provoke the warning.
  std::vector<std::shared_ptr<engine::Texture2D>> _textures;

  // Adds one more 1024 x 1024 texture.
  void Test();
  void OnLowMemory();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

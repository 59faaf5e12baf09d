#include "game/frontend/LowMemoryCheck.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/frontend/LowMemoryTrigger.h"

void LowMemoryCheck::Awake() {
  // One check lives for the run; a screen visited again brings a copy that
  // removes itself.
  if (Instance && Instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  LowMemoryTrigger::Listen(this);
}

void LowMemoryCheck::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
  LowMemoryTrigger::StopListening(this);
}

void LowMemoryCheck::OnLowMemory() {
  isMemoryLow = true;
  // The test textures are the one thing held only for show.
  _textures.clear();
  _textures.shrink_to_fit();
  engine::Log::Warning("Memory Critically Low");
}

void LowMemoryCheck::Test() {
  _textures.push_back(std::make_shared<engine::Texture2D>(1024, 1024, "LowMemoryTest"));
}

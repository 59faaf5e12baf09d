#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/analytics/LogEvents.h"

// The small steps the bicycle and level selection screens take alike; any
// widget or sound may be missing.
namespace selection_screen {

inline void Show(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

inline void Play(const engine::Ref<engine::AudioSource>& s) {
  if (s) s->Play();
}

// An analytics event, its name passed as scene name and identifier both.
inline void Log(const std::string& name, const std::string& value) {
  if (LogEvents* events = LogEvents::Instance()) events->Event(name, name, value);
}

}  // namespace selection_screen

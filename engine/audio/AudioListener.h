#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// The ear of the scene. The mix is not placed in space, so the component
// only marks where a camera listens; the two statics govern all sound.
class AudioListener : public Behaviour {
 public:
  // Holds every source's playback (and silences it) except those set to
  // ignore the listener pause.
  static inline bool pause = false;
  // Master gain in [0, 1].
  static inline float volume = 1.0f;
};

}  // namespace engine

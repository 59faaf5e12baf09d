#pragma once

#include <bitset>
#include <map>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// One reading of every input device, taken once per frame from the provider.
// Screen positions are in pixels with the origin at the bottom-left corner and
// y going up, the way UI rects and touch code measure them.
struct InputState {
  struct Pointer {
    int id = 0;  // 0 is the mouse (and the first touch); other ids are fingers
    Vector2 position;
    bool pressed = false;
  };

  std::bitset<kKeyCodeCount> keys;  // held keys, indexed by KeyCode
  // Pointers the device knows about. A pointer present but not pressed is a
  // hovering mouse or a finger just lifted; one that vanishes while pressed
  // was cancelled by the system.
  std::vector<Pointer> pointers;
  // Gravity plus motion in g, in screen axes (x right, y up, z out of the
  // screen towards the player's back).
  Vector3 acceleration{0, -1, 0};
  std::string text;                   // characters typed since the last reading (UTF-8)
  std::map<std::string, float> axes;  // analog sticks and triggers by axis name, -1..1
  Vector2 scrollDelta;                // mouse wheel, in lines

  bool Key(KeyCode k) const { return keys.test(static_cast<size_t>(k)); }
  void SetKey(KeyCode k, bool held) { keys.set(static_cast<size_t>(k), held); }
  const Pointer* FindPointer(int id) const {
    for (const Pointer& p : pointers)
      if (p.id == id) return &p;
    return nullptr;
  }
};

}  // namespace engine

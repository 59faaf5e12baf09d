/*
 * Hides all variants, then shows one picked at random.
 */
#include "game/gameplay/RandomObjectActivator.h"

#include "engine/math/Random.h"

using namespace engine;

void RandomObjectActivator::OnEnable() {
  if (objects.empty()) return;
  for (const auto& g : objects)
    if (g) g->SetActive(false);
  const auto& chosen =
      objects[static_cast<size_t>(Random::Range(0, static_cast<int>(objects.size())))];
  // An empty slot can be picked, and then nothing is shown.
  if (chosen) chosen->SetActive(true);
}

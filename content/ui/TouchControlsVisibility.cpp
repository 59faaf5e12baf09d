/*
 * Polls whether touch controls are wanted and toggles only those live targets whose own active
 * flag differs.
 */
#include "content/ui/TouchControlsVisibility.h"

#include "engine/input/Input.h"

namespace content {

void TouchControlsVisibility::Apply() {
  const bool wanted = engine::Input::touchControlsWanted();
  for (const engine::Ref<engine::GameObject>& g : targets)
    if (g && g->activeSelf() != wanted) g->SetActive(wanted);
}

}  // namespace content

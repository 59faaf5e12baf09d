#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/UserSettings.h"
#include "engine/ui/Text.h"

namespace content {

// The settings' display page: each row is one button that steps its
// setting through its choices and shows the one that holds. A change is
// stored (and drawn) at once; the quality preset sets the knobs under it,
// and a knob set by hand makes it "CUSTOM".
class DisplaySettingsPanel : public engine::Behaviour {
 public:
  enum class Row {
    Window,
    VSync,
    FrameCap,
    Quality,
    Shadows,
    ShadowSize,
    Msaa,
    Anisotropy,
    Scenery,
    DrawDistance,
    TouchControls,
    Count
  };
  static constexpr int kRows = static_cast<int>(Row::Count);

  // The value text of each row, in Row order.
  std::vector<engine::Ref<engine::Text>> values;

  // Moves a row to its next choice.
  void Next(Row row);
  // Shows what holds now.
  void Refresh();
  // What a row's button shows for `d`.
  static std::string ValueText(Row row, const engine::DisplaySettings& d,
                               engine::TouchControlsMode touch);
  static const char* Label(Row row);
  static const char* Name(Row row);

 protected:
  void OnEnable() override { Refresh(); }
};

}  // namespace content

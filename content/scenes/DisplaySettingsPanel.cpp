/*
 * Steps the display settings through fixed lists of choices and turns the values that hold into
 * button texts. Next works on a copy of the stored settings, changes one field, works out which
 * preset the result matches, stores the copy and redraws. Refresh reads the settings back from
 * UserSettings, so the page keeps no values of its own. Touch controls are stored apart from the
 * display settings and leave Next early.
 */
#include "content/scenes/DisplaySettingsPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

namespace content {

using engine::DisplaySettings;
using engine::QualityPreset;
using engine::TouchControlsMode;
using engine::UserSettings;

namespace {

struct Size {
  int w, h;
};
// Widths must ascend, since the Window row looks for the first size wider than the present one.
constexpr Size kWindows[] = {{1280, 720}, {1600, 900}, {1920, 1080}};
// 0 stands for no cap and comes last, so this list does not ascend. That is why the FrameCap row
// searches it for an equal value and does not use After.
constexpr int kFrameCaps[] = {30, 60, 0};
constexpr int kShadowSizes[] = {512, 1024, 2048, 4096};
constexpr int kSamples[] = {1, 2, 4, 8};
constexpr int kAnisotropy[] = {1, 2, 4, 8, 16};
constexpr float kDensities[] = {0.25f, 0.5f, 0.75f, 1.0f};
constexpr float kDistances[] = {150, 200, 400, 800, 2000};

// The choice after `now` in `choices`, round to the first; a value that is
// none of them (written by hand) steps to the first above it.
template <class T, size_t N>
T After(const T (&choices)[N], T now) {
  // The list must ascend for this to find the nearest larger choice. Among the shadow sizes 1500
  // steps to 2048, and 4096 finds nothing larger and wraps to 512.
  for (T c : choices)
    if (c > now) return c;
  return choices[0];
}

// One sample is the same as no smoothing, so 1 and anything below it read as OFF.
std::string Times(int n) {
  return n <= 1 ? "OFF" : std::to_string(n) + "\u00d7";
}

}  // namespace

// The texts are indexed by Row, so they must keep its order, and a new row needs an entry here, in
// Name and in ValueText. Row::Count is no valid argument: it would read past the end.
const char* DisplaySettingsPanel::Label(Row row) {
  static const char* const labels[] = {"Window",        "Vertical sync",     "Frame cap",
                                       "Quality",       "Shadows",           "Shadow detail",
                                       "Smoothing",     "Texture sharpness", "Scenery",
                                       "Draw distance", "Touch controls"};
  return labels[static_cast<int>(row)];
}

const char* DisplaySettingsPanel::Name(Row row) {
  static const char* const names[] = {"WindowBtn",       "VSyncBtn",        "FrameCapBtn",
                                      "QualityBtn",      "ShadowsBtn",      "ShadowSizeBtn",
                                      "MsaaBtn",         "AnisotropyBtn",   "SceneryBtn",
                                      "DrawDistanceBtn", "TouchControlsBtn"};
  return names[static_cast<int>(row)];
}

std::string DisplaySettingsPanel::ValueText(Row row, const DisplaySettings& d,
                                            TouchControlsMode touch) {
  switch (row) {
    case Row::Window:
      return d.fullscreen ? "FULL SCREEN"
                          : std::to_string(d.width) + " \u00d7 " + std::to_string(d.height);
    case Row::VSync:
      return d.vsync ? "ON" : "OFF";
    case Row::FrameCap:
      return d.frameCap > 0 ? std::to_string(d.frameCap) + " FPS" : "UNLIMITED";
    case Row::Quality: {
      std::string q(engine::QualityName(d.quality));
      std::transform(q.begin(), q.end(), q.begin(),
                     [](char c) { return static_cast<char>(std::toupper(c)); });
      return q;
    }
    case Row::Shadows:
      return d.shadowMaps == 0 ? "OFF" : d.shadowMaps == 1 ? "1 MAP" : "2 MAPS";
    case Row::ShadowSize:
      return std::to_string(d.shadowMapSize);
    case Row::Msaa:
      return Times(d.msaa);
    case Row::Anisotropy:
      return Times(d.anisotropy);
    case Row::Scenery:
      // Rounded, not cut off, so that a product a hair below a whole number still shows the right
      // percentage: 0.75 gives 75 %.
      return std::to_string(static_cast<int>(std::lround(d.sceneryDensity * 100))) + " %";
    case Row::DrawDistance:
      // The longest choice in kDistances reads as FULL; a longer one added there would need this
      // limit moved.
      return d.drawDistance >= 2000 ? "FULL"
                                    : std::to_string(static_cast<int>(d.drawDistance)) + " m";
    case Row::TouchControls:
      return touch == TouchControlsMode::Auto     ? "AFTER A TOUCH"
             : touch == TouchControlsMode::Always ? "ALWAYS"
                                                  : "NEVER";
    case Row::Count:
      break;
  }
  return {};
}

void DisplaySettingsPanel::Next(Row row) {
  UserSettings& settings = UserSettings::Current();
  DisplaySettings d = settings.display();
  switch (row) {
    case Row::Window: {
      // The sizes in turn, then full screen, then the first size again.
      if (d.fullscreen) {
        d.fullscreen = false;
        d.width = kWindows[0].w;
        d.height = kWindows[0].h;
        break;
      }
      // Width alone decides: 1366 goes on to 1600 by 900, while 1920 or more runs off the end and
      // turns full screen on. The width and height stay stored meanwhile.
      size_t i = 0;
      while (i < std::size(kWindows) && kWindows[i].w <= d.width)
        ++i;
      if (i == std::size(kWindows)) {
        d.fullscreen = true;
      } else {
        d.width = kWindows[i].w;
        d.height = kWindows[i].h;
      }
      break;
    }
    case Row::VSync:
      d.vsync = !d.vsync;
      break;
    case Row::FrameCap: {
      // 30 goes to 60, 60 to no cap, and no cap back to 30. A cap outside the list ends the search
      // at 3, and (3 + 1) % 3 picks 60.
      size_t i = 0;
      while (i < std::size(kFrameCaps) && kFrameCaps[i] != d.frameCap)
        ++i;
      d.frameCap = kFrameCaps[(i + 1) % std::size(kFrameCaps)];
      break;
    }
    case Row::Quality:
      // High and a custom mix both go to Low, so a custom mix re-enters the presets at the bottom.
      engine::ApplyQuality(d, d.quality == QualityPreset::Low      ? QualityPreset::Medium
                              : d.quality == QualityPreset::Medium ? QualityPreset::High
                                                                   : QualityPreset::Low);
      break;
    case Row::Shadows:
      d.shadowMaps = (d.shadowMaps + 1) % 3;
      break;
    case Row::ShadowSize:
      d.shadowMapSize = After(kShadowSizes, d.shadowMapSize);
      break;
    case Row::Msaa:
      d.msaa = After(kSamples, d.msaa);
      break;
    case Row::Anisotropy:
      d.anisotropy = After(kAnisotropy, d.anisotropy);
      break;
    case Row::Scenery:
      d.sceneryDensity = After(kDensities, d.sceneryDensity);
      break;
    case Row::DrawDistance:
      d.drawDistance = After(kDistances, d.drawDistance);
      break;
    case Row::TouchControls: {
      // This setting is no part of d, so it is stored by its own call and returns before the
      // preset is matched and the display settings are stored.
      TouchControlsMode m = settings.touchControls();
      settings.SetTouchControls(m == TouchControlsMode::Auto     ? TouchControlsMode::Always
                                : m == TouchControlsMode::Always ? TouchControlsMode::Never
                                                                 : TouchControlsMode::Auto);
      Refresh();
      return;
    }
    case Row::Count:
      return;
  }
  // Any other knob may have left the preset or landed on one, so the name is worked out again from
  // the values. After a Quality step ApplyQuality has just set it.
  if (row != Row::Quality) d.quality = engine::MatchQuality(d);
  settings.SetDisplay(d);
  Refresh();
}

void DisplaySettingsPanel::Refresh() {
  const UserSettings& settings = UserSettings::Current();
  const DisplaySettings d = settings.display();
  // Stops at the shorter of the two, so a page wired with fewer texts than rows still works.
  for (int i = 0; i < kRows && i < static_cast<int>(values.size()); ++i)
    if (values[i]) values[i]->text = ValueText(static_cast<Row>(i), d, settings.touchControls());
}

}  // namespace content

#pragma once

#include <string>
#include <string_view>

// Event names built from an index. Both joins are plain text concatenation,
// exactly as the names have always been sent, so reports keep matching.
struct EventNames {
  // "career_selected_lvl" and button 0 give "career_selected_lvl01": the
  // index, then the digit 1 (not index + 1).
  static std::string LevelSelected(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index) + "1";
  }
  // "OnPause" gives "OnPauseinterstitial_shown", with no separator.
  static std::string InterstitialShown(std::string_view placement) {
    return std::string(placement) + "interstitial_shown";
  }
};

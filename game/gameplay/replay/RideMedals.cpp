#include "game/gameplay/replay/RideMedals.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/KeyValueStore.h"
#include "game/state/GameEnums.h"

using engine::KeyValueStore;

namespace RideMedals {

namespace {

// The panel states each limit to the hundredth below it, so a time that
// reads as within a limit is always within it.
double Hundredths(float s) {
  return std::floor(static_cast<double>(s) * 100.0 + 1e-6) / 100.0;
}

std::string Key(int mode, int levelIndex) {
  return "medal_" + std::string(EnumName(static_cast<GameMode>(mode))) + "_" +
         std::to_string(levelIndex + 1);
}

}  // namespace

Times For(float referenceSeconds) {
  if (!(referenceSeconds > 0)) return {};
  const double r = referenceSeconds;
  return {static_cast<float>(r * kGoldMargin), static_cast<float>(r * kSilverMargin),
          static_cast<float>(r * kBronzeMargin)};
}

Medal MedalFor(float seconds, float referenceSeconds) {
  if (!(referenceSeconds > 0) || !(seconds >= 0)) return Medal::None;
  // In double and with a tenth of a millisecond to spare: a ride of whole
  // fixed steps that lands on a limit has earned it, whatever float rounding
  // did to either side.
  const double s = seconds, r = referenceSeconds, spare = 1e-4;
  if (s <= r * kGoldMargin + spare) return Medal::Gold;
  if (s <= r * kSilverMargin + spare) return Medal::Silver;
  if (s <= r * kBronzeMargin + spare) return Medal::Bronze;
  return Medal::None;
}

const char* Name(Medal m) {
  switch (m) {
    case Medal::Gold:
      return "gold";
    case Medal::Silver:
      return "silver";
    case Medal::Bronze:
      return "bronze";
    default:
      return "none";
  }
}

Medal LevelMedal(int mode, int levelIndex) {
  if (!KeyValueStore::IsOpen()) return Medal::None;
  int v = KeyValueStore::GetInt(Key(mode, levelIndex), 0);
  // A stored value out of range (an edited store) counts as none.
  return v >= 1 && v <= 3 ? static_cast<Medal>(v) : Medal::None;
}

bool Award(int mode, int levelIndex, Medal m) {
  if (m == Medal::None || !KeyValueStore::IsOpen()) return false;
  // Relies on the enum values rising with the medal's worth; an equal medal is not stored again.
  if (static_cast<int>(LevelMedal(mode, levelIndex)) >= static_cast<int>(m)) return false;
  KeyValueStore::SetInt(Key(mode, levelIndex), static_cast<int>(m));
  KeyValueStore::Save();
  return true;
}

std::string PanelText(float seconds, float referenceSeconds) {
  if (!(referenceSeconds > 0)) return "";
  Medal m = MedalFor(seconds, referenceSeconds);
  Times t = For(referenceSeconds);
  const char* won = m == Medal::Gold     ? "GOLD MEDAL"
                    : m == Medal::Silver ? "SILVER MEDAL"
                    : m == Medal::Bronze ? "BRONZE MEDAL"
                                         : "NO MEDAL";
  char text[160];
  std::snprintf(text, sizeof text,
                "%s  %.2f s   (gold %.2f \xC2\xB7 silver %.2f \xC2\xB7 bronze %.2f)", won, seconds,
                Hundredths(t.gold), Hundredths(t.silver), Hundredths(t.bronze));
  return text;
}

}  // namespace RideMedals

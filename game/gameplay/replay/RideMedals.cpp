/*
 * Rates a ride's time against three limits worked out from the level's reference time, and keeps
 * the best medal of each level in the key-value store. Both the rating and the panel text take
 * their limits from For, so the player is judged by the numbers shown.
 */
#include "game/gameplay/replay/RideMedals.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/KeyValueStore.h"
#include "game/state/GameEnums.h"

using engine::KeyValueStore;

namespace RideMedals {

namespace {

// Rounds up to a tenth: 34.965 becomes 35.0. The small subtraction keeps float noise just above a
// whole tenth, such as 420.0001 after the multiplication, from giving 42.1 instead of 42.0.
float Tenths(float s) {
  return std::ceil(s * 10.0f - 1e-3f) / 10.0f;
}

std::string Key(int mode, int levelIndex) {
  return "medal_" + std::string(EnumName(static_cast<GameMode>(mode))) + "_" +
         std::to_string(levelIndex + 1);
}

}  // namespace

Times For(float referenceSeconds) {
  // Written as a negation so that NaN is turned away along with zero and negative references.
  if (!(referenceSeconds > 0)) return {};
  return {Tenths(referenceSeconds * kGoldMargin), Tenths(referenceSeconds * kSilverMargin),
          Tenths(referenceSeconds * kBronzeMargin)};
}

Medal MedalFor(float seconds, float referenceSeconds) {
  if (!(referenceSeconds > 0) || !(seconds >= 0)) return Medal::None;
  Times t = For(referenceSeconds);
  // The limits rise from gold to bronze, so the best is tried first, and a time equal to a limit
  // earns it. A reference of 40 s gives 42, 48 and 60: 42.0 is gold, 42.1 silver.
  if (seconds <= t.gold) return Medal::Gold;
  if (seconds <= t.silver) return Medal::Silver;
  if (seconds <= t.bronze) return Medal::Bronze;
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
                "%s  %.2f s   (gold %.1f \xC2\xB7 silver %.1f \xC2\xB7 bronze %.1f)", won, seconds,
                t.gold, t.silver, t.bronze);
  return text;
}

}  // namespace RideMedals

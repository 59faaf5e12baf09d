#pragma once

#include <string>

// Medals of a level, measured against the autopilot's time to its finish
// (the level's reference time): gold within 5 % of it, silver within 20 %,
// bronze within 50 %. A level without a measured reference has no medals.
namespace RideMedals {

enum class Medal { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

inline constexpr double kGoldMargin = 1.05;
inline constexpr double kSilverMargin = 1.20;
inline constexpr double kBronzeMargin = 1.50;

struct Times {
  float gold = 0, silver = 0, bronze = 0;
};

// The slowest time for each medal: the reference time and its margin, exactly.
Times For(float referenceSeconds);
Medal MedalFor(float seconds, float referenceSeconds);
const char* Name(Medal m);  // "gold", "silver", "bronze", "none"

// The best medal the player has earned on a level (for the level grid),
// kept in the key-value store; None when the level has not earned one.
Medal LevelMedal(int mode, int levelIndex);
// Keeps `m` for the level when it is better than the one it has; true then.
bool Award(int mode, int levelIndex, Medal m);

// The level-complete panel's lines: the medal won, and what each takes.
std::string PanelText(float seconds, float referenceSeconds);

}  // namespace RideMedals

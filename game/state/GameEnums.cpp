/*
 * Turns the shared game enums into text through one table per enum, pairing each member with its
 * spelled name. EnumNames hands a table out as a span, which ParseEnum and EnumNameList in the
 * header walk as well, so printing and parsing cannot disagree. EnumName goes through NameOf,
 * which scans the same span. The tables are constants, so calls need no setup or order.
 */
#include "game/state/GameEnums.h"

#include <array>
#include <utility>

namespace {

// Compares members rather than indexing, so a table need not start at 0 or be free of gaps. The
// view points at a string literal and stays valid for the whole run.
template <class E>
std::string_view NameOf(E value) {
  for (const auto& [member, name] : EnumNames<E>())
    if (member == value) return name;
  // A number cast to the enum without a matching member ends here with an empty view.
  return {};
}

// The array size must equal the number of rows: a larger one pads the table with value 0 and an
// empty name, and ParseEnum would then read empty text as CAREER.
constexpr std::array<std::pair<GameMode, std::string_view>, 7> kGameModes{{
    {GameMode::CAREER, "CAREER"},
    {GameMode::TIME_TRIAL, "TIME_TRIAL"},
    {GameMode::GT_Stunt, "GT_Stunt"},
    {GameMode::FREE, "FREE"},
    {GameMode::Racing, "Racing"},
    {GameMode::ExtremeRacing, "ExtremeRacing"},
    {GameMode::Offroad, "Offroad"},
}};

// Values start at 1, so CITY is 4 but sits at index 3.
constexpr std::array<std::pair<EnvironmentEnum, std::string_view>, 4> kEnvironments{{
    {EnvironmentEnum::MOUNTAINS, "MOUNTAINS"},
    {EnvironmentEnum::SUNNY, "SUNNY"},
    {EnvironmentEnum::DESSERT, "DESSERT"},
    {EnvironmentEnum::CITY, "CITY"},
}};

constexpr std::array<std::pair<Scenes, std::string_view>, 6> kScenes{{
    {Scenes::MySplashScreen, "MySplashScreen"},
    {Scenes::MyMainMenu, "MyMainMenu"},
    {Scenes::MyLevelSelection, "MyLevelSelection"},
    {Scenes::MyPlayerSelection, "MyPlayerSelection"},
    {Scenes::MyGamePlay, "MyGamePlay"},
    {Scenes::RacingMode, "RacingMode"},
}};

constexpr std::array<std::pair<LevelPassedType, std::string_view>, 7> kLevelPassed{{
    {LevelPassedType::CareerModeLevels, "CareerModeLevels"},
    {LevelPassedType::GtStuntLevels, "GtStuntLevels"},
    {LevelPassedType::RacingLevels, "RacingLevels"},
    {LevelPassedType::TimeTrailLevels, "TimeTrailLevels"},
    {LevelPassedType::FreeModeLevels, "FreeModeLevels"},
    {LevelPassedType::MultiplayerModeLevels, "MultiplayerModeLevels"},
    {LevelPassedType::ExtremeRacing, "ExtremeRacing"},
}};

constexpr std::array<std::pair<ModeUnlockType, std::string_view>, 2> kModeUnlock{{
    {ModeUnlockType::LevelPassed, "LevelPassed"},
    {ModeUnlockType::RewardedVideo, "RewardedVideo"},
}};

constexpr std::array<std::pair<RaceType, std::string_view>, 7> kRaceTypes{{
    {RaceType::Circuit, "Circuit"},
    {RaceType::LapKnockout, "LapKnockout"},
    {RaceType::TimeTrial, "TimeTrial"},
    {RaceType::SpeedTrap, "SpeedTrap"},
    {RaceType::Checkpoints, "Checkpoints"},
    {RaceType::Elimination, "Elimination"},
    {RaceType::Drift, "Drift"},
}};

// ParseEnum matches names exactly, so respelling "Meduim" would make text that holds it
// unreadable.
constexpr std::array<std::pair<AIDifficulty, std::string_view>, 4> kDifficulties{{
    {AIDifficulty::Custom, "Custom"},
    {AIDifficulty::Easy, "Easy"},
    {AIDifficulty::Meduim, "Meduim"},
    {AIDifficulty::Hard, "Hard"},
}};

}  // namespace

// The span copies nothing; it stays valid because the table has static storage.
template <>
EnumNameTable<GameMode> EnumNames<GameMode>() {
  return kGameModes;
}
template <>
EnumNameTable<EnvironmentEnum> EnumNames<EnvironmentEnum>() {
  return kEnvironments;
}
template <>
EnumNameTable<Scenes> EnumNames<Scenes>() {
  return kScenes;
}
template <>
EnumNameTable<LevelPassedType> EnumNames<LevelPassedType>() {
  return kLevelPassed;
}
template <>
EnumNameTable<ModeUnlockType> EnumNames<ModeUnlockType>() {
  return kModeUnlock;
}
template <>
EnumNameTable<RaceType> EnumNames<RaceType>() {
  return kRaceTypes;
}
template <>
EnumNameTable<AIDifficulty> EnumNames<AIDifficulty>() {
  return kDifficulties;
}

std::string_view EnumName(GameMode value) {
  return NameOf(value);
}
std::string_view EnumName(EnvironmentEnum value) {
  return NameOf(value);
}
std::string_view EnumName(Scenes value) {
  return NameOf(value);
}
std::string_view EnumName(LevelPassedType value) {
  return NameOf(value);
}
std::string_view EnumName(ModeUnlockType value) {
  return NameOf(value);
}
std::string_view EnumName(RaceType value) {
  return NameOf(value);
}
std::string_view EnumName(AIDifficulty value) {
  return NameOf(value);
}

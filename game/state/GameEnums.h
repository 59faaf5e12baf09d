#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// The enums every scene shares. Their numbers are part of the game's data
// (scene settings, analytics values), so members are never renumbered.

enum class GameMode {
  CAREER = 0,
  TIME_TRIAL = 1,
  GT_Stunt = 2,
  FREE = 3,
  Racing = 4,
  ExtremeRacing = 5,
  Offroad = 6
};

// There is no member 0: a value that was never set is a bug, not "none".
enum class EnvironmentEnum { MOUNTAINS = 1, SUNNY = 2, DESSERT = 3, CITY = 4 };

// Scenes are loaded by the member's name.
enum class Scenes {
  MySplashScreen = 0,
  MyMainMenu = 1,
  MyLevelSelection = 2,
  MyPlayerSelection = 3,
  MyGamePlay = 4,
  RacingMode = 5
};

enum class LevelPassedType {
  CareerModeLevels = 0,
  GtStuntLevels = 1,
  RacingLevels = 2,
  TimeTrailLevels = 3,
  FreeModeLevels = 4,
  MultiplayerModeLevels = 5,
  ExtremeRacing = 6
};

enum class ModeUnlockType { LevelPassed = 0, RewardedVideo = 1 };

// The race settings a track card hands to the racing kit. They live here,
// at the bottom, because the session state carries them between scenes.
enum class RaceType {
  Circuit = 0,
  LapKnockout = 1,
  TimeTrial = 2,
  SpeedTrap = 3,
  Checkpoints = 4,
  Elimination = 5,
  Drift = 6
};

enum class AIDifficulty { Custom = 0, Easy = 1, Meduim = 2, Hard = 3 };

// Each enum's members with their names as the saved records, data files and
// scene loads spell them, in declaration order: the one list that printing
// and parsing both read.
template <class E>
using EnumNameTable = std::span<const std::pair<E, std::string_view>>;
template <class E>
EnumNameTable<E> EnumNames();
template <>
EnumNameTable<GameMode> EnumNames<GameMode>();
template <>
EnumNameTable<EnvironmentEnum> EnumNames<EnvironmentEnum>();
template <>
EnumNameTable<Scenes> EnumNames<Scenes>();
template <>
EnumNameTable<LevelPassedType> EnumNames<LevelPassedType>();
template <>
EnumNameTable<ModeUnlockType> EnumNames<ModeUnlockType>();
template <>
EnumNameTable<RaceType> EnumNames<RaceType>();
template <>
EnumNameTable<AIDifficulty> EnumNames<AIDifficulty>();

// The member a name spells, if any.
template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& [member, text] : EnumNames<E>())
    if (text == name) return member;
  return std::nullopt;
}

// "A, B, C" for messages that say what a bad name should have been.
template <class E>
std::string EnumNameList() {
  std::string all;
  for (const auto& [member, text] : EnumNames<E>()) {
    if (!all.empty()) all += ", ";
    all += text;
  }
  return all;
}

// Member names as the saved records and scene loads spell them; empty for a
// value outside the enum.
std::string_view EnumName(GameMode value);
std::string_view EnumName(EnvironmentEnum value);
std::string_view EnumName(Scenes value);
std::string_view EnumName(LevelPassedType value);
std::string_view EnumName(ModeUnlockType value);
std::string_view EnumName(RaceType value);
std::string_view EnumName(AIDifficulty value);

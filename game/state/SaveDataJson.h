#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/state/SaveData.h"
#include "game/state/SaveDataMembers.h"

// The saved document of SaveData: one JSON object, members in field order,
// pretty-printed. Absent strings and lists are written as "" and [], nested
// records as objects, so every version of the game can read every document.
class SaveDataJson {
 public:
  // Lists longer than this are cut when read: no screen has anywhere near as
  // many entries, and a hand-made document must not make every screen crawl.
  static constexpr std::size_t kMaxListLength = 4096;
  // Coins are held below this when read, so adding any reward cannot overflow.
  // A record is a few kilobytes; text past these limits is not read at all
  // (see Parse).
  static constexpr std::size_t kMaxTextBytes = 4u << 20;
  static constexpr std::size_t kMaxMembers = 256;
  static constexpr int kMaxCoins = save_members::kMaxCoins;

  static nlohmann::ordered_json ToJson(const SaveData& record);
  static std::string ToText(const SaveData& record);
  // What a save writes, from one walk of the record: sets its
  // hashOfSaveData to `digest` of the text of its digest copy (the record
  // with SelectedAvatar, ProfileName, ProfileCreated and hashOfSaveData at
  // their new-game values), and returns ToText of the record so set.
  static std::string ToSavedText(SaveData& record, std::string (*digest)(std::string_view text));

  struct ReadResult {
    // False when the text is not a JSON object at all: nothing was applied.
    bool parsed = false;
    // Every member that was not applied exactly as written, and why.
    std::vector<std::string> problems;
    bool clean() const { return parsed && problems.empty(); }
  };

  // Applies the document onto `record` member by member: a member present
  // and readable replaces the field (a list is rebuilt from the text),
  // absent and unreadable members leave the field as it was, unknown
  // members are ignored.
  static ReadResult Apply(std::string_view text, SaveData& record);

  // Parses in time linear in the text and memory bounded by it, never
  // deeper than a save can be: bytes that are not UTF-8 are read as U+FFFD,
  // values past the limits are dropped, and text that breaks off gives the
  // members read whole before the break. Each such mend goes into
  // `problems`. Nothing when not even a start could be read, or the text is
  // over kMaxTextBytes.
  static std::optional<nlohmann::ordered_json> Parse(std::string_view text,
                                                     std::vector<std::string>* problems = nullptr);
};

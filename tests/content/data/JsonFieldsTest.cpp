/*
 * Checks that JSON fields are read into a plain struct under rules for presence, range and enum
 * name, and that a refusal says where and why. A small struct and its reader function stand in for
 * a real record. The tests pass that reader to ReadEntry for a single parsed object and to
 * LoadJsonList for a file holding a list. The path given by the caller, such as cards[0], becomes
 * the front of the message, and the list loader adds the file and entry names.
 */
#include "content/data/JsonFields.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/data/JsonList.h"
#include "engine/platform/TempFolder.h"

namespace {

using content::JsonFields;
using Json = JsonFields::Json;

// The initial values are what an entry keeps when an optional key is absent, so the tests for
// defaults compare against them.
struct Card {
  std::string name = "unnamed";
  int laps = 1;
  float width = 8;
  bool night = false;
  RaceType type = RaceType::Circuit;
  EnvironmentEnum environment = EnvironmentEnum::SUNNY;
};

// The calls chain on one reader, and their order decides which fault is reported: with laps 0 and
// width 1 both out of range, laps is named because it is read first. Only name and laps must be
// present.
void ReadCard(JsonFields& f, Card& c) {
  f.Name("name", c.name, JsonFields::kRequired)
      .Int("laps", c.laps, 1, 20, JsonFields::kRequired)
      .Number("width", c.width, 4, 30)
      .Bool("night", c.night)
      .Enum("type", c.type)
      .Enum("environment", c.environment);
}

TEST(JsonFields, BadFieldsAreNamedWithTheirPathAndWhatWasExpected) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"laps": 2})", "cards[0].name: missing"},
      {R"({"name": "A"})", "cards[0].laps: missing"},
      {R"({"name": "A", "laps": "two"})", "cards[0].laps: expected a whole number from 1 to 20"},
      {R"({"name": "A", "laps": 2.5})", "cards[0].laps: expected a whole number from 1 to 20"},
      {R"({"name": "A", "laps": 2, "width": 99})",
       "cards[0].width: expected a number from 4 to 30"},
      {R"({"name": "A", "laps": 2, "night": 1})", "cards[0].night: expected true or false"},
      {R"({"name": "", "laps": 2})", "cards[0].name: expected a name"},
      {R"({"name": "A", "laps": 2, "type": "Sprint"})",
       "cards[0].type: expected one of Circuit, LapKnockout, TimeTrial, SpeedTrap, Checkpoints, "
       "Elimination, Drift"},
      {R"({"name": "A", "laps": 2, "environment": 3})",
       "cards[0].environment: expected one of MOUNTAINS, SUNNY, DESSERT, CITY"},
      // The first bad field is the one named, not the last.
      {R"({"name": "A", "laps": 0, "width": 1})", "cards[0].laps: expected"},
      {R"([1, 2])", "cards[0]: expected an object"},
  };
  for (const Case& c : cases) {
    Card card;
    std::string error;
    EXPECT_FALSE(JsonFields::ReadEntry(Json::parse(c.json), "cards[0]", card, &ReadCard, error))
        << c.json;
    // rfind with position 0 tests for a prefix, so a case may stop early, as "cards[0].laps:
    // expected" does.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.json << " -> " << error;
  }
}

TEST(JsonFields, OptionalKeysKeepTheirDefaultsAndEnumsReadByName) {
  Card card;
  std::string error;
  ASSERT_TRUE(JsonFields::ReadEntry(Json::parse(R"({"name": "A", "laps": 3.0})"), "c", card,
                                    &ReadCard, error))
      << error;
  // 3.0 is taken as a whole number although it is written with a decimal point, while 2.5 is
  // refused above.
  EXPECT_EQ(card.laps, 3);
  EXPECT_EQ(card.width, 8);
  EXPECT_FALSE(card.night);
  EXPECT_EQ(card.type, RaceType::Circuit);

  // Reuses the card from the first read, whose type and environment still hold their defaults, so
  // the new values can only come from this JSON.
  ASSERT_TRUE(JsonFields::ReadEntry(
      Json::parse(R"({"name": "B", "laps": 2, "type": "Drift", "environment": "CITY"})"), "c", card,
      &ReadCard, error));
  EXPECT_EQ(card.type, RaceType::Drift);
  EXPECT_EQ(card.environment, EnvironmentEnum::CITY);
  // The names printed are the names parsed, from the one table.
  for (const auto& [member, name] : EnumNames<AIDifficulty>()) {
    EXPECT_EQ(ParseEnum<AIDifficulty>(name), member);
    EXPECT_EQ(EnumName(member), name);
  }
  EXPECT_FALSE(ParseEnum<AIDifficulty>("Medium"));
}

TEST(JsonFields, AListFileNamesTheFileAndTheEntryByItsName) {
  engine::TempFolder folder("json-fields");
  std::string path = folder.str() + "/cards.json";
  std::ofstream(path) << R"({"cards": [{"name": "Oval", "laps": 2},
                                       {"name": "Hill", "laps": 2, "type": "Uphill"}]})";
  std::vector<Card> cards;
  std::string error;
  EXPECT_FALSE(content::LoadJsonList<Card>(path, "cards", &ReadCard, cards, error));
  // The entry is named by its index and its own name, since an index alone is hard to find in a
  // long file.
  EXPECT_EQ(error.rfind("cards.json: cards[1] \"Hill\".type: expected one of Circuit", 0), 0u)
      << error;
  // The first entry, Oval, is valid, yet it isn't handed over either: one bad entry leaves the
  // caller's list empty.
  EXPECT_TRUE(cards.empty());
}

}  // namespace

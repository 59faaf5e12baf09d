/*
 * Checks how an expectation is evaluated against a JSON dump, and how the dump itself is built. A
 * path is looked up with Find, the resulting pointer goes to Holds for the comparison, and Check
 * does the whole job and words the failure. The expectation tests share one fixed dump and need no
 * engine; DumpTest runs real frames and changes global sections and stored values, which it has to
 * put back.
 */
#include <stdexcept>
#include <string>

#include "app/headless/Dump.h"
#include "app/headless/Expectation.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/support/EngineTest.h"

using headless::Expectation;
using json = nlohmann::ordered_json;

namespace {

// kv holds both "Level" and "Level.1.Best", so splitting a path at every dot would stop at the
// number 3 and never reach 31.5.
const json kDump = json::parse(R"({
  "frame": 12, "t": 0.2, "scene": "DemoScene",
  "ui": {"visible": ["DemoButton", "DemoCounter"], "text": {"DemoCounter": "Clicks: 2"}},
  "kv": {"Level.1.Best": 31.5, "Level": 3, "Name": "Ana"},
  "bike": {"position": [1, 2.5, -3], "crashed": false}
})");

// Fills both forms of the value: the parsed one is compared, the text as typed goes into the
// failure message. An unknown operator fails the test but still returns an expectation.
Expectation Make(const std::string& path, const std::string& op, const std::string& value) {
  Expectation e;
  e.path = path;
  EXPECT_TRUE(Expectation::ParseOp(op, e.op)) << op;
  e.valueText = value;
  e.value = Expectation::ParseValue(value);
  return e;
}

TEST(Expectation, PathsReachObjectsArraysAndDottedKeys) {
  EXPECT_EQ(*Expectation::Find(kDump, "ui.text.DemoCounter"), "Clicks: 2");
  EXPECT_EQ(*Expectation::Find(kDump, "ui.visible.1"), "DemoCounter");
  EXPECT_EQ(*Expectation::Find(kDump, "bike.position.2"), -3);
  EXPECT_EQ(*Expectation::Find(kDump, "kv.Level.1.Best"), 31.5);
  EXPECT_EQ(*Expectation::Find(kDump, "kv.Level"), 3);
  // In turn: an absent key, an index one past the two elements, an index that is no number, a step
  // into a plain number, and an unknown first part. Each gives null, not an exception.
  for (const char* missing : {"ui.text.Nope", "ui.visible.2", "ui.visible.x", "frame.0", "nope"})
    EXPECT_EQ(Expectation::Find(kDump, missing), nullptr) << missing;
}

TEST(Expectation, OperatorsCompareAsTheTableSays) {
  struct Case {
    const char* path;
    const char* op;
    const char* value;
    bool holds;
  } cases[] = {
      {"frame", "==", "12", true},
      {"frame", "==", "12.0", true},  // numbers by value
      {"frame", "!=", "12", false},
      {"frame", "<", "12.5", true},
      {"frame", "<=", "12", true},
      {"frame", ">", "12", false},
      {"frame", ">=", "11", true},
      {"t", ">", "0.1", true},
      {"scene", "==", "DemoScene", true},  // bare text
      {"scene", "==", "\"DemoScene\"", true},
      {"scene", "==", "Menu", false},
      {"scene", "<", "Menu", true},   // text by its bytes
      {"frame", "<", "Menu", false},  // a number and a text do not order
      {"bike.crashed", "==", "false", true},
      {"bike.crashed", "==", "\"false\"", false},
      {"bike.position", "==", "[1, 2.50, -3]", true},
      {"ui.visible", "contains", "DemoButton", true},
      {"ui.visible", "contains", "Other", false},
      {"ui.text.DemoCounter", "contains", "Clicks", true},
      {"ui.text.DemoCounter", "contains", "2", true},  // a number looked for as text
      {"ui.text", "contains", "DemoCounter", true},
      {"kv", "contains", "Name", true},
      {"frame", "contains", "1", false},
      {"ui.text.Missing", "!=", "x", false},  // a path to nowhere never holds
      {"ui.text.Missing", "==", "null", false},
  };
  for (const Case& c : cases) {
    // Find returns null for the Missing paths, so Holds has to accept null and answer false, even
    // for != and for a comparison with null.
    Expectation e = Make(c.path, c.op, c.value);
    EXPECT_EQ(e.Holds(Expectation::Find(kDump, c.path)), c.holds)
        << c.path << " " << c.op << " " << c.value;
  }
}

TEST(Expectation, FailureNamesPathExpectedAndActual) {
  std::string message;
  EXPECT_FALSE(Make("ui.text.DemoCounter", "==", "Clicks: 3").Check(kDump, message));
  // The expected value appears as typed, the actual one as JSON, hence the quotes on one side
  // only.
  EXPECT_EQ(message, R"(expected ui.text.DemoCounter == Clicks: 3, actual "Clicks: 2")");
  EXPECT_FALSE(Make("ui.text.Score", "==", "1").Check(kDump, message));
  EXPECT_EQ(message, "expected ui.text.Score == 1, actual nothing at ui.text.Score");
}

class DumpTest : public spokes::test::EngineTest {};

TEST_F(DumpTest, HasTheBaseSectionsThenTheAddedOnesAndSurvivesAThrowingOne) {
  // Sections are global, as is the store below, so both outlive this test unless removed.
  engine::Diagnostics::AddSection("zeta", [] { return json{{"ok", true}}; });
  engine::Diagnostics::AddSection("broken", []() -> json { throw std::runtime_error("no save"); });
  engine::KeyValueStore::SetInt("Coins", 7);
  Frames(3);
  json dump = headless::Dump::Build();
  // Cleaned up before the first ASSERT, which would leave the function on failure and skip
  // anything after it.
  engine::Diagnostics::RemoveSection("zeta");
  engine::Diagnostics::RemoveSection("broken");
  engine::KeyValueStore::DeleteAll();

  std::vector<std::string> keys;
  // ordered_json iterates in insertion order, so the keys come out as Build added them; a plain
  // nlohmann::json would sort them.
  for (auto it = dump.begin(); it != dump.end(); ++it)
    keys.push_back(it.key());
  // Seven base sections and the two added here.
  ASSERT_GE(keys.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 7),
            (std::vector<std::string>{"t", "frame", "scene", "timeScale", "ui", "kv", "log"}));
  EXPECT_EQ(dump["frame"], 3);
  // Three frames of 1/60 second each make 0.05.
  EXPECT_NEAR(dump["t"].get<double>(), 0.05, 1e-6);
  EXPECT_EQ(dump["kv"]["Coins"], 7);
  EXPECT_EQ(dump["zeta"]["ok"], true);
  // The exception's text takes the section's place, and the other sections are still there.
  EXPECT_EQ(dump["broken"]["error"], "no save");
  // Only the section asked for, for an `until` that polls it every frame.
  json one = headless::Dump::Build("frame");
  EXPECT_EQ(one.size(), 1u);
}

}  // namespace

// The shop's mode and look rules as shipped, and a bad value named.
#include <fstream>
#include <string>

#include "content/data/SelectionRules.h"
#include "tests/support/EngineTest.h"

namespace {

using content::SelectionRules;
using content::SelectionRulesFile;

// Each test hands its JSON to the loader through a real file, because Load takes a path and its
// messages begin with the file's name.
class SelectionRulesTest : public spokes::test::EngineTest {
 protected:
  std::string Write(const std::string& text) {
    // The name is fixed because one expected message starts with "selection.json:". A second call
    // in the same test overwrites the first text.
    std::string path = data_->str() + "/selection.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(SelectionRulesTest, TheShippedRulesPutTheAnnouncedModesWhereTheRideLooks) {
  SelectionRules rules;
  std::string error;
  ASSERT_TRUE(SelectionRulesFile::Load(SelectionRulesFile::DefaultPath(), rules, error)) << error;
  // This stops the test on a short list, so the indexing up to modes[6] below never reads past the
  // end.
  ASSERT_EQ(rules.modes.size(), 7u);
  EXPECT_EQ(rules.modes[1].mode, GameMode::GT_Stunt);
  EXPECT_EQ(rules.modes[2].mode, GameMode::Racing);
  EXPECT_EQ(rules.modes[5].mode, GameMode::FREE);
  EXPECT_EQ(rules.modes[6].mode, GameMode::Offroad);
  EXPECT_TRUE(rules.modes[0].rules.empty()) << "the career is open from the start";
  bool video = false;
  for (const content::ModeRule& m : rules.modes)
    for (const ModeUnlockMechanism& r : m.rules)
      video = video || r.unlockType == ModeUnlockType::RewardedVideo;
  EXPECT_TRUE(video) << "one mode opens by videos";
  // The race announces extreme mode when the fourth track opens: the rules
  // must open it then.
  bool byTracks = false;
  // Unlock type, level kind and value must all match within one rule. Matches spread over several
  // rules don't count.
  for (const content::ModeRule& m : rules.modes)
    if (m.mode == GameMode::ExtremeRacing)
      for (const ModeUnlockMechanism& r : m.rules)
        byTracks = byTracks || (r.unlockType == ModeUnlockType::LevelPassed &&
                                r.levelPassedType == LevelPassedType::RacingLevels && r.value == 3);
  EXPECT_TRUE(byTracks) << "four open racing tracks open extreme mode";
  ASSERT_EQ(rules.environments.size(), 4u);
  EXPECT_EQ(rules.environments[0].career, 0) << "one look is always open";
}

TEST_F(SelectionRulesTest, ABadValueNamesTheFileAndTheField) {
  struct Case {
    const char* text;
    // Matched anywhere in the error, so a case may leave out the file name or the tail of the list
    // of allowed names.
    const char* message;
  } cases[] = {
      {R"({"modes": [{"mode": "BMX"}], "environments": [{"environment": "CITY"}]})",
       "selection.json: modes[0].mode: expected one of CAREER, TIME_TRIAL"},
      {R"({"modes": [{"mode": "FREE", "rules": [{"type": "LevelPassed", "value": -1}]}],
           "environments": [{"environment": "CITY"}]})",
       "modes[0].rules[0].value: expected a whole number"},
      {R"({"modes": [{"mode": "FREE"}], "environments": [{"environment": "SNOW"}]})",
       "environments[0].environment: expected one of MOUNTAINS"},
      {R"({"modes": []})", "selection.json: modes: expected a list"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by an earlier one can't satisfy the search.
    SelectionRules rules;
    std::string error;
    EXPECT_FALSE(SelectionRulesFile::Load(Write(c.text), rules, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // The built-in set must have as many modes as the shipped file, but with no unlock rules on
  // them.
  EXPECT_EQ(SelectionRulesFile::BuiltIn().modes.size(), 7u);
  for (const content::ModeRule& m : SelectionRulesFile::BuiltIn().modes)
    EXPECT_TRUE(m.rules.empty()) << "a broken file locks nobody out";
}

}  // namespace

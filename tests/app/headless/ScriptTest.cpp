/*
 * Checks how script text becomes a list of ScriptCommand values, and which lines are refused with
 * what message. ParseOk and ParseError wrap Script::Parse for the two outcomes, and nothing parsed
 * here is executed. The last two tests turn to Automation, whose registered handlers add words to
 * the script language and are called by name. Those registrations are global, so a test removes
 * what it adds.
 */
#include <string>
#include <vector>

#include "app/headless/Script.h"
#include "engine/core/Automation.h"
#include "tests/support/EngineTest.h"

using headless::Script;
using headless::ScriptCommand;
using Kind = ScriptCommand::Kind;

namespace {

// On a failed parse this records the error and still returns, so callers check the size before
// indexing.
std::vector<ScriptCommand> ParseOk(const std::string& text) {
  std::vector<ScriptCommand> out;
  std::string error;
  EXPECT_TRUE(Script::Parse(text, out, error)) << error;
  return out;
}

// Expects a refusal and returns its message; if the text is accepted the test fails.
std::string ParseError(const std::string& text) {
  std::vector<ScriptCommand> out;
  std::string error;
  EXPECT_FALSE(Script::Parse(text, out, error)) << "accepted: " << text;
  return error;
}

TEST(Script, ReadsEveryCommandOfTheTable) {
  // The two until forms are told apart by what follows the first word: "scene DemoScene" waits for
  // a scene, while an operator, as in "scene != Menu", makes it a comparison.
  auto c = ParseOk(R"(# a comment, then a blank line

seed 42
net off
scene DemoScene
wait 1.5
frames 10
until scene DemoScene 5
until ui.text.DemoCounter == "Clicks: 2" 3
until frame >= 100
until scene != Menu
click DemoButton   # trailing comment
down DemoButton
drag DemoButton -20 35.5
up DemoButton
key down Space
key up Space
key tap Escape
tilt 0.25
tilt 0.1 -0.9 0.2
text NameField Some player name
text NameField "  padded  "
autopilot on
dump
expect ui.text.DemoCounter == Clicks: 2
quit
)");
  ASSERT_EQ(c.size(), 24u);
  std::vector<Kind> kinds;
  for (auto& cmd : c)
    kinds.push_back(cmd.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Seed,    Kind::Net,        Kind::Scene,  Kind::Wait,
                                      Kind::Frames,  Kind::UntilScene, Kind::Until,  Kind::Until,
                                      Kind::Until,   Kind::Click,      Kind::Down,   Kind::Drag,
                                      Kind::Up,      Kind::KeyDown,    Kind::KeyUp,  Kind::KeyTap,
                                      Kind::Tilt,    Kind::Tilt,       Kind::Text,   Kind::Text,
                                      Kind::Command, Kind::Dump,       Kind::Expect, Kind::Quit}))
      << "kinds differ";
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].number, 42);
  EXPECT_FALSE(c[1].flag);
  EXPECT_EQ(c[2].name, "DemoScene");
  EXPECT_EQ(c[3].number, 1.5);
  EXPECT_EQ(c[4].count, 10);
  EXPECT_EQ(c[5].name, "DemoScene");
  EXPECT_EQ(c[5].number, 5);
  EXPECT_EQ(c[6].expectation.path, "ui.text.DemoCounter");
  // The quotes mark where the value ends and the 3 seconds begin; they are not part of the value.
  EXPECT_EQ(c[6].expectation.value, "Clicks: 2");
  EXPECT_EQ(c[6].number, 3);
  EXPECT_EQ(c[7].expectation.value, 100);
  // No time was given, so the default applies.
  EXPECT_EQ(c[7].number, Script::kDefaultUntilSeconds);
  EXPECT_EQ(c[8].expectation.path, "scene");
  EXPECT_EQ(c[9].name, "DemoButton");
  // The source text is kept without the trailing comment and the spaces before it.
  EXPECT_EQ(c[9].source, "click DemoButton");
  EXPECT_EQ(c[11].x, -20);
  EXPECT_EQ(c[11].y, 35.5);
  EXPECT_EQ(c[15].name, "Escape");
  EXPECT_EQ(c[16].x, 0.25);
  EXPECT_EQ(c[16].y, -1);  // at rest
  EXPECT_EQ(c[17].z, 0.2);
  // Unquoted text runs to the end of the line; quotes are needed to keep outer spaces, as in the
  // next check.
  EXPECT_EQ(c[18].text, "Some player name");
  EXPECT_EQ(c[19].text, "  padded  ");
  EXPECT_EQ(c[20].word, "autopilot");
  // autopilot parses without a registered handler, and its words are passed on unread apart from
  // the on or off check.
  EXPECT_EQ(c[20].args, std::vector<std::string>{"on"});
  // expect has no time after its value, so the value may hold spaces without quotes.
  EXPECT_EQ(c[22].expectation.value, "Clicks: 2");
}

TEST(Script, BadLineNamesItsNumberAndWhy) {
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"wait", "wait wants 1 argument"},
      {"wait soon", "not a number of seconds"},
      {"wait -1", "not a number of seconds"},
      {"frames 1.5", "whole number"},
      {"seed -3", "whole number"},
      {"net maybe", "on or off"},
      {"autopilot maybe", "on or off"},
      {"key sideways X", "down, up or tap"},
      {"tilt 1 2", "X or X Y Z"},
      {"drag Button 1 far", "'far' is not a number"},
      {"expect ui.visible has X", "unknown operator 'has'"},
      {"expect frame ==", "PATH OP VALUE"},
      {"until frame > 3 0", "positive number of seconds"},
      {"until scene", "until wants 2 to 3 arguments"},
      {"click \"Demo", "unterminated quote"},
      {"dump now", "dump wants 0 arguments"},
  };
  for (const Case& c : cases) {
    // Two good lines come first, so the reported number has to be 3 and not a constant 1.
    std::string error = ParseError(std::string("# first\nframes 1\n") + c.line + "\nquit\n");
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.line << " -> " << error;
  }
}

// Lines a hostile or broken script could use to run the stack or memory out
// are refused as they are read, before anything runs.
TEST(Script, RefusesLinesBeyondWhatALineMayHold) {
  // Opened and closed this is about 10000 characters, below the 16384 limit, so the bracket check
  // is the one that refuses it.
  std::string deep(5000, '[');
  std::string path = "ui";
  // "ui" and 64 more parts make 65, one above the limit.
  for (int i = 0; i < 64; ++i)
    path += ".a";
  std::string longPath = "ui";
  // Over 100000 characters and also far too many parts; the length error expected below shows that
  // length is checked first.
  for (int i = 0; i < 50000; ++i)
    longPath += ".a";
  struct Case {
    std::string line;
    std::string why;
  } cases[] = {
      {"expect t contains " + deep + std::string(5000, ']'), "nests deeper than 64 brackets"},
      {"until t == {\"a\":" + deep + "} 5", "nests deeper than 64 brackets"},
      {"expect " + path + " == 1", "the path has 65 parts; at most 64"},
      {"expect " + longPath + " == 1", "longer than 16384 characters"},
      {"text Name " + std::string(20000, 'x'), "longer than 16384 characters"},
  };
  for (const Case& c : cases) {
    std::string error = ParseError("frames 1\n" + c.line + "\n");
    // Only the start of the message is printed, as these lines can be very long.
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error.substr(0, 80);
    EXPECT_NE(error.find(c.why), std::string::npos) << error.substr(0, 200);
  }
  // Brackets inside a quoted string are text, not nesting.
  ParseOk("expect t contains \"" + deep + "\"\n");
  // Cutting the last two characters, ".a", leaves exactly 64 parts, which is still allowed.
  ParseOk("expect " + path.substr(0, path.size() - 2) + " == [[[[1]]]]\n");
}

TEST(Script, WordsWithAHandlerAreCommands) {
  // Must come before AddCommand: the same word is unknown until it has a handler, and the lookup
  // happens while parsing.
  EXPECT_NE(ParseError("teleport 1 2\n").find("unknown command 'teleport'"), std::string::npos);
  engine::Automation::AddCommand("teleport", [](const auto&, std::string&) { return true; });
  auto c = ParseOk("teleport 1 2\n");
  // Removed before the ASSERT, so a failure cannot leave the word registered for later tests.
  engine::Automation::RemoveCommand("teleport");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].kind, Kind::Command);
  EXPECT_EQ(c[0].args, (std::vector<std::string>{"1", "2"}));
}

TEST(Script, AutomationReportsAMissingOrFailingHandler) {
  std::string error;
  // Parsing accepts autopilot by itself, but running it without a handler fails and names the
  // word.
  EXPECT_FALSE(engine::Automation::Run("autopilot", {"on"}, error));
  EXPECT_NE(error.find("autopilot"), std::string::npos);
  engine::Automation::AddCommand(
      "boom", [](const auto&, std::string&) -> bool { throw std::runtime_error("no bicycle"); });
  // The handler's exception does not reach the caller; Run returns false and puts its text in
  // error.
  EXPECT_FALSE(engine::Automation::Run("boom", {}, error));
  EXPECT_NE(error.find("no bicycle"), std::string::npos);
  engine::Automation::RemoveCommand("boom");
}

}  // namespace

/*
 * Holds the table that defines the script language, with a parse and a run function for each word,
 * and the lookup and help text drawn from it. Find picks a row by the command word; its parse
 * fills a ScriptCommand without running the game, and its run later carries that command out on
 * the Runner. Whatever run needs from the line must therefore be stored in the command. Words
 * outside the table fall through to engine::Automation, so its handlers and the scene names must
 * be registered before a script is parsed.
 */
#include "app/headless/ScriptWords.h"

#include <cmath>

#include "app/headless/Runner.h"
#include "app/headless/Script.h"
#include "app/headless/ScriptLine.h"
#include "app/session/GameSession.h"
#include "engine/core/Automation.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "game/gameplay/replay/RideRecording.h"
#include "game/gameplay/replay/RideReplay.h"

namespace headless {

using Kind = ScriptCommand::Kind;
using Line = ScriptLine;
using Command = ScriptCommand;

namespace {

bool SceneName(const Line& l, std::size_t i, Command& c, std::string& why) {
  if (!l.Name(i, c.name, why)) return false;
  if (engine::SceneManager::IsRegistered(c.name)) return true;
  return l.Fail(why, "no scene is called '" + c.name + "'");
}

bool NameOnly(const Line& l, Command& c, std::string& why) {
  return l.Args(1, 1, why) && l.Name(1, c.name, why);
}

bool NoArgs(const Line& l, Command& c, std::string& why) {
  return l.Args(0, 0, why);
}

// Words the runner does not know itself go to engine::Automation.
bool HandOverArgs(const Line& l, Command& c, std::string& why) {
  // The arguments are passed on as raw tokens, so a quoted one still has its quotes when Check
  // sees it.
  c.kind = Kind::Command;
  c.word = l.word();
  for (std::size_t i = 1; i < l.size(); ++i)
    c.args.push_back(l[i]);
  // What a subsystem can tell about its arguments without a game running.
  return engine::Automation::Check(c.word, c.args, why);
}

}  // namespace

// Built on the first call and never changed, so the row pointers that Find gives out stay good
// while the program runs.
const std::vector<ScriptWord>& ScriptWords::All() {
  // The run functions reach the runner's insides: this is a friend of it.
  static const std::vector<ScriptWord> words = {
      {"seed", "N", "seed the random numbers (leading: before the first scene)",
       [](const Line& l, Command& c, std::string& why) {
         double n = 0;
         if (!l.Args(1, 1, why)) return false;
         // A double holds every whole number in this range exactly, so the later cast to uint32_t
         // loses nothing. 1e3 passes as 1000, while 1.5 and -1 are refused.
         if (!Line::Number(l[1], n) || n < 0 || n > 4294967295.0 || n != std::floor(n))
           return l.Fail(why, "seed wants a whole number from 0 to 4294967295, not '" + l[1] + "'");
         c.kind = Kind::Seed;
         c.number = n;
         return true;
       },
       [](Runner&, const Command& c) {
         engine::Random::InitState(static_cast<uint32_t>(c.number));
         return true;
       }},
      {"net", "on|off", "make the network reachable or not (leading: from the start)",
       [](const Line& l, Command& c, std::string& why) {
         c.kind = Kind::Net;
         return l.Args(1, 1, why) && l.OnOff(1, c.flag, why);
       },
       [](Runner&, const Command& c) {
         session::GameSession::SetReachable(c.flag);
         return true;
       }},
      {"scene", "NAME", "load a scene and run one frame",
       [](const Line& l, Command& c, std::string& why) {
         c.kind = Kind::Scene;
         return l.Args(1, 1, why) && SceneName(l, 1, c, why);
       },
       [](Runner& r, const Command& c) {
         engine::SceneManager::LoadScene(c.name);
         r.Frames(1);
         return true;
       }},
      {"wait", "S", "run S seconds of game time",
       [](const Line& l, Command& c, std::string& why) {
         c.kind = Kind::Wait;
         // Zero is allowed here, unlike in the time limits of until.
         return l.Args(1, 1, why) && l.Seconds(1, c.number, true, why);
       },
       [](Runner& r, const Command& c) {
         r.Frames(r.FramesFor(c.number));
         return true;
       }},
      {"frames", "N", "run N frames",
       [](const Line& l, Command& c, std::string& why) {
         double n = 0;
         if (!l.Args(1, 1, why)) return false;
         // The upper bound keeps the cast to int in range. Zero is a valid count.
         if (!Line::Number(l[1], n) || n < 0 || n != std::floor(n) || n > 1e8)
           return l.Fail(why, "frames wants a whole number of frames, not '" + l[1] + "'");
         c.kind = Kind::Frames;
         c.count = static_cast<int>(n);
         return true;
       },
       [](Runner& r, const Command& c) {
         r.Frames(c.count);
         return true;
       }},
      {"until", "scene NAME [S] | PATH OP VALUE [S]",
       "run until it holds, failing after S seconds (default 30)",
       [](const Line& l, Command& c, std::string& why) {
         // Set before the line is read, so it stands when no limit is given.
         c.number = Script::kDefaultUntilSeconds;
         Expectation::Op op;
         // "until scene == Menu" is the path form: scene is a dump field too.
         bool pathForm = l.size() >= 3 && Expectation::ParseOp(l[2], op);
         // "until scene Menu 5" comes in here, as Menu is no operator, while "until scene == Menu"
         // goes on below. "until scene" alone comes in too and fails on its argument count.
         if (l.size() >= 2 && l[1] == "scene" && !pathForm) {
           if (!l.Args(2, 3, why) || !SceneName(l, 2, c, why)) return false;
           if (l.size() == 4 && !l.Seconds(3, c.number, false, why)) return false;
           c.kind = Kind::UntilScene;
           return true;
         }
         if (l.size() < 4) return l.Fail(why, "until wants scene NAME [S] or PATH OP VALUE [S]");
         // A trailing number after the value is the time limit; a value with
         // blanks is written in quotes.
         std::size_t end = l.size();
         double limit = 0;
         // Five tokens are needed before the last can be a limit. "until speed > 5" has four, so 5
         // is the value; "until speed > 5 10" compares with 5 and waits at most 10 seconds. A last
         // number of 0 or below fails the line instead of being taken into the value.
         if (l.size() >= 5 && Line::Number(l[l.size() - 1], limit)) {
           if (!l.Seconds(l.size() - 1, c.number, false, why)) return false;
           end = l.size() - 1;
         }
         c.kind = Kind::Until;
         return l.ParseExpectation(end, c.expectation, why);
       },
       [](Runner& r, const Command& c) { return r.Until(c); }},
      {"click", "NAME", "press and release the pointer on a UI element",
       [](const Line& l, Command& c, std::string& why) {
         c.kind = Kind::Click;
         // click, down, drag and up share Runner::Pointer, which is handed only the command, so
         // kind records which of them was written.
         return NameOnly(l, c, why);
       },
       [](Runner& r, const Command& c) { return r.Pointer(c); }},
      {"down", "NAME", "press the pointer on a UI element and hold it",
       [](const Line& l, Command& c, std::string& why) {
         c.kind = Kind::Down;
         return NameOnly(l, c, why);
       },
       [](Runner& r, const Command& c) { return r.Pointer(c); }},
      {"drag", "NAME DX DY", "move the held pointer by DX DY canvas units",
       [](const Line& l, Command& c, std::string& why) {
         c.kind = Kind::Drag;
         // Args stands first because && stops at the first failure: the tokens are read only once
         // they are known to exist.
         return l.Args(3, 3, why) && l.Name(1, c.name, why) && l.Coordinate(2, c.x, why) &&
                l.Coordinate(3, c.y, why);
       },
       [](Runner& r, const Command& c) { return r.Pointer(c); }},
      {"up", "NAME", "release the held pointer over a UI element",
       [](const Line& l, Command& c, std::string& why) {
         c.kind = Kind::Up;
         return NameOnly(l, c, why);
       },
       [](Runner& r, const Command& c) { return r.Pointer(c); }},
      {"key", "down|up|tap KEY", "press, release or tap a key",
       [](const Line& l, Command& c, std::string& why) {
         if (!l.Args(2, 2, why)) return false;
         if (l[1] == "down")
           c.kind = Kind::KeyDown;
         else if (l[1] == "up")
           c.kind = Kind::KeyUp;
         else if (l[1] == "tap")
           c.kind = Kind::KeyTap;
         else
           return l.Fail(why, "key wants down, up or tap, not '" + l[1] + "'");
         if (!l.Name(2, c.name, why)) return false;
         // None is the answer for an unknown name, so a misspelt key stops the script while it is
         // still being read.
         if (engine::ParseKeyName(c.name) != engine::KeyCode::None) return true;
         return l.Fail(why, "no key is called '" + c.name + "'");
       },
       [](Runner& r, const Command& c) { return r.Key(c); }},
      {"tilt", "X [Y Z]", "hold the device at this acceleration",
       [](const Line& l, Command& c, std::string& why) {
         // The word itself counts. "tilt 0.2" ends up as 0.2, -1, 0, while "tilt 0.2 0.1" has
         // three tokens and is refused.
         if (l.size() != 2 && l.size() != 4) return l.Fail(why, "tilt wants X or X Y Z");
         if (!l.Coordinate(1, c.x, why)) return false;
         // Y and Z left out: the device held as at rest, screen facing the player.
         c.y = -1;
         c.z = 0;
         if (l.size() == 4 && (!l.Coordinate(2, c.y, why) || !l.Coordinate(3, c.z, why)))
           return false;
         c.kind = Kind::Tilt;
         return true;
       },
       [](Runner& r, const Command& c) {
         r.input_->SetTilt(
             {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)});
         return true;
       }},
      {"text", "NAME STRING", "type into an input field",
       [](const Line& l, Command& c, std::string& why) {
         if (l.size() < 3) return l.Fail(why, "text wants NAME STRING");
         if (!l.Name(1, c.name, why)) return false;
         std::string rest = l.Rest(2);
         // A single token may be quoted and is then decoded. With more than one, the text is kept
         // as written, with its inner blanks and any quotes, so a plain sentence needs no quoting.
         if (l.size() == 3 && !Line::Unquote(rest, c.text))
           return l.Fail(why, "bad quoted text " + rest);
         if (l.size() > 3) c.text = rest;
         c.kind = Kind::Text;
         return true;
       },
       [](Runner& r, const Command& c) { return r.TypeInto(c); }},
      {"dump", "", "print the dump as one line of JSON",
       [](const Line& l, Command& c, std::string& why) {
         c.kind = Kind::Dump;
         return NoArgs(l, c, why);
       },
       [](Runner& r, const Command&) {
         r.PrintDump();
         return true;
       }},
      {"expect", "PATH OP VALUE", "fail the run unless it holds (== != < <= > >= contains)",
       [](const Line& l, Command& c, std::string& why) {
         if (l.size() < 4) return l.Fail(why, "expect wants PATH OP VALUE");
         c.kind = Kind::Expect;
         return l.ParseExpectation(l.size(), c.expectation, why);
       },
       [](Runner& r, const Command& c) { return r.Expect(c); }},
      {"quit", "", "end the run here",
       [](const Line& l, Command& c, std::string& why) {
         c.kind = Kind::Quit;
         return NoArgs(l, c, why);
       },
       [](Runner& r, const Command&) {
         r.quit_ = true;
         return true;
       }},
      {"record", "FILE", "record the next ride (from its scene line) to FILE",
       [](const Line& l, Command& c, std::string& why) {
         c.kind = Kind::Record;
         return NameOnly(l, c, why);
       },
       [](Runner&, const Command& c) {
         RideReplay::ArmRecording(RideReplay::ResolvePath(c.name));
         return true;
       }},
      {"replay", "FILE", "ride a recording again to its end, dump, and fail on a difference",
       [](const Line& l, Command& c, std::string& why) {
         c.kind = Kind::Replay;
         return NameOnly(l, c, why);
       },
       [](Runner& r, const Command& c) {
         std::string error;
         // A missing or unreadable file shows up only when the line runs, since parse checks no
         // more than the name.
         auto ride = RideRecording::Load(RideReplay::ResolvePath(c.name), error);
         if (!ride) return r.Fail(c, c.source + ": " + error);
         if (!RideReplay::BeginReplay(
                 *ride, [&r] { r.Frames(1); }, error))
           return r.Fail(c, c.source + ": " + error);
         // The recorded steps, and room for a slow-motion stunt or a frozen panel.
         long limit = r.FramesFor(ride->header.steps * ride->header.fixedStep * 3 + 10);
         // A replay that never reports its end stops at the limit, and a quit raised during a
         // frame ends it early.
         for (long i = 0; i < limit && !RideReplay::replayDone() && !r.quit_; ++i)
           r.Frames(1);
         // Printed before the verdict is asked for, so a ride that differed leaves its dump as
         // well.
         r.PrintDump();
         std::string verdict;
         if (!RideReplay::ReplayVerdict(verdict)) return r.Fail(c, c.source + ": " + verdict);
         engine::Log::Info("replay: " + verdict);
         return true;
       }},
      // The bicycle's own word, checked here so a typo stops the run early.
      {"autopilot", "on|off", "let the bicycle ride its route by itself",
       [](const Line& l, Command& c, std::string& why) {
         // The value is thrown away: OnOff only checks the form, and HandOverArgs then stores the
         // word and its argument as text for the subsystem.
         bool on = false;
         return l.Args(1, 1, why) && l.OnOff(1, on, why) && HandOverArgs(l, c, why);
       },
       [](Runner& r, const Command& c) { return r.HandOver(c); }},
  };
  return words;
}

// The table is searched first, so autopilot gets its own row and stricter parse even when
// engine::Automation has a handler of that name.
const ScriptWord* ScriptWords::Find(std::string_view word) {
  for (const ScriptWord& w : All())
    if (w.word == word) return &w;
  // One row serves every word that is handed over. Its own word is empty, so the real one travels
  // in ScriptCommand::word, set by HandOverArgs. It is static because the returned pointer must
  // outlive the call.
  static const ScriptWord handedOver = {"", "", "", &HandOverArgs,
                                        [](Runner& r, const Command& c) { return r.HandOver(c); }};
  // Asked at each call, so a word is known only once its handler is registered.
  if (engine::Automation::HasCommand(std::string(word))) return &handedOver;
  return nullptr;
}

std::string ScriptWords::Usage() {
  std::string text = "script lines (--script), one per line, # starts a comment:\n";
  for (const ScriptWord& w : All()) {
    // The help starts after 25 characters: "  seed N" has 8 and gets 17 blanks. A head of exactly
    // 25 already moves the help to the next line, as no blank would be left between them.
    std::string head = "  " + std::string(w.word);
    if (!w.args.empty()) head += " " + std::string(w.args);
    // The help in the options' column, on a line of its own when the words are long.
    head = head.size() < 25 ? head + std::string(25 - head.size(), ' ')
                            : head + "\n" + std::string(25, ' ');
    text += head + std::string(w.help) + "\n";
  }
  return text + "  (and the words the game's subsystems add, such as controls)\n";
}

}  // namespace headless

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Script words that a subsystem handles itself ("autopilot on"). The runner
// asks here for every word it does not know; a handler returns false with
// `error` set when the command cannot be carried out.
class Automation {
 public:
  using Handler = std::function<bool(const std::vector<std::string>& args, std::string& error)>;

  // Adds or replaces the handler for `name`.
  static void AddCommand(const std::string& name, Handler handler);
  static void RemoveCommand(const std::string& name);
  static bool HasCommand(const std::string& name);
  // False with `error` set when there is no handler or the handler failed.
  static bool Run(const std::string& name, const std::vector<std::string>& args,
                  std::string& error);
  // A check of a command's arguments that needs no running game, made on
  // every line before the script starts, so a bad line is bad input.
  static void AddCheck(const std::string& name, Handler check);
  // True when the arguments pass (or nothing checks `name`).
  static bool Check(const std::string& name, const std::vector<std::string>& args,
                    std::string& error);
};

}  // namespace engine

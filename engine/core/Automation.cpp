/*
 * Keeps two separate tables of functions by name: commands to run, and checks of their arguments.
 * Both are shared by the whole program. Run does not consult the checks, so a caller that wants
 * them must call Check first; an unknown name passes Check but fails Run.
 */
#include "engine/core/Automation.h"

#include <exception>
#include <map>

namespace engine {

namespace {
std::map<std::string, Automation::Handler>& Handlers() {
  // Built on the first call, so a static initialiser elsewhere can register a command whatever the
  // order of initialisation.
  static std::map<std::string, Automation::Handler> handlers;
  return handlers;
}
std::map<std::string, Automation::Handler>& Checks() {
  static std::map<std::string, Automation::Handler> checks;
  return checks;
}
}  // namespace

void Automation::AddCheck(const std::string& name, Handler check) {
  Checks()[name] = std::move(check);
}

bool Automation::Check(const std::string& name, const std::vector<std::string>& args,
                       std::string& error) {
  auto it = Checks().find(name);
  return it == Checks().end() || it->second(args, error);
}

void Automation::AddCommand(const std::string& name, Handler handler) {
  Handlers()[name] = std::move(handler);
}

void Automation::RemoveCommand(const std::string& name) {
  Handlers().erase(name);
}

bool Automation::HasCommand(const std::string& name) {
  return Handlers().count(name) != 0;
}

bool Automation::Run(const std::string& name, const std::vector<std::string>& args,
                     std::string& error) {
  auto it = Handlers().find(name);
  if (it == Handlers().end()) {
    error = "nothing handles '" + name + "' in this build";
    return false;
  }
  // Copied so a handler may replace or remove itself while it runs.
  Handler handler = it->second;
  try {
    // A handler that returns false has to fill in the error itself; only exceptions get a message
    // here.
    return handler(args, error);
  } catch (const std::exception& e) {
    error = "'" + name + "' threw: " + e.what();
  } catch (...) {
    error = "'" + name + "' threw";
  }
  return false;
}

}  // namespace engine

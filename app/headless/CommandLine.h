#pragma once

#include <span>
#include <string>

#include "engine/platform/LaunchOptions.h"

namespace headless {

// One command-line option: its name, a second spelling, what its value is
// called (none for a switch), the line the usage gives it, and what it does
// to the options; false with `error` for a value it cannot use.
struct CommandLineOption {
  const char* name;
  const char* alias;
  const char* value;
  const char* help;
  bool (*apply)(engine::LaunchOptions& options, const std::string& value, std::string& error);
};

class CommandLine {
 public:
  // Every option, in the order the usage lists them: parsing and the usage
  // both read this table.
  static std::span<const CommandLineOption> Options();
  // Fills `options` from argv; false with `error` naming the bad argument.
  static bool Parse(int argc, const char* const* argv, engine::LaunchOptions& options,
                    std::string& error);
  // Whether any argument asks for the usage (--help, -h), whatever else is
  // on the line: the usage is what a person who typed it wants.
  static bool WantsHelp(int argc, const char* const* argv);
  // The options and the script language.
  static std::string Usage();
};

}  // namespace headless

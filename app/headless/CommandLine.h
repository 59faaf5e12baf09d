#pragma once

#include <string>

#include "engine/platform/LaunchOptions.h"

namespace headless {

class CommandLine {
 public:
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

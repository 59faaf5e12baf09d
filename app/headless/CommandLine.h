#pragma once

#include <string>

#include "engine/platform/LaunchOptions.h"

namespace headless {

class CommandLine {
 public:
  // Fills `options` from argv; false with `error` naming the bad argument.
  static bool Parse(int argc, const char* const* argv, engine::LaunchOptions& options,
                    std::string& error);
  static const char* Usage();
};

}  // namespace headless

#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

// The shortest decimal text that reads back as the same float, so 61.3 is
// written as 61.3 and not as its double expansion. Where the standard
// library cannot format floats itself (the browser build's), the shortest of
// 6 to 9 significant digits that reads back exactly is the same text.
inline std::string ShortestFloatText(float value) {
  char buffer[32];
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec == std::errc()) return std::string(buffer, end);
#endif
  for (int digits = 6; digits <= 9; ++digits) {
    int n = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (n > 0 && std::strtof(buffer, nullptr) == value) return std::string(buffer, n);
  }
  return std::to_string(value);
}

}  // namespace engine

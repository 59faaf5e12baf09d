#pragma once

#include <string>

namespace content {

// The folder holding the content's data files (data/bicycles.json and the
// rest): the installed copy, or the source tree when run from the build.
const std::string& ContentFolder();

}  // namespace content

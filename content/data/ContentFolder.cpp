/*
 * Finds the content folder on the first call and returns that same string afterwards.
 */
#include "content/data/ContentFolder.h"

#include "engine/platform/DataFolder.h"

namespace content {

const std::string& ContentFolder() {
  static const std::string folder =
      engine::DataFolder::Find("data/bicycles.json", SPOKES_CONTENT_DIR);
  return folder;
}

}  // namespace content

/*
 * Pins the graphics driver libraries already loaded in the process, picked out by fragments of
 * their names, so they stay mapped until exit; an Emscripten build does nothing here.
 */
#include "app/desktop/SystemLeaks.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <cstring>
#include <string>
#include <vector>

namespace desktop {

void KeepGraphicsDriversLoaded() {
#ifndef __EMSCRIPTEN__
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        const char* n = info->dlpi_name;
        if (n && (std::strstr(n, "_dri") || std::strstr(n, "LLVM") || std::strstr(n, "gallium") ||
                  std::strstr(n, "mesa")))
          static_cast<std::vector<std::string>*>(out)->push_back(n);
        return 0;
      },
      &names);
  // RTLD_NOLOAD loads nothing new; RTLD_NODELETE marks the copy already there.
  for (const std::string& n : names)
    dlopen(n.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace desktop

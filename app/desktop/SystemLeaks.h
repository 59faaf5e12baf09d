#pragma once

namespace desktop {

// The system's GL driver, X and D-Bus libraries keep small allocations
// until the process ends. The sanitizer build's leak check is told to pass
// over them (through __lsan_default_suppressions in each executable), so
// its reports stay about our own code.
inline const char* SystemLeakSuppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libGLdispatch.so\n"
         "leak:libgallium\n"
         "leak:_dri.so\n"
         "leak:libLLVM\n"
         "leak:libSDL2\n";
}

// The GL driver unloads with its last context, and a leak report from an
// unloaded library names no module, so no suppression could match it.
// Keeping the loaded driver libraries resident keeps their names.
void KeepGraphicsDriversLoaded();

}  // namespace desktop

/*
 * LeakSanitizer looks this hook up by name for its suppression list.
 */
#include "app/desktop/SystemLeaks.h"

extern "C" const char* __lsan_default_suppressions() {
  return desktop::SystemLeakSuppressions();
}

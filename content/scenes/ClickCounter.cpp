/*
 * Adds each click to a running total and rewrites the label if set.
 */
#include "content/scenes/ClickCounter.h"

namespace content {

void ClickCounter::Count() {
  ++clicks_;
  Show();
}

void ClickCounter::Show() {
  if (!label) return;
  label->text = prefix + std::to_string(clicks_);
}

}  // namespace content

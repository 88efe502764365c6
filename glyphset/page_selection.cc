/*
 * Decides at each page's start whether the wrapped writer sees that page, counting the pages let
 * through.
 */
#include "glyphset/page_selection.h"

namespace glyphset {

void PageSelection::begin_page(int64_t page_number, double width, double height) {
  on_ = pages_.contains(page_number);
  if (!on_) return;
  ++passed_;
  out_.begin_page(page_number, width, height);
}

void PageSelection::end_page() {
  if (on_) out_.end_page();
  // Cleared so that calls between pages reach nothing until the next begin_page.
  on_ = false;
}

}  // namespace glyphset

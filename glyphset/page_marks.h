// The texts above and below every page (--header-left ... --footer-right):
// three on the header's line, three on the footer's, their fields filled in
// for each page. They are set as the header of --header is set, in a
// 10 x 10 character box whatever the text's size, and span the page's text
// area whatever its columns.
//
//   | left margin            page's text area          right limit |
//   | {file}                   {title}                 {page} / {pages} |  baseline top + 10
//   +--------------------------------------------------------------+
//   |                          ...                                 |
//   +--------------------------------------------------------------+
//   | {date}                                                       |  box top bottom - 10
#ifndef GLYPHSET_PAGE_MARKS_H_
#define GLYPHSET_PAGE_MARKS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "glyphset/header_fields.h"
#include "glyphset/page_header.h"
#include "glyphset/page_options.h"

namespace glyphset {

struct GlyphsetRun;
struct Options;

// What the job knows of the texts before the first page.
struct PageMarks {
  std::array<std::string, kMarkSlots> texts;  // with fields; empty: nothing there
  FieldValues values;                         // all but the page's number
};

// The texts of a run: those of the options, and --header's text and counter
// where they leave the header's left or right side empty. `pages` is what
// the counting pass found.
PageMarks page_marks_for(const Options& options, int64_t pages);

// Where the left, centre and right texts of one line go.
struct MarkLine {
  std::array<double, 3> x{};
  std::array<std::size_t, 3> chars{};  // how many characters of each are set
};

// The right text ends at `right`, the centre one stands in the middle, the
// left one begins at `left`; none begins left of `left`. The right text has
// the first claim, then the centre, then the left: a text is cut short,
// between characters, where it would come nearer the next one than one
// character box, and where it would pass `right`. A space is a half box and a
// half wide (see page_marks.cc).
MarkLine place_mark_line(const std::array<std::vector<HeaderChar>, 3>& texts, double left,
                         double right);

// Draws the texts of the page just begun (run.marks must be set). A page past
// the count gets none, as with --header.
void draw_page_marks(GlyphsetRun& run);

}  // namespace glyphset

#endif  // GLYPHSET_PAGE_MARKS_H_

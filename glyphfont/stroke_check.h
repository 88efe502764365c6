// How far a glyph's bitmap keeps the shape of its outline, drawn at the same
// size with anti-aliasing (its coverage, 0..255 a pixel):
//
//   lost stroke     a stroke of the outline at least half a pixel thick
//                   (its coverage across it adds up to 128 or more), with
//                   no ink of the bitmap on it or beside it along three
//                   columns (or rows) or more; a thin stroke spread over
//                   two rows at a third of a pixel each counts too
//   filled counter  a hole of the outline (pixels covered less than half,
//                   joined side by side, that do not reach the cell's
//                   edge) that the bitmap inks all over
#ifndef GLYPHFONT_STROKE_CHECK_H_
#define GLYPHFONT_STROKE_CHECK_H_

#include <cstdint>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"

namespace glyphfont {

struct StrokeCheck {
  int lost_strokes = 0;
  int filled_counters = 0;
  bool faulty() const { return lost_strokes > 0 || filled_counters > 0; }
};

// The bitmap against the coverage, bitmap.dots * bitmap.dots values top row
// first; a coverage of another length finds nothing.
StrokeCheck check_strokes(const fontfile::GlyphBitmap& bitmap,
                          const std::vector<uint8_t>& coverage);

// One glyph that failed the check, for the report.
struct StrokeFault {
  int record = 0;  // plain GB 2312 record, or a code point in a Unicode file
  uint32_t code_point = 0;
  StrokeCheck check;
};

// The report's section: a heading with the counts, then one line a glyph,
// "B0A1 U+554A 啊 lost 1 stroke, filled 1 counter" (the GB 2312 code only for
// a .fon file).
std::string stroke_report(const std::vector<StrokeFault>& faults, bool gb_codes);

}  // namespace glyphfont

#endif  // GLYPHFONT_STROKE_CHECK_H_

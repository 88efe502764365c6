// Where characters go on a page (US Letter unless --paper says otherwise).
// Lengths are PostScript points (1/72 inch) in double precision; the origin is
// the bottom left corner of the page and y grows upwards. A glyph box spans
// from the pen's baseline pen_y up to pen_y + H.
#ifndef GLYPHSET_LAYOUT_H_
#define GLYPHSET_LAYOUT_H_

#include <cmath>
#include <cstdint>
#include <optional>

#include "fontfile/fontfile.h"
#include "glyphset/paper.h"
#include "platform/char_width.h"
#include "platform/gb_unicode.h"

namespace glyphset {

struct LayoutSettings {
  double char_width = 10;    // W
  double char_height = 10;   // H
  double left_margin = 72;   // x at which every line starts
  double right_limit = 540;  // no character may end right of this x
  double top_limit = 720;    // top of the text area
  double bottom_limit = 72;  // a line whose pen_y - H lies below this does not fit
  double paragraph_indent = 0;
  double char_spacing = 0;
  double line_spacing = 2;
  double paragraph_spacing = 0;
};

// The settings every page starts with: margins of one inch all round.
inline LayoutSettings settings_for(const PaperSize& paper) {
  LayoutSettings s;
  s.right_limit = paper.width - 72.0;
  s.top_limit = paper.height - 72.0;
  return s;
}

struct PenState {
  double pen_x = 0;
  double pen_y = 0;
  double line_height = 0;   // tallest H on the current line; 0: nothing placed yet
  bool run_open = false;    // a Courier text run is open in the document
  int64_t page_number = 0;  // pages begun so far
  double gray_level = 0;
  // The box of the character set last on the line, which a combining mark
  // is drawn over.
  double last_char_x = 0;
  double last_char_width = 0;
};

// The page number as the progress text and the page-number mark show it and
// as the page limit (-e) sees it: a 16-bit counter, so the page after 32767
// is -32768, and a limit of 32767 is never passed. The page count itself (a
// header's "n / N") does not wrap.
inline int page_counter(int64_t pages_begun) {
  return static_cast<int>(((pages_begun + 32768) & 0xFFFF) - 32768);
}

// The GB 2312 code that draws a marked character of a full column whose
// code it shares (U+2014 drawn as the code of U+2015); nothing for any other.
inline std::optional<fontfile::GbCode> gb_code_in_full_column(uint32_t code_point,
                                                              platform::CharRoom room) {
  if (room != platform::CharRoom::kFull) return std::nullopt;
  const int record = platform::gb2312_record_for(code_point);
  if (record < 0) return std::nullopt;
  return fontfile::gb_code_of(record);
}

// The comparisons are strict on purpose: a character that ends exactly at the
// right limit stays on the line, a line exactly at the bottom limit still fits.

// True when the current line does not fit on the page.
inline bool below_bottom(const PenState& pen, const LayoutSettings& s) {
  return pen.pen_y - s.char_height < s.bottom_limit;
}

// True when a single-byte character (half a glyph wide) would pass the right limit.
inline bool text_byte_passes_right(const PenState& pen, const LayoutSettings& s) {
  return pen.pen_x + s.char_width / 2.0 > s.right_limit;
}

// True when a glyph would pass the right limit.
inline bool glyph_passes_right(const PenState& pen, const LayoutSettings& s) {
  return pen.pen_x + s.char_width > s.right_limit;
}

// How far the pen moves after a single-byte character: half a glyph and half
// the character spacing, a half-width column.
inline double text_byte_advance(const LayoutSettings& s) {
  return (s.char_width + s.char_spacing) * 0.5;
}

// How far the pen moves after a glyph.
inline double glyph_advance(const LayoutSettings& s) { return s.char_width + s.char_spacing; }

// The x of the first tab stop right of pen_x, the stops standing every
// tab_size half-width columns from the left margin. A pen a millionth of a
// column short of a stop counts as standing on it, since the pen gets there
// by adding column widths one by one. The pen itself (no move) when the
// column width is not positive or tab_size is not; NaN or infinity when the
// settings are so wild that the stop is not a number.
inline double next_tab_stop(double pen_x, const LayoutSettings& s, int tab_size) {
  const double column = text_byte_advance(s);
  if (!(column > 0) || tab_size <= 0) return pen_x;
  const double columns = (pen_x - s.left_margin) / column;
  const double stops_passed = std::floor((columns + 1e-6) / tab_size);
  return s.left_margin + (stops_passed + 1) * tab_size * column;
}

// The baseline of the next line: down by the tallest H of the finished line,
// or by the current H when nothing was placed on it, then by the line spacing.
// Two subtractions, in this order, so the rounding is always the same.
inline double next_line_y(const PenState& pen, const LayoutSettings& s) {
  double y = pen.pen_y;
  if (pen.line_height == 0) y -= s.char_height;
  y -= pen.line_height + s.line_spacing;
  return y;
}

}  // namespace glyphset

#endif  // GLYPHSET_LAYOUT_H_

// Vertical setting (--vertical): columns read from top to bottom, the first at
// the right margin and each next one to the left of the one before.
//
// The layout itself does not change: it lays the text out on the page turned a
// quarter counterclockwise, where a column is a line, and every position is
// turned back onto the page as it is drawn. On the turned page
//
//        page (points, origin bottom left)        turned page
//        +-------------------+                    +--------------------+
//        | 3   2   1         |  top       ->      | 1 ---------->      |  left is the top
//        | |   |   |         |                    | 2 ---------->      |  of the page,
//        | v   v   v         |                    | 3 ---------->      |  top its right
//        +-------------------+                    +--------------------+
//
// a point (x, y) stands at (y, L - x) on the page, L being the page's height
// (the turned page's width): x runs down a column from the top edge, y across
// the columns from the left edge. A character box W along the line and H
// across it is therefore H wide and W high on the page.
//
// Beside the turning, the characters that stand differently in a column: the
// punctuation marks' vertical forms, and the Latin runs, upright in one cell
// when short, else lying along the column.
#ifndef GLYPHSET_VERTICAL_LAYOUT_H_
#define GLYPHSET_VERTICAL_LAYOUT_H_

#include <cstdint>
#include <string_view>

#include "fontfile/fontfile.h"
#include "glyphset/layout.h"
#include "glyphset/page_options.h"
#include "glyphset/paper.h"

namespace glyphset {

// A box on the page: (x, y) its bottom left corner.
struct PageBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct PagePoint {
  double x = 0;
  double y = 0;
};

// The page turned: its width is the paper's height.
inline PaperSize turned_paper(const PaperSize& paper) {
  return PaperSize{paper.height, paper.width};
}

// The margins as the turned page sees them: its top is the page's right,
// its right the page's bottom, its bottom the page's left, its left the top.
inline Margins turned_margins(const Margins& m) {
  return Margins{m.right, m.bottom, m.left, m.top};
}

// The page options with their margins turned; the rest as given.
inline PageOptions turned_page_options(const PageOptions& page) {
  PageOptions turned = page;
  if (page.margins) turned.margins = turned_margins(*page.margins);
  return turned;
}

// The point of the turned page at (x, y) on the page; page_length is the
// page's height.
inline PagePoint page_point(double x, double y, double page_length) {
  return PagePoint{y, page_length - x};
}

// The box of the turned page from (x, y), `along` long on its line and
// `across` high, on the page: across wide, along high.
inline PageBox page_box(double x, double y, double along, double across, double page_length) {
  return PageBox{y, page_length - x - along, across, along};
}

// The settings of the page itself (for what stays horizontal, the header and
// footer) from those of the turned page: its left margin is the last column's
// limit, its top the top of the columns, its bottom their foot, W and H
// swapped. right_limit is the right limit of the last of `columns`.
LayoutSettings unturned_settings(const LayoutSettings& s, const PaperSize& turned,
                                 const ColumnGeometry& columns);

// How a mark's vertical form comes from its horizontal glyph when the face has
// no glyph for it.
enum class VerticalDerivation {
  kMoved,   // the ink's place mirrored to the upper right: ，、。．：；！？
  kTurned,  // turned 90 degrees clockwise: brackets, quotation marks, ――, ……
};

// A character that stands differently in a column.
struct VerticalForm {
  uint32_t code_point = 0;  // the character in the text
  uint32_t vertical = 0;    // its Unicode vertical form; 0 when Unicode has none
  VerticalDerivation how = VerticalDerivation::kMoved;
  // The character whose horizontal glyph is moved or turned: the mark itself,
  // or for a quotation mark the corner bracket whose vertical form it takes
  // (“” as ﹃﹄, ‘’ as ﹁﹂).
  uint32_t source = 0;
};

// The vertical form of a character; null for a character that stands in a
// column as it stands in a line.
const VerticalForm* vertical_form_of(uint32_t code_point);

// The glyph turned 90 degrees clockwise: row 0 becomes the rightmost column.
fontfile::GlyphBitmap turned_clockwise(const fontfile::GlyphBitmap& glyph);

// The glyph with its ink moved as a whole so that the ink stands as far from
// the top and right edges as it stood from the bottom and left ones; a blank
// glyph stays blank.
fontfile::GlyphBitmap moved_to_upper_right(const fontfile::GlyphBitmap& glyph);

// The glyph of the vertical form made from the horizontal glyph of its source.
fontfile::GlyphBitmap derived_vertical_glyph(const VerticalForm& form,
                                             const fontfile::GlyphBitmap& source);

// True for an ASCII letter or digit, the characters that may stand upright.
inline bool upright_character(int c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// True when a Courier run stands upright in one cell (tate-chu-yoko): one or
// two ASCII letters or digits. Any other run lies along the column.
bool stands_upright(std::string_view run);

}  // namespace glyphset

#endif  // GLYPHSET_VERTICAL_LAYOUT_H_

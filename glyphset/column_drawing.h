// Drawing in vertical setting (--vertical): the layout places characters on
// the turned page (vertical_layout.h), and these functions draw them on the
// page, the punctuation in its vertical forms, the Latin runs upright or lying
// along the column. x is always an x of the turned page with the column of
// --columns already added; y is the pen's baseline there.
#ifndef GLYPHSET_COLUMN_DRAWING_H_
#define GLYPHSET_COLUMN_DRAWING_H_

#include "fontfile/unicode_glyphs.h"
#include "glyphset/run.h"
#include "glyphset/vertical_layout.h"

namespace glyphset {

// What a glyph of the current GB 2312 font is drawn as in a column: a mark
// with a vertical form in that form (from the face's Unicode file when it has
// it, else made from the horizontal glyph), any other glyph itself, upright.
struct ColumnGlyph {
  // The glyph itself, or the form under a key of its own, above every code
  // point: one per character of the text, so that each form stands for its
  // own character (“ and 『 share ﹃ on the page, not in a copied text).
  GlyphRef glyph;
  const VerticalForm* form = nullptr;  // null: the glyph itself
  // The form's place in the face's Unicode file; width kNone when it is made.
  fontfile::UnicodeGlyphPlace place;
};
ColumnGlyph column_glyph_of(GlyphsetRun& run, const GlyphRef& glyph);
// True for a glyph that column_glyph_of certainly leaves as it is: one of the
// rows from 0xB0 on, which hold the Chinese characters alone. Asked first,
// since nearly every glyph of a text is one.
inline bool upright_in_column(const GlyphRef& glyph) {
  return glyph.lead >= 0xB0 && glyph.text_code_point == 0;
}
// Its bitmap, read or made.
fontfile::GlyphBitmap column_glyph_bitmap(GlyphsetRun& run, const ColumnGlyph& glyph);

// A narrow glyph of a Unicode file as a column draws it: turned clockwise, under
// a key of its own.
GlyphRef turned_narrow_glyph(const GlyphRef& glyph);

// A glyph of the current GB 2312 font in the box at x on the pen's line, as
// column_glyph_of says; called by name when the prescan defined it.
void draw_gb_glyph_in_column(GlyphsetRun& run, double x, const GlyphRef& glyph);

// A glyph of a Unicode file at x: a wide one upright (a mark in its vertical
// form, when the file has it), a narrow one turned clockwise, as the Latin
// text it belongs with lies along the column.
void draw_marked_glyph_in_column(GlyphsetRun& run, double x, const GlyphRef& glyph,
                                 const fontfile::UnicodeGlyphPlace& place);

// A Courier run begins at x with its baseline at y (both on the turned page).
void open_column_text(GlyphsetRun& run, double x, double y);
// The run ends: drawn upright in one cell when it is one or two letters or
// digits, with blanks around them or none (the cell begins at the word and
// reaches over the blanks after it; the pen moves on by what they lack of a
// whole cell), else lying along the column.
void close_column_text(GlyphsetRun& run);

// The character box in the writer's terms: W across the column is the width
// on the page, the box along it the height.
void set_column_char_size(GlyphsetRun& run);

// Draws what stays horizontal as a page begins (the header, the texts above
// and below the page) with the page's own settings, then restores the turned
// ones.
void draw_unturned_marks(GlyphsetRun& run, void (*draw)(GlyphsetRun&));

}  // namespace glyphset

#endif  // GLYPHSET_COLUMN_DRAWING_H_

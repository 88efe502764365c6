// Drawing in vertical setting (--vertical): the layout places characters on
// the turned page (vertical_layout.h), and these functions draw them on the
// page, the punctuation in its vertical forms, the Latin runs upright or lying
// along the column. x is always an x of the turned page with the column of
// --columns already added; y is the pen's baseline there.
#ifndef GLYPHSET_COLUMN_DRAWING_H_
#define GLYPHSET_COLUMN_DRAWING_H_

#include "fontfile/unicode_glyphs.h"
#include "glyphset/run.h"

namespace glyphset {

// A glyph of the current GB 2312 font in the box at x on the pen's line: a
// mark with a vertical form in that form (from the face's Unicode file when
// it has it, else derived from the horizontal glyph), any other upright.
void draw_gb_glyph_in_column(GlyphsetRun& run, double x, const GlyphRef& glyph);

// A glyph of a Unicode file at x: a wide one upright (a mark in its vertical
// form, when the file has it), a narrow one turned clockwise, as the Latin
// text it belongs with lies along the column.
void draw_marked_glyph_in_column(GlyphsetRun& run, double x, const GlyphRef& glyph,
                                 const fontfile::UnicodeGlyphPlace& place);

// A Courier run begins at x with its baseline at y (both on the turned page).
void open_column_text(GlyphsetRun& run, double x, double y);
// The run ends: drawn upright in one cell (one or two letters or digits; a
// single one then takes the whole cell, moving the pen on by the half it
// lacks) or lying along the column.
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

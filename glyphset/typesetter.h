// Pages, lines and characters: the operations that move the pen and write the
// page framing, text runs and glyphs into the document.
#ifndef GLYPHSET_TYPESETTER_H_
#define GLYPHSET_TYPESETTER_H_

#include "glyphset/prescan.h"
#include "glyphset/run.h"

namespace glyphset {

// Writes the prolog; with a reuse threshold of 2 or more the prescan runs
// inside it and its definitions close the prolog. Ends by starting the
// progress text with "Page:".
PrescanResult write_prolog(GlyphsetRun& run);
// Counts the page, shows its number in the progress text, writes the
// page-open line and puts the pen on the first line.
void begin_page(GlyphsetRun& run);
// Closes the text run, writes the page-number mark (with -p) and the page-close line.
void end_page(GlyphsetRun& run);
// Closes an open Courier text run; nothing when none is open.
void close_run(GlyphsetRun& run);
// Moves the pen to the start of the next line, breaking the page when that
// line does not fit.
void new_line(GlyphsetRun& run);
// One single-byte character, 0..160: line feed, form feed, ignored control
// bytes, or a character of a Courier run.
void place_text_byte(GlyphsetRun& run, int byte);
// One double-byte character; trail is -1 when the input ended after the lead.
void place_glyph(GlyphsetRun& run, int lead, int trail);

}  // namespace glyphset

#endif  // GLYPHSET_TYPESETTER_H_

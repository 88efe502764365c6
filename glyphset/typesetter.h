// Pages, lines and characters: the operations that move the pen and decide
// the breaks, handing the page framing, text runs and glyphs to the document
// writer.
#ifndef GLYPHSET_TYPESETTER_H_
#define GLYPHSET_TYPESETTER_H_

#include "glyphset/run.h"

namespace glyphset {

// Counts the page, shows its number in the progress text, begins the page in
// the document (with its header, when there is one) and puts the pen on the
// first line.
void begin_page(GlyphsetRun& run);
// Closes the text run, marks the page number (with -p) and ends the page.
void end_page(GlyphsetRun& run);
// Closes an open Courier text run; nothing when none is open.
void close_run(GlyphsetRun& run);
// Moves the pen to the start of the next line, breaking the page when that
// line does not fit.
void new_line(GlyphsetRun& run);
// One single-byte character, 0..160: line feed, form feed, tab, ignored
// control bytes, or a character of a Courier run. With --wrap=words a word
// byte is held back in run.pending, and a space, tab, line feed or form feed
// first sets what is held.
void place_text_byte(GlyphsetRun& run, int byte);
// One double-byte character; trail is -1 when the input ended after the lead.
// With --wrap=words it is held back in run.pending.
void place_glyph(GlyphsetRun& run, int lead, int trail);
// A character of a mark (see text_decoder.h): one beyond GB 2312, or one set
// half-width. Its glyph comes from the current face's Unicode file, else from
// the song face's; one that neither has is drawn as □ and counted in
// run.without_glyph. A full-width character takes a glyph's column, a
// half-width one a single-byte character's, and a combining mark is drawn over
// the character before it and takes no room. With --wrap=words it is held
// back in run.pending.
void place_marked(GlyphsetRun& run, uint32_t code_point, platform::CharRoom room);
// Sets the characters held back by --wrap=words, on a new line when they do
// not fit on the rest of this one; nothing when none are held. Whatever
// changes the settings or moves the pen calls it first.
void flush_pending(GlyphsetRun& run);

}  // namespace glyphset

#endif  // GLYPHSET_TYPESETTER_H_

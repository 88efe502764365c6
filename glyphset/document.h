// The PostScript document: every line glyphset writes is spelled here, and
// nowhere else. Numbers go out in the "%g" form of platform/number_text.h.
//
// A document is the prolog (procedures b e m s p f d i and the Courier font F1,
// then any reuse procedures c<slot><index>), pages framed by "b ... e", and the
// trailer "end" with the end-of-job byte 4.
#ifndef GLYPHSET_DOCUMENT_H_
#define GLYPHSET_DOCUMENT_H_

#include "fontfile/fontfile.h"
#include "platform/out_buffer.h"

namespace glyphset {

// Prolog lines up to the Courier font; reuse procedures may follow. GBdict has
// room for 800 entries, or for the definitions and the 16 procedures and names
// of the prolog when they need more (a level-1 printer never grows it).
void write_prolog_head(platform::OutBuffer& out, std::size_t definitions);
void write_prolog_end(platform::OutBuffer& out);

void write_page_open(platform::OutBuffer& out, double width, double height);
void write_page_number_mark(platform::OutBuffer& out, int page_number);
void write_page_close(platform::OutBuffer& out);

void write_run_open(platform::OutBuffer& out, double x, double y);
// One character of a text run: the byte itself, or a backslash and three octal
// digits for the characters PostScript strings treat specially and above 126.
void write_run_char(platform::OutBuffer& out, int byte);
void write_run_close(platform::OutBuffer& out);

void write_inline_glyph(platform::OutBuffer& out, double x, double y,
                        const fontfile::GlyphBitmap& bitmap);
// A call of a reuse procedure; g is 0..8177, so its name has four digits.
void write_glyph_call(platform::OutBuffer& out, double x, double y, fontfile::FontSlot slot,
                      fontfile::GlyphIndex g);
void write_glyph_definition(platform::OutBuffer& out, fontfile::FontSlot slot,
                            fontfile::GlyphIndex g, const fontfile::GlyphBitmap& bitmap);

void write_size_line(platform::OutBuffer& out, double width, double height);
void write_gray_line(platform::OutBuffer& out, double gray);
void write_trailer(platform::OutBuffer& out);

}  // namespace glyphset

#endif  // GLYPHSET_DOCUMENT_H_

// Putting a Unicode glyph file together (see fontfile/unicode_font.h): for
// every character of the Basic Multilingual Plane, the first glyph that the
// chain of sources has for it, asked one source after another as for a .fon
// file.
//
// Which width a character gets: a source with widths of its own (Unifont, a
// Unicode glyph file) gives each glyph as its design draws it, 8 or 16
// columns. A source that fills the whole cell (an outline or bitmap font, a
// .fon file) gives only the characters a terminal sets two columns wide
// (East Asian Wide and Fullwidth: hanzi, kana, Hangul, full-width forms), and
// the Ambiguous ones (Greek, ①, box drawing) only until a later source has a
// narrow glyph for them: such a character is narrow in a text laid out by a
// terminal's rule, and a whole-cell glyph squeezed into half a cell would
// lose its strokes.
#ifndef GLYPHFONT_UNICODE_BUILDER_H_
#define GLYPHFONT_UNICODE_BUILDER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "fontfile/unicode_font.h"
#include "glyphfont/glyph_source.h"

namespace glyphfont {

// A Unicode glyph file being put together from a chain of sources.
struct UnicodeChainedFont {
  int dots = 16;
  std::string bytes;  // unicode_file_size(dots) bytes: the header, the widths, the records
  // For every code point: the number of the source its glyph came from, -1
  // when it has none.
  std::vector<int> source_of;
  // For every code point: a whole-cell glyph of an Ambiguous character, which
  // a later narrow glyph replaces.
  std::vector<bool> replaceable;
  std::vector<int> filled_by;  // glyphs given by each source, in chain order
  // For every code point: true when its glyph is another form of the
  // character (a traditional form standing in for a simplified one).
  std::vector<bool> substituted;
};

// A file of no glyphs: the header of a file of that many dots (16, 24 or 32;
// any other gives 16), every width 0.
UnicodeChainedFont empty_unicode_font(int dots = 16);

// Adds the next source of the chain, asking it for each code point that
// has no glyph yet (or a replaceable one) and that the file can hold
// (holds_glyph). A blank answer counts as missing, except for a space
// (is_space_character), and so does a glyph of another size than the
// file's.
void add_unicode_source(UnicodeChainedFont& font, GlyphSource& source);

// False for the code points a file leaves without a glyph whatever its
// sources draw: the controls, the surrogates, private use (U+E000..U+F8FF,
// whose glyphs mean something else in every font) and the noncharacters.
bool holds_glyph(uint32_t code_point);

// The spaces, whose blank glyph is a glyph: U+0020, U+00A0, U+2000..U+200A,
// U+202F, U+205F and U+3000.
bool is_space_character(uint32_t code_point);

// The width a finished file gives a code point; kNone out of range.
fontfile::GlyphWidth width_in(const UnicodeChainedFont& font, uint32_t code_point);

}  // namespace glyphfont

#endif  // GLYPHFONT_UNICODE_BUILDER_H_

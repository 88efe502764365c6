// Unicode glyph files: the glyphs of one face for the characters of the
// Basic Multilingual Plane, beside the face's GB 2312 file (song16.fon and
// song16.uni). A text that needs no character beyond GB 2312 never opens one.
//
// The file, fixed-size parts read on demand:
//
//   offset 0      8 bytes   "GLYPHUNI"
//   offset 8      1 byte    dots: the glyph's side in pixels (16, 24 or 32)
//   offset 9      7 bytes   0
//   offset 16     65536 bytes, one per code point U+0000..U+FFFF: its width,
//                 0 no glyph, 1 narrow (dots/2 columns), 2 wide (dots columns)
//   offset 65552  65536 records of dots * dots / 8 bytes, code point order
//
// A record holds the glyph's rows, top row first, each row dots / 8 bytes with
// the leftmost column in the high bit of its first byte, as in a .fon record.
// A narrow glyph stands in the left half of its record; the right half is 0.
// A file cut short reads as if its missing bytes were 0: those code points
// have no glyph.
#ifndef FONTFILE_UNICODE_FONT_H_
#define FONTFILE_UNICODE_FONT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"

namespace fontfile {

enum class GlyphWidth : uint8_t { kNone = 0, kNarrow = 1, kWide = 2 };

constexpr char kUnicodeMagic[] = "GLYPHUNI";  // its 8 letters open the file
constexpr int64_t kUnicodeHeaderBytes = 16;
constexpr int64_t kUnicodeCodePoints = 65536;
constexpr int64_t kUnicodeRecordsAt = kUnicodeHeaderBytes + kUnicodeCodePoints;

// Bytes of one record of a file of that many dots.
constexpr int unicode_record_bytes(int dots) { return dots * dots / 8; }

// The size of a whole file of that many dots.
constexpr int64_t unicode_file_size(int dots) {
  return kUnicodeRecordsAt + kUnicodeCodePoints * unicode_record_bytes(dots);
}

// The Unicode file of a face, named after its GB 2312 file: "song16.fon"
// gives "song16.uni".
std::string unicode_font_name(const std::string& gb_font_name);

// The 16 bytes that open a file of that many dots.
std::string unicode_header(int dots);

// True when the file opens with the header of a file of that many dots. A
// file that does not is damaged, of another size, or no Unicode glyph file:
// the caller names it and uses none of it.
bool is_unicode_font(const FontFile& font, int dots = 16);

// The width of a code point's glyph; kNone beyond U+FFFF, for a byte past the
// end of the file, and for a width byte that is neither 1 nor 2.
GlyphWidth unicode_glyph_width(const FontFile& font, uint32_t code_point);

// The record of a code point, font.dots() on a side, as a .fon record; blank
// beyond U+FFFF and where the file is cut short.
GlyphBitmap read_unicode_glyph(const FontFile& font, uint32_t code_point);

}  // namespace fontfile

#endif  // FONTFILE_UNICODE_FONT_H_

// The built-in 8x8 font that draws every single-byte character: the shapes of
// the PC BIOS font (code page 437) for the codes 0 to 127, control codes
// included (1 a smiling face, 9 a ring, 127 a house).
//
// Glyph c is 8 bytes, top row first; in each byte the most significant bit is
// the leftmost pixel and a 1 bit is ink.
#ifndef GLYPHART_ASCII_FONT_H_
#define GLYPHART_ASCII_FONT_H_

#include <array>
#include <cstdint>

namespace glyphart {

constexpr int kAsciiGlyphs = 128;
constexpr int kAsciiRows = 8;

using AsciiGlyph = std::array<uint8_t, kAsciiRows>;

extern const std::array<AsciiGlyph, kAsciiGlyphs> ascii_font;

}  // namespace glyphart

#endif  // GLYPHART_ASCII_FONT_H_

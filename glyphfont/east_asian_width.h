// The East Asian Width of the characters of the Basic Multilingual Plane,
// as Unicode's EastAsianWidth.txt (version 15.0) gives it: what a terminal
// makes of each character, and so which glyph a Unicode glyph file holds for
// it when the source's own design does not say.
#ifndef GLYPHFONT_EAST_ASIAN_WIDTH_H_
#define GLYPHFONT_EAST_ASIAN_WIDTH_H_

#include <cstdint>

namespace glyphfont {

enum class EastAsianWidth { kWide, kAmbiguous, kOther };

// kWide for Wide and Fullwidth characters (hanzi, kana, Hangul, full-width
// forms), kAmbiguous for the Ambiguous ones (Greek, box drawing, “ ”, ①),
// kOther for the rest (Neutral, Narrow, Halfwidth) and beyond U+FFFF.
EastAsianWidth east_asian_width(uint32_t code_point);

}  // namespace glyphfont

#endif  // GLYPHFONT_EAST_ASIAN_WIDTH_H_

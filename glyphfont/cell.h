// Putting a glyph image from a font into the 16 x 16 cell of a record.
//
// An InkImage is what a font gives for one character: a rectangle of
// coverage values (0 none, 255 full) and where it stands against the pen
// origin on the baseline, in pixels of the size it was drawn at:
//
//        left
//   pen  |<->|
//        .   +-------+  ^ top (rows above the baseline, may be negative)
//        .   | image |  |
//   -----o---+-------+--+--- baseline
//        .<- advance ->.
//
// The cell is 16 * scale pixels square; its baseline lies `baseline` pixels
// below its top. A font drawn at 4x (scale 4) is reduced by taking the mean
// coverage of each 4 x 4 block.
#ifndef GLYPHFONT_CELL_H_
#define GLYPHFONT_CELL_H_

#include <cstdint>
#include <vector>

#include "fontfile/fontfile.h"

namespace glyphfont {

struct InkImage {
  int width = 0;
  int height = 0;
  int left = 0;     // columns from the pen origin to the image's first column
  int top = 0;      // rows from the baseline up to the image's first row
  int advance = 0;  // pen advance; 0 when the font does not say
  std::vector<uint8_t> coverage;  // width * height values, top row first
};

// Coverage a 4x cell pixel block must reach to be ink: thin strokes of kai
// and fangsong designs cover only part of a pixel, and a hinted one-bit
// rendering drops them.
constexpr double kInkThreshold = 0.3;

// The record of an image. The image is centred on its advance when the
// advance is narrower than the cell (8-wide glyphs, proportional letters),
// otherwise set at the pen origin. Ink that would stick out of the cell is
// moved back in as long as it fits (tall glyphs of fonts whose ascent and
// descent add up to more than the cell); what still does not fit is cut off.
// A pixel is ink when the mean coverage of its block is at least
// kInkThreshold. `scale` below 1 is taken as 1.
fontfile::GlyphBitmap place_in_cell(const InkImage& image, int scale, int baseline);

// True when the record has no ink.
bool is_blank(const fontfile::GlyphBitmap& bitmap);

}  // namespace glyphfont

#endif  // GLYPHFONT_CELL_H_

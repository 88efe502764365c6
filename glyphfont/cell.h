// Putting a glyph image from a font into the cell of a record, 16, 24 or 32
// pixels on a side.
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
// The cell is dots * scale pixels square; its baseline lies `baseline`
// pixels below its top. A font drawn at 4x (scale 4) is reduced by taking the
// mean coverage of each 4 x 4 block.
#ifndef GLYPHFONT_CELL_H_
#define GLYPHFONT_CELL_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "fontfile/fontfile.h"

namespace glyphfont {

struct InkImage {
  int width = 0;
  int height = 0;
  int left = 0;                   // columns from the pen origin to the image's first column
  int top = 0;                    // rows from the baseline up to the image's first row
  int advance = 0;                // pen advance; 0 when the font does not say
  std::vector<uint8_t> coverage;  // width * height values, top row first
};

// Coverage a 4x cell pixel block must reach to be ink, unless a source
// chooses its own: thin strokes of kai and fangsong designs cover only part
// of a pixel, and a hinted one-bit rendering drops them.
constexpr double kInkThreshold = 0.3;

// Where the glyphs of one source stand: the same for all of its glyphs, so
// that characters of one font line up with each other.
struct Placement {
  int dots = 16;                     // the record's side: 16, 24 or 32
  int scale = 1;                     // the cell is dots * scale pixels square; below 1 is 1
  int baseline = 14;                 // pixels (at scale) from the cell top down to the baseline
  double threshold = kInkThreshold;  // mean coverage of a block that makes it ink
};

// The record of an image, or nothing when its ink is wider or taller than
// the cell (the next source may have a glyph that fits).
//
// An image narrower than the cell is centred on its advance, unless its ink
// runs from the pen origin to the advance: such a glyph (box drawing, a
// rule meant to join its neighbours) stands by its own bearings from the
// cell's left edge. Ink that would stick out of the cell is moved back in; the
// source's baseline should make that rare. Coverage too faint to make a
// pixel ink on its own does not count towards the ink's size.
std::optional<fontfile::GlyphBitmap> place_in_cell(const InkImage& image,
                                                   const Placement& placement);

// The mean coverage (0..255) of each pixel of the record, top row first,
// dots * dots values, the image placed as place_in_cell places it; nothing
// where place_in_cell gives nothing. Any side from 1 to 256 dots, so that a
// cell finer than any record (a glyph at printer resolution) can be
// measured too.
std::optional<std::vector<uint8_t>> cell_coverage(const InkImage& image,
                                                  const Placement& placement);

// True when the record has no ink.
bool is_blank(const fontfile::GlyphBitmap& bitmap);

}  // namespace glyphfont

#endif  // GLYPHFONT_CELL_H_

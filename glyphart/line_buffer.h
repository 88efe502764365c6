// The line buffer of glyphart: a band 16 rows high (24 or 32 with --dots) into
// which the characters of a text line are drawn side by side as cells, and
// which is printed as a block of as many text rows. Below, the band of 16.
//
//   column 0        8               24
//   row  0 +--------+----------------+
//          | blank  |                |
//   row  8 +--------+  16 x 16 glyph |   a single-byte cell shows its 8 x 8
//          | 8 x 8  |  from the font |   picture in the lower half; a Chinese
//   row 15 +--------+----------------+   cell fills all 16 rows
//
// A set pixel is drawn as the box character, a clear one as a space. The rows
// grow as wide as the widest block of the run needs; they are never cleared,
// since every column below `column` is drawn again before it is printed.
//
// A band of 24 or 32 rows has cells of 24 or 32 columns, half as wide for a
// single-byte code (its 8 x 8 picture drawn 12 or 16 pixels square) and a
// narrow glyph. A glyph of another size than the band's (a 16-dot glyph where
// the face lacks a file of the band's size) is scaled to the cell, each cell
// pixel taking the glyph pixel under its top left corner.
#ifndef GLYPHART_LINE_BUFFER_H_
#define GLYPHART_LINE_BUFFER_H_

#include <array>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"
#include "platform/out_buffer.h"

namespace glyphart {

constexpr int kBandRows = 16;
constexpr int kAsciiCellWidth = 8;
constexpr int kGlyphCellWidth = 16;

// The cells of a band of that many rows.
constexpr int glyph_cell_width(int dots) { return dots; }
constexpr int narrow_cell_width(int dots) { return dots / 2; }

struct LineBuffer {
  // `dots` other than 24 or 32 makes a band of 16 rows.
  explicit LineBuffer(char box_char, int dots = 16);

  // The 8 characters that draw each possible byte of a bitmap, most
  // significant bit first, so that drawing a byte is one copy.
  std::array<std::array<char, 8>, 256> pixel_runs;
  int dots = kBandRows;                  // the band's rows, the glyph cell's columns
  std::vector<std::string> line_buffer;  // `dots` rows
  // First free column; a multiple of 8. Wider than 16 bits so that a block
  // near the largest column limit (32767) does not wrap around.
  int column = 0;
};

// Draws an 8-column cell for a single-byte code at `column`: its upper 8 rows
// blank, its lower 8 rows the code's picture from the built-in font. Codes 128
// and above, which the built-in font lacks, draw a blank cell. column += 8
// (a narrow cell of a larger band).
void draw_ascii(LineBuffer& line, int code);

// Draws a 16-column cell from a glyph bitmap at `column`. column += 16 (the
// band's glyph cell).
void draw_glyph(LineBuffer& line, const fontfile::GlyphBitmap& glyph);

// Draws an 8-column cell from the left half of a glyph bitmap (a narrow
// glyph of a Unicode file) at `column`. column += 8 (the band's narrow cell).
void draw_narrow_glyph(LineBuffer& line, const fontfile::GlyphBitmap& glyph);

// Writes the buffer as a block: a line end, then, when `column` is above 0, each
// of the 16 rows from column 1 to column - 1 followed by a line end. column = 0.
void flush_line(LineBuffer& line, platform::OutBuffer& out);

// Writes the buffer as a block half as high, the same columns as flush_line:
// a line end, then 8 rows, each showing two rows of pixels in the UTF-8 half
// blocks (upper pixel only, lower only, both, neither):
//
//   row 2k     #  .  #  .        ▀ ▄ █ space
//   row 2k+1   .  #  #  .
//
// A pixel is set where the buffer holds anything but a space, so the buffer
// of a half-block run is drawn with a box character other than a space.
void flush_half_line(LineBuffer& line, platform::OutBuffer& out);

}  // namespace glyphart

#endif  // GLYPHART_LINE_BUFFER_H_

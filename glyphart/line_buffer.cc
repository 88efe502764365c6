#include "glyphart/line_buffer.h"

#include <cstring>

#include "glyphart/ascii_font.h"

namespace glyphart {

namespace {

constexpr uint8_t kBlankRow = 0x00;

// Makes room for one more cell of the widest kind; the rows only ever grow.
void reserve_cell(LineBuffer& line) {
  std::size_t needed = static_cast<std::size_t>(line.column) + glyph_cell_width(line.dots);
  if (line.line_buffer[0].size() >= needed) return;
  for (std::string& row : line.line_buffer) row.resize(needed, ' ');
}

void put_byte(LineBuffer& line, int row, int at, uint8_t bits) {
  std::memcpy(&line.line_buffer[row][at], line.pixel_runs[bits].data(), 8);
}

void put_pixel(LineBuffer& line, int row, int at, bool ink) {
  line.line_buffer[row][at] = line.pixel_runs[ink ? 0x80 : 0][0];
}

bool glyph_ink(const fontfile::GlyphBitmap& glyph, int row, int column) {
  return (glyph.bytes[row * glyph.row_bytes() + column / 8] & (0x80 >> (column % 8))) != 0;
}

// The left `columns_of_glyph` columns of the glyph, scaled into `width`
// columns of the band from `at`.
void draw_scaled(LineBuffer& line, const fontfile::GlyphBitmap& glyph, int columns_of_glyph,
                 int width) {
  const int at = line.column;
  for (int r = 0; r < line.dots; ++r) {
    const int gr = r * glyph.dots / line.dots;
    for (int c = 0; c < width; ++c) {
      put_pixel(line, r, at + c, glyph_ink(glyph, gr, c * columns_of_glyph / width));
    }
  }
}

}  // namespace

LineBuffer::LineBuffer(char box_char, int band_dots)
    : dots(band_dots == 24 || band_dots == 32 ? band_dots : kBandRows),
      line_buffer(static_cast<std::size_t>(dots)) {
  for (int bits = 0; bits < 256; ++bits) {
    for (int j = 0; j < 8; ++j) pixel_runs[bits][j] = (bits & (0x80 >> j)) != 0 ? box_char : ' ';
  }
}

void draw_ascii(LineBuffer& line, int code) {
  reserve_cell(line);
  const int at = line.column;
  if (line.dots != kBandRows) {
    // The picture drawn over the lower half of a narrow cell.
    const int side = narrow_cell_width(line.dots);
    for (int r = 0; r < line.dots; ++r) {
      const int below = r - (line.dots - side);
      const uint8_t bits = below >= 0 && code >= 0 && code < kAsciiGlyphs
                               ? ascii_font[code][below * kAsciiRows / side]
                               : 0;
      for (int c = 0; c < side; ++c)
        put_pixel(line, r, at + c, (bits & (0x80 >> (c * 8 / side))) != 0);
    }
    line.column += side;
    return;
  }
  for (int r = 0; r < kBandRows - kAsciiRows; ++r) put_byte(line, r, at, kBlankRow);
  for (int k = 0; k < kAsciiRows; ++k) {
    uint8_t bits = code >= 0 && code < kAsciiGlyphs ? ascii_font[code][k] : kBlankRow;
    put_byte(line, kBandRows - kAsciiRows + k, at, bits);
  }
  line.column += kAsciiCellWidth;
}

void draw_glyph(LineBuffer& line, const fontfile::GlyphBitmap& glyph) {
  reserve_cell(line);
  const int at = line.column;
  if (glyph.dots == line.dots) {
    const int row_bytes = glyph.row_bytes();
    for (int r = 0; r < line.dots; ++r) {
      for (int b = 0; b < row_bytes; ++b)
        put_byte(line, r, at + 8 * b, glyph.bytes[r * row_bytes + b]);
    }
  } else {
    draw_scaled(line, glyph, glyph.dots, glyph_cell_width(line.dots));
  }
  line.column += glyph_cell_width(line.dots);
}

void draw_narrow_glyph(LineBuffer& line, const fontfile::GlyphBitmap& glyph) {
  reserve_cell(line);
  const int at = line.column;
  if (glyph.dots == kBandRows && line.dots == kBandRows) {
    for (int r = 0; r < kBandRows; ++r) put_byte(line, r, at, glyph.bytes[2 * r]);
  } else {
    draw_scaled(line, glyph, glyph.dots / 2, narrow_cell_width(line.dots));
  }
  line.column += narrow_cell_width(line.dots);
}

void flush_line(LineBuffer& line, platform::OutBuffer& out) {
  out.put('\n');
  if (line.column > 0) {
    // Kept on purpose: column 0 is never printed, so the first cell of every
    // block loses its leftmost column while later cells print whole.
    for (const std::string& row : line.line_buffer) {
      out.write(row.data() + 1, static_cast<std::size_t>(line.column - 1));
      out.put('\n');
    }
  }
  line.column = 0;
}

void flush_half_line(LineBuffer& line, platform::OutBuffer& out) {
  // Indexed by (upper set) * 2 + (lower set); a space is one byte, a block three.
  static constexpr char kHalfBlocks[4][4] = {" ", "\u2584", "\u2580", "\u2588"};
  out.put('\n');
  if (line.column > 0) {
    for (int r = 0; r < line.dots; r += 2) {
      const std::string& upper = line.line_buffer[r];
      const std::string& lower = line.line_buffer[r + 1];
      // Kept as in flush_line: column 0 is never printed.
      for (int c = 1; c < line.column; ++c) {
        const int kind = (upper[c] != ' ') * 2 + (lower[c] != ' ');
        out.write(kHalfBlocks[kind], kind == 0 ? 1 : 3);
      }
      out.put('\n');
    }
  }
  line.column = 0;
}

}  // namespace glyphart

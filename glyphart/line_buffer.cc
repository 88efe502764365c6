#include "glyphart/line_buffer.h"

#include <cstring>

#include "glyphart/ascii_font.h"

namespace glyphart {

namespace {

constexpr uint8_t kBlankRow = 0x00;

// Makes room for one more cell of the widest kind; the rows only ever grow.
void reserve_cell(LineBuffer& line) {
  std::size_t needed = static_cast<std::size_t>(line.column) + kGlyphCellWidth;
  if (line.line_buffer[0].size() >= needed) return;
  for (std::string& row : line.line_buffer) row.resize(needed, ' ');
}

void put_byte(LineBuffer& line, int row, int at, uint8_t bits) {
  std::memcpy(&line.line_buffer[row][at], line.pixel_runs[bits].data(), 8);
}

}  // namespace

LineBuffer::LineBuffer(char box_char) {
  for (int bits = 0; bits < 256; ++bits) {
    for (int j = 0; j < 8; ++j) pixel_runs[bits][j] = (bits & (0x80 >> j)) != 0 ? box_char : ' ';
  }
}

void draw_ascii(LineBuffer& line, int code) {
  reserve_cell(line);
  const int at = line.column;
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
  for (int r = 0; r < kBandRows; ++r) {
    put_byte(line, r, at, glyph.bytes[2 * r]);
    put_byte(line, r, at + 8, glyph.bytes[2 * r + 1]);
  }
  line.column += kGlyphCellWidth;
}

void draw_narrow_glyph(LineBuffer& line, const fontfile::GlyphBitmap& glyph) {
  reserve_cell(line);
  const int at = line.column;
  for (int r = 0; r < kBandRows; ++r) put_byte(line, r, at, glyph.bytes[2 * r]);
  line.column += kAsciiCellWidth;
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
    for (int r = 0; r < kBandRows; r += 2) {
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

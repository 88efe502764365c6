#include "glyphart/line_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "glyphart/ascii_font.h"
#include "testsupport/testsupport.h"

namespace glyphart {
namespace {

using testsupport::pixels;

std::string flushed(LineBuffer& line) {
  std::string sink;
  platform::OutBuffer out(&sink);
  flush_line(line, out);
  out.flush();
  return sink;
}

fontfile::GlyphBitmap bitmap_with(int byte, uint8_t value) {
  fontfile::GlyphBitmap glyph;
  glyph.bytes[byte] = value;
  return glyph;
}

TEST(ArtLineBufferTest, LetterAWithItsLeftColumnCut) {
  LineBuffer line('#');
  draw_ascii(line, 'A');
  EXPECT_EQ(line.column, 8);
  EXPECT_EQ(flushed(line),
            "\n"
            "       \n       \n       \n       \n       \n       \n       \n       \n"
            " ##    \n"
            "####   \n"
            "#  ##  \n"
            "#  ##  \n"
            "#####  \n"
            "#  ##  \n"
            "#  ##  \n"
            "       \n");
  EXPECT_EQ(line.column, 0);
}

TEST(ArtLineBufferTest, SecondCellPrintsWhole) {
  LineBuffer line('#');
  draw_ascii(line, 'A');
  draw_ascii(line, 'B');
  std::string text = flushed(line);
  std::string expected = "\n";
  for (int r = 0; r < 8; ++r) expected += std::string(15, ' ') + "\n";
  for (int k = 0; k < 8; ++k) {
    expected += pixels(ascii_font['A'][k], '#').substr(1) + pixels(ascii_font['B'][k], '#') + "\n";
  }
  EXPECT_EQ(text, expected);
  EXPECT_NE(text.find("\n ##    ######  \n"), std::string::npos);
}

// Each single-byte code behind a blank cell, so that all 8 of its columns show:
// upper half blank, lower half the built-in picture; codes past the built-in
// font blank.
TEST(ArtLineBufferTest, EverySingleByteCode) {
  for (int code = 0; code <= 160; ++code) {
    SCOPED_TRACE(code);
    LineBuffer line('@');
    draw_ascii(line, ' ');
    draw_ascii(line, code);
    std::string expected = "\n";
    for (int r = 0; r < 16; ++r) {
      uint8_t bits = r >= 8 && code < 128 ? ascii_font[code][r - 8] : 0;
      expected += std::string(7, ' ') + pixels(bits, '@') + "\n";
    }
    EXPECT_EQ(flushed(line), expected);
  }
}

TEST(ArtLineBufferTest, GlyphCellsWholeAndFirst) {
  const struct {
    const char* name;
    bool after_ascii;
    int byte;
    uint8_t value;
    int ink_row, ink_column;  // in the printed rows; -1: nothing printed
  } kCases[] = {
      {"top left, second cell", true, 0, 0x80, 0, 7},
      {"bottom right, second cell", true, 31, 0x01, 15, 22},
      {"top left, first cell", false, 0, 0x80, -1, -1},
      {"bottom right, first cell", false, 31, 0x01, 15, 14},
      {"column 8 from the second byte", true, 1, 0x80, 0, 15},
      {"column 7 from the first byte", true, 14, 0x01, 7, 14},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    LineBuffer line('#');
    if (c.after_ascii) draw_ascii(line, ' ');
    draw_glyph(line, bitmap_with(c.byte, c.value));
    const int width = line.column - 1;
    std::string expected = "\n";
    for (int r = 0; r < 16; ++r) {
      std::string row(width, ' ');
      if (r == c.ink_row) row[c.ink_column] = '#';
      expected += row + "\n";
    }
    EXPECT_EQ(flushed(line), expected);
  }
}

TEST(ArtLineBufferTest, EmptyFlushIsOneLineEnd) {
  LineBuffer line('$');
  EXPECT_EQ(flushed(line), "\n");
  EXPECT_EQ(flushed(line), "\n");
}

// Bytes left from a wider block are never printed again.
TEST(ArtLineBufferTest, NarrowBlockAfterAWideOne) {
  LineBuffer line('#');
  fontfile::GlyphBitmap ink;
  ink.bytes.fill(0xFF);
  for (int i = 0; i < 3; ++i) draw_glyph(line, ink);
  flushed(line);
  draw_ascii(line, ' ');
  std::string expected = "\n";
  for (int r = 0; r < 16; ++r) expected += "       \n";
  EXPECT_EQ(flushed(line), expected);
}

TEST(ArtLineBufferTest, SpaceAsBoxCharacterPrintsBlank) {
  LineBuffer line(' ');
  fontfile::GlyphBitmap ink;
  ink.bytes.fill(0xFF);
  draw_ascii(line, 1);
  draw_glyph(line, ink);
  std::string expected = "\n";
  for (int r = 0; r < 16; ++r) expected += std::string(23, ' ') + "\n";
  EXPECT_EQ(flushed(line), expected);
}

// Far past any fixed width: every cell stays where it was drawn.
TEST(ArtLineBufferTest, WideBlockKeepsEveryCell) {
  LineBuffer line('#');
  const int kCells = 1000;
  for (int i = 0; i < kCells; ++i) draw_glyph(line, bitmap_with(2 * (i % 16), 0x80));
  ASSERT_EQ(line.column, 16 * kCells);
  std::string text = flushed(line);
  std::string expected_rows[16];
  for (int i = 0; i < kCells; ++i) {
    for (int r = 0; r < 16; ++r) {
      expected_rows[r] += r == i % 16 ? "#" + std::string(15, ' ') : std::string(16, ' ');
    }
  }
  std::string expected = "\n";
  for (const std::string& row : expected_rows) expected += row.substr(1) + "\n";
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace glyphart

namespace glyphart {
namespace {

// Bands of 24 and 32 rows: a glyph cell as wide as the band is high, narrow
// cells half as wide, and a glyph of another size scaled to the cell.
TEST(LineBufferDots, CellsOfEachBand) {
  for (int dots : {16, 24, 32}) {
    SCOPED_TRACE(dots);
    LineBuffer line('#', dots);
    ASSERT_EQ(line.dots, dots);
    ASSERT_EQ(line.line_buffer.size(), static_cast<std::size_t>(dots));
    fontfile::GlyphBitmap full;
    full.dots = dots;
    std::fill_n(full.bytes.begin(), full.byte_count(), 0xFF);
    draw_glyph(line, full);
    EXPECT_EQ(line.column, dots);
    draw_narrow_glyph(line, full);
    EXPECT_EQ(line.column, dots + dots / 2);
    draw_ascii(line, 'I');
    EXPECT_EQ(line.column, 2 * dots);
    for (int r = 0; r < dots; ++r) {
      EXPECT_EQ(line.line_buffer[r].substr(0, dots + dots / 2), std::string(dots + dots / 2, '#'));
    }
    // The picture of 'I' stands in the lower half of its cell only.
    for (int r = 0; r < dots / 2; ++r) {
      EXPECT_EQ(line.line_buffer[r].substr(dots + dots / 2, dots / 2), std::string(dots / 2, ' '));
    }
    // A 16-dot glyph with its top left pixel set: the cell pixels whose top
    // left corner lies on that pixel.
    fontfile::GlyphBitmap corner;
    corner.bytes[0] = 0x80;
    LineBuffer scaled('#', dots);
    draw_glyph(scaled, corner);
    for (int r = 0; r < dots; ++r) {
      for (int c = 0; c < dots; ++c) {
        const bool ink = r * 16 / dots == 0 && c * 16 / dots == 0;
        EXPECT_EQ(scaled.line_buffer[r][c], ink ? '#' : ' ') << r << "," << c;
      }
    }
  }
  EXPECT_EQ(LineBuffer('#', 20).dots, 16);
}

}  // namespace
}  // namespace glyphart

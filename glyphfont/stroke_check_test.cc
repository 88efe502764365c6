/*
 * Tests `check_strokes` on 24 by 24 cells drawn as text, and the text of `stroke_report`. `drawn`
 * turns a drawing into a bitmap and a coverage, and `changed` makes each case from the square box
 * `kBox` by replacing whole rows.
 */
#include "glyphfont/stroke_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphfont {
namespace {

// A drawing of 24 lines of 24 characters: '#' ink of the bitmap, 'O' full
// coverage of the outline, '@' both, 'o' a third of a pixel of coverage,
// '+' the bitmap over such coverage, anything else neither.
struct Drawing {
  fontfile::GlyphBitmap bitmap;
  std::vector<uint8_t> coverage;
};

Drawing drawn(const std::vector<std::string>& lines) {
  Drawing d;
  // At 24 dots a bitmap row is 3 bytes, which is why pixel (x, y) is bit x % 8 of byte y * 3 + x /
  // 8.
  d.bitmap.dots = 24;
  d.coverage.assign(24 * 24, 0);
  for (int y = 0; y < 24 && y < static_cast<int>(lines.size()); ++y) {
    for (int x = 0; x < 24 && x < static_cast<int>(lines[y].size()); ++x) {
      const char c = lines[y][x];
      if (c == '#' || c == '@' || c == '+') d.bitmap.bytes[y * 3 + x / 8] |= 0x80 >> (x % 8);
      if (c == 'O' || c == '@') d.coverage[y * 24 + x] = 255;
      // 85 is a third of 255: one such row alone adds up to 85, under the 128 of a stroke, while
      // two rows together give 170.
      if (c == 'o' || c == '+') d.coverage[y * 24 + x] = 85;
    }
  }
  return d;
}

// A square box with a counter, as outline and bitmap agree on it.
const std::vector<std::string> kBox = {
    "",
    "",
    "",
    "",
    "    @@@@@@@@@@@@@@@     ",
    "    @@@@@@@@@@@@@@@     ",
    "    @@           @@     ",
    "    @@           @@     ",
    "    @@           @@     ",
    "    @@           @@     ",
    "    @@@@@@@@@@@@@@@     ",
    "    @@@@@@@@@@@@@@@     ",
};

// Rows past the end are added as empty lines first, so changing row 14 of the 12 lines of kBox
// grows it to 15 lines.
std::vector<std::string> changed(std::vector<std::string> lines, int row, const std::string& to) {
  if (static_cast<int>(lines.size()) <= row) lines.resize(row + 1);
  lines[row] = to;
  return lines;
}

// In the horizontal-stroke cases, each of the 11 columns has a 2-pixel run of coverage with no ink
// on or beside it, and those runs join into one piece spanning 11 columns, which is at least 3, so
// 1 lost stroke. Along the rows, the 11-pixel run is longer than max(2, 24 / 5) = 4, so it is not
// judged there. The two-pixel dot spans only 2 columns and counts as nothing. The case one row
// lower passes because the coverage is also tried shifted by one pixel.
TEST(CheckStrokes, Cases) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    int lost;
    int filled;
  } kCases[] = {
      {"bitmap as the outline", kBox, 0, 0},
      {"counter inked all over",
       changed(changed(changed(changed(kBox, 6, "    @@###########@@     "), 7,
                               "    @@###########@@     "),
                       8, "    @@###########@@     "),
               9, "    @@###########@@     "),
       0, 1},
      {"counter half inked",
       changed(changed(kBox, 6, "    @@###########@@     "), 7, "    @@###########@@     "), 0, 0},
      {"bitmap one row lower",
       {"", "", "", "", "    OOOOOOOOOOOOOOO     ", "    @@@@@@@@@@@@@@@     ",
        "    @@###########@@     ", "    @@           @@     ", "    @@           @@     ",
        "    @@           @@     ", "    @@           @@     ", "    OOOOOOOOOOOOOOO     ",
        "    ###############     "},
       0,
       0},
      {"a horizontal stroke left out",
       changed(changed(kBox, 14, "      OOOOOOOOOOO       "), 15, "      OOOOOOOOOOO       "), 1,
       0},
      {"a thin stroke over two rows left out",
       changed(changed(kBox, 14, "      ooooooooooo       "), 15, "      ooooooooooo       "), 1,
       0},
      {"a thin stroke over two rows drawn in one",
       changed(changed(kBox, 14, "      +++++++++++       "), 15, "      ooooooooooo       "), 0,
       0},
      {"a dot of two pixels left out", changed(kBox, 14, "      OO                "), 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Drawing d = drawn(c.lines);
    const StrokeCheck check = check_strokes(d.bitmap, d.coverage);
    EXPECT_EQ(check.lost_strokes, c.lost);
    EXPECT_EQ(check.filled_counters, c.filled);
  }
}

TEST(CheckStrokes, CoverageOfAnotherSizeFindsNothing) {
  const Drawing d = drawn(kBox);
  // 256 coverage values against a 576-pixel cell: the check finds nothing, even with every value
  // at full coverage.
  const StrokeCheck check = check_strokes(d.bitmap, std::vector<uint8_t>(16 * 16, 255));
  EXPECT_FALSE(check.faulty());
}

TEST(StrokeReport, Lines) {
  const std::vector<StrokeFault> faults = {
      {1410, 0x554A, {1, 0}},
      {1411, 0x963F, {2, 1}},
  };
  // The heading counts glyphs, not strokes: the 1 and 2 lost strokes give "2 lost a stroke".
  // Records 1410 and 1411 print as B0A1 and B0A2.
  EXPECT_EQ(stroke_report(faults, true),
            "Glyphs against their outline drawn with anti-aliasing: 2 lost a stroke, 1 filled a "
            "counter\n"
            "  B0A1 U+554A \xE5\x95\x8A lost 1 stroke\n"
            "  B0A2 U+963F \xE9\x98\xBF lost 2 strokes, filled 1 counter\n");
  // With no faults, only the heading remains; without GB codes, a line would start at U+.
  EXPECT_EQ(stroke_report({}, false),
            "Glyphs against their outline drawn with anti-aliasing: 0 lost a stroke, 0 filled a "
            "counter\n");
}

}  // namespace
}  // namespace glyphfont

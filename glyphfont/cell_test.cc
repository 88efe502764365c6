#include "glyphfont/cell.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace glyphfont {
namespace {

// A solid image of w x h pixels of coverage `value`.
InkImage solid(int width, int height, int left, int top, int advance, uint8_t value = 255) {
  InkImage image;
  image.width = width;
  image.height = height;
  image.left = left;
  image.top = top;
  image.advance = advance;
  image.coverage.assign(static_cast<size_t>(width) * height, value);
  return image;
}

// The record as 16 lines of '#' and '.'.
std::string picture(const fontfile::GlyphBitmap& bitmap) {
  std::string text;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      text += (bitmap.bytes[2 * row + column / 8] & (0x80 >> (column % 8))) ? '#' : '.';
    }
    text += '\n';
  }
  return text;
}

// The ink's box as "columns x0-x1 rows y0-y1", or "blank".
std::string ink_box(const fontfile::GlyphBitmap& bitmap) {
  const std::string text = picture(bitmap);
  int x0 = 16, x1 = -1, y0 = 16, y1 = -1;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      if (text[static_cast<size_t>(row) * 17 + column] != '#') continue;
      x0 = std::min(x0, column);
      x1 = std::max(x1, column);
      y0 = std::min(y0, row);
      y1 = std::max(y1, row);
    }
  }
  if (x1 < 0) return "blank";
  return "columns " + std::to_string(x0) + "-" + std::to_string(x1) + " rows " +
         std::to_string(y0) + "-" + std::to_string(y1);
}

TEST(PlaceInCell, WhereTheInkLands) {
  Placement at14;  // scale 1, baseline 14
  Placement at13 = at14;
  at13.baseline = 13;
  Placement supersampled;
  supersampled.scale = 4;
  supersampled.baseline = 56;
  const struct {
    const char* name;
    InkImage image;
    Placement placement;
    const char* box;  // nullptr: no glyph, for the next source
  } kCases[] = {
      {"full cell", solid(16, 16, 0, 14, 16), at14, "columns 0-15 rows 0-15"},
      // One baseline for the whole source: the same image one row lower.
      {"the source's baseline", solid(16, 14, 0, 12, 16), at13, "columns 0-15 rows 1-14"},
      {"the source's baseline, lower", solid(16, 14, 0, 12, 16), at14, "columns 0-15 rows 2-15"},
      {"comma in the lower left", solid(3, 4, 1, 2, 16), at14, "columns 1-3 rows 12-15"},
      // A narrow glyph that keeps clear of its advance is centred on it.
      {"narrow letter", solid(6, 10, 1, 10, 8), at14, "columns 5-10 rows 4-13"},
      // One whose ink runs from the pen origin to the advance is meant to
      // join its neighbours and keeps its bearings; touching one side is not
      // enough (ú, ± of a bitmap font).
      {"narrow rule", solid(10, 1, 0, 6, 10), at14, "columns 0-9 rows 8-8"},
      {"narrow rule at 4x", solid(38, 4, 0, 24, 38), supersampled, "columns 0-9 rows 8-8"},
      {"touching the advance", solid(6, 9, 4, 9, 10), at14, "columns 7-12 rows 5-13"},
      {"touching the pen", solid(6, 9, 0, 9, 8), at14, "columns 4-9 rows 5-13"},
      // Ink sticking out of the cell is moved back in when it fits.
      {"tall, fits", solid(8, 16, 4, 16, 16), at14, "columns 4-11 rows 0-15"},
      // Too big for the cell: no glyph, rather than a cut one.
      {"too tall", solid(8, 17, 4, 15, 16), at14, nullptr},
      {"too wide", solid(17, 8, 0, 8, 17), at14, nullptr},
      {"too wide at 4x", solid(68, 32, 0, 40, 68), supersampled, nullptr},
      // A faint fringe does not count towards the size.
      {"fits at 4x", solid(64, 32, 0, 40, 64), supersampled, "columns 0-15 rows 4-11"},
      {"nothing", solid(4, 4, 0, 4, 16, 0), at14, "blank"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::optional<fontfile::GlyphBitmap> placed = place_in_cell(c.image, c.placement);
    if (c.box == nullptr) {
      EXPECT_FALSE(placed) << picture(*placed);
    } else {
      ASSERT_TRUE(placed);
      EXPECT_EQ(ink_box(*placed), c.box) << picture(*placed);
    }
  }

  InkImage fringed = solid(66, 32, -1, 40, 64, 20);  // coverage 20 of 255 everywhere
  for (int y = 0; y < 32; ++y) {
    for (int x = 1; x < 65; ++x) fringed.coverage[static_cast<size_t>(y) * 66 + x] = 255;
  }
  std::optional<fontfile::GlyphBitmap> placed = place_in_cell(fringed, supersampled);
  ASSERT_TRUE(placed);
  EXPECT_EQ(ink_box(*placed), "columns 0-15 rows 4-11");
}

// Each source chooses how much of a pixel its strokes must cover.
TEST(PlaceInCell, ThresholdOfTheSource) {
  Placement placement;
  placement.scale = 4;
  placement.baseline = 64;
  const InkImage grey = solid(64, 64, 0, 64, 64, 102);  // 0.4 of every pixel
  const struct {
    double threshold;
    bool ink;
  } kCases[] = {{0.3, true}, {0.35, true}, {0.5, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.threshold);
    placement.threshold = c.threshold;
    std::optional<fontfile::GlyphBitmap> placed = place_in_cell(grey, placement);
    ASSERT_TRUE(placed);
    EXPECT_EQ(ink_box(*placed), c.ink ? "columns 0-15 rows 0-15" : "blank");
  }
}

// A block whose coverage is the threshold exactly is ink; a shade less is
// not. A quarter of each 4 x 4 block (its top row) full: a mean of 0.25.
TEST(PlaceInCell, CoverageAtTheThresholdIsInk) {
  Placement placement;
  placement.scale = 4;
  placement.baseline = 64;
  InkImage quarter = solid(64, 64, 0, 64, 64, 0);
  for (int y = 0; y < 64; y += 4) {
    for (int x = 0; x < 64; ++x) quarter.coverage[static_cast<size_t>(y) * 64 + x] = 255;
  }
  const struct {
    double threshold;
    const char* ink;
  } kCases[] = {
      {0.25, "columns 0-15 rows 0-15"}, {0.2501, "blank"}, {0.2499, "columns 0-15 rows 0-15"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.threshold);
    placement.threshold = c.threshold;
    std::optional<fontfile::GlyphBitmap> placed = place_in_cell(quarter, placement);
    ASSERT_TRUE(placed);
    EXPECT_EQ(ink_box(*placed), c.ink);
  }
}

// Offsets and baselines at the ends of int, as a hostile font may give them:
// the ink is moved back into the cell, and no arithmetic overflows (the
// sanitized build would stop here).
TEST(PlaceInCell, ExtremeOffsetsAndBaselinesStayInTheCell) {
  const struct {
    const char* name;
    int left, top, baseline;
    const char* box;
  } kCases[] = {
      {"ordinary", 3, 10, 14, "columns 3-4 rows 4-5"},
      {"baseline at the top of int", 0, 2, INT_MAX, "columns 0-1 rows 14-15"},
      {"top at the bottom of int", 0, INT_MIN, 14, "columns 0-1 rows 14-15"},
      {"top at the top of int", 0, INT_MAX, -5, "columns 0-1 rows 0-1"},
      {"left at the top of int", INT_MAX, 2, 14, "columns 14-15 rows 12-13"},
      {"left at the bottom of int", INT_MIN, 2, 14, "columns 0-1 rows 12-13"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Placement placement;
    placement.baseline = c.baseline;
    std::optional<fontfile::GlyphBitmap> placed =
        place_in_cell(solid(2, 2, c.left, c.top, 0), placement);
    ASSERT_TRUE(placed);
    EXPECT_EQ(ink_box(*placed), c.box) << picture(*placed);
  }
}

}  // namespace
}  // namespace glyphfont

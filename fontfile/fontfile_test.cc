#include "fontfile/fontfile.h"

#include <gtest/gtest.h>

#include "testsupport/testsupport.h"

namespace fontfile {
namespace {

TEST(RowGapTest, FromFileSize) {
  const struct {
    int64_t size;
    RowGap gap;
  } kCases[] = {
      {261696, 0}, {243648, 6}, {264704, -1}, {261695, 1}, {0, 87}, {int64_t{1} << 40, 87 - (int64_t{1} << 40) / 3008},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(row_gap_for(c.size), c.gap);
  }
}

TEST(GlyphIndexTest, WorkedExamples) {
  const struct {
    RowGap gap;
    int lead, trail;
    GlyphIndex index;
  } kCases[] = {
      {0, 0xA1, 0xA1, 0},     {0, 0xB0, 0xA1, 1410},  {0, 0xF7, 0xFE, 8177},
      {6, 0xB0, 0xA1, 846},   {6, 0xA9, 0xFE, 845},   {6, 0xAA, 0xA1, 846},
      {6, 0xAA, 0xA2, 283},   {-1, 0xB1, 0xA1, 1504}, {-1, 0xB1, 0xA2, 1599},
      {1, 0xAF, 0xA1, 1316},  {1, 0xAF, 0xA2, 1223},  {0, 0xB0, 0x41, 1314},
      {0, 0xB0, -1, 1248},    {0, 0xA1, -1, -162},    {0, 0xF7, 0xFF, 8178},
      {0, 0xFF, 0xFF, 8930},  {-100000000, 0xFF, 0xFF, 8930},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.gap << " " << c.lead << " " << c.trail);
    EXPECT_EQ(glyph_index_for(c.lead, c.trail, c.gap), c.index);
  }
}

// Every code of the rows 0xB0..0xF7 finds its own record in a short file.
TEST(GlyphIndexTest, ShortFileKeepsHanziRows) {
  for (RowGap gap = 0; gap <= 6; ++gap) {
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
      for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        GlyphIndex expected = (lead - 0xA1 - static_cast<int>(gap)) * 94 + (trail - 0xA1);
        if (lead == 0xB0 - gap && trail == 0xA1) continue;
        ASSERT_EQ(glyph_index_for(lead, trail, gap), expected) << gap << " " << lead << " " << trail;
      }
    }
  }
}

TEST(FontFileTest, ReadsRecordsAndZeroesOutside) {
  testsupport::ScratchDir dir;
  std::string font = testsupport::synthetic_font(10);
  font.resize(font.size() - 5);  // the last record lies partly outside
  testsupport::write_file(dir.file("f.fon"), font);
  FontFile file;
  ASSERT_TRUE(file.open(dir.file("f.fon")));
  EXPECT_EQ(file.size(), 315);

  auto text = [](const GlyphBitmap& b) { return std::string(b.bytes.begin(), b.bytes.end()); };
  EXPECT_EQ(text(read_glyph_bitmap(file, 3)), testsupport::synthetic_glyph(3));
  std::string partial = testsupport::synthetic_glyph(9).substr(0, 27) + std::string(5, '\0');
  EXPECT_EQ(text(read_glyph_bitmap(file, 9)), partial);
  EXPECT_EQ(text(read_glyph_bitmap(file, 10)), std::string(32, '\0'));
  EXPECT_EQ(text(read_glyph_bitmap(file, -1)), std::string(32, '\0'));
  EXPECT_EQ(text(read_glyph_bitmap(file, -100000)), std::string(32, '\0'));
}

// A font in memory reads byte for byte as the file of the same bytes, and
// keeps doing so after it has been moved.
TEST(FontFileTest, MemoryFontReadsAsTheFile) {
  testsupport::ScratchDir dir;
  const int64_t kSizes[] = {0, 5, 315, kFullFileSize - 1, kFullFileSize + 3008};
  for (int64_t size : kSizes) {
    SCOPED_TRACE(size);
    std::string bytes =
        testsupport::synthetic_font(static_cast<int>(size / 32) + 1).substr(0, size);
    testsupport::write_file(dir.file("f.fon"), bytes);
    FontFile from_file;
    ASSERT_TRUE(from_file.open(dir.file("f.fon")));
    FontFile moved = FontFile::from_bytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    FontFile memory = std::move(moved);
    EXPECT_TRUE(memory.is_open());
    EXPECT_FALSE(moved.is_open());
    EXPECT_EQ(memory.size(), from_file.size());
    for (GlyphIndex g : {-100000, -1, 0, 3, 9, 10, 8177, 8178, 8271, 100000}) {
      SCOPED_TRACE(g);
      EXPECT_EQ(read_glyph_bitmap(memory, g).bytes, read_glyph_bitmap(from_file, g).bytes);
    }
  }
}

TEST(FontFileTest, RefusesDirectoryAndMissingFile) {
  testsupport::ScratchDir dir;
  FontFile file;
  errno = 0;
  EXPECT_FALSE(file.open(dir.path()));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_FALSE(file.open(dir.file("none.fon")));
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace fontfile

#include "fontfile/unicode_font.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "fontfile/font_search.h"
#include "fontfile/unicode_glyphs.h"

namespace fontfile {
namespace {

// A 16-dot file whose record for code point c carries c in its first two
// bytes, and whose widths alternate narrow and wide from U+0100 on.
std::vector<uint8_t> patterned_file(int64_t cut_to = unicode_file_size(16)) {
  std::string header = unicode_header(16);
  std::vector<uint8_t> bytes(header.begin(), header.end());
  bytes.resize(static_cast<size_t>(unicode_file_size(16)), 0);
  for (uint32_t c = 0x100; c < 0x10000; ++c) {
    bytes[static_cast<size_t>(kUnicodeHeaderBytes + c)] = c % 2 == 0 ? 1 : 2;
    const size_t at = static_cast<size_t>(kUnicodeRecordsAt + int64_t{c} * 32);
    bytes[at] = static_cast<uint8_t>(c >> 8);
    bytes[at + 1] = static_cast<uint8_t>(c);
  }
  bytes.resize(static_cast<size_t>(cut_to));
  return bytes;
}

TEST(UnicodeFontTest, NamesFollowTheGbFile) {
  EXPECT_EQ(unicode_font_name("song16.fon"), "song16.uni");
  EXPECT_EQ(unicode_font_name("fan16"), "fan16.uni");
}

TEST(UnicodeFontTest, WidthsAndRecordsByCodePoint) {
  FontFile font = FontFile::from_bytes(patterned_file());
  ASSERT_TRUE(is_unicode_font(font));
  EXPECT_FALSE(is_unicode_font(font, 24));
  const struct {
    uint32_t code_point;
    GlyphWidth width;
  } kCases[] = {
      {0x41, GlyphWidth::kNone},   {0x100, GlyphWidth::kNarrow}, {0x4E01, GlyphWidth::kWide},
      {0xFFFF, GlyphWidth::kWide}, {0x10000, GlyphWidth::kNone}, {0x20BB7, GlyphWidth::kNone},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code_point);
    EXPECT_EQ(unicode_glyph_width(font, c.code_point), c.width);
    GlyphBitmap g = read_unicode_glyph(font, c.code_point);
    const bool patterned = c.code_point >= 0x100 && c.code_point < 0x10000;
    EXPECT_EQ(g.bytes[0], patterned ? (c.code_point >> 8) & 0xFF : 0);
    EXPECT_EQ(g.bytes[1], patterned ? c.code_point & 0xFF : 0);
  }
}

TEST(UnicodeFontTest, DamagedFilesReadAsBlank) {
  // Cut inside the width table: nothing past the cut has a glyph.
  FontFile cut = FontFile::from_bytes(patterned_file(kUnicodeHeaderBytes + 0x4E00));
  EXPECT_TRUE(is_unicode_font(cut));
  EXPECT_EQ(unicode_glyph_width(cut, 0x4DFF), GlyphWidth::kWide);
  EXPECT_EQ(unicode_glyph_width(cut, 0x4E00), GlyphWidth::kNone);
  EXPECT_EQ(read_unicode_glyph(cut, 0x4DFF).bytes, GlyphBitmap().bytes);

  FontFile tiny = FontFile::from_bytes({'G', 'L', 'Y'});
  EXPECT_FALSE(is_unicode_font(tiny));
  EXPECT_EQ(unicode_glyph_width(tiny, 0x4E00), GlyphWidth::kNone);

  std::vector<uint8_t> wrong = patterned_file();
  wrong[8] = 17;
  EXPECT_FALSE(is_unicode_font(FontFile::from_bytes(wrong)));
  wrong[8] = 16;
  wrong[static_cast<size_t>(kUnicodeHeaderBytes + 0x4E01)] = 7;
  EXPECT_EQ(unicode_glyph_width(FontFile::from_bytes(wrong), 0x4E01), GlyphWidth::kNone);
}

}  // namespace
}  // namespace fontfile

namespace fontfile {
namespace {

// A file of `dots` whose record of code point c opens with the byte `mark`.
std::vector<uint8_t> marked_file(int dots, uint8_t mark, uint32_t c) {
  std::string header = unicode_header(dots);
  std::vector<uint8_t> bytes(header.begin(), header.end());
  bytes.resize(static_cast<size_t>(unicode_file_size(dots)), 0);
  bytes[static_cast<size_t>(kUnicodeHeaderBytes + c)] = 2;
  bytes[static_cast<size_t>(kUnicodeRecordsAt + int64_t{c} * unicode_record_bytes(dots))] = mark;
  return bytes;
}

// A run of 24 dots reads each face's 24-dot file, and a face without one its
// 16-dot file, naming the file it missed and the one that stands in.
TEST(UnicodeGlyphsTest, SizedFilesAndTheirFallback) {
  FontsInMemory fonts;
  fonts.add("song24.uni", marked_file(24, 0x24, 0x4E00));
  std::vector<uint8_t> song16 = marked_file(16, 0x16, 0x4E00);
  song16[static_cast<size_t>(kUnicodeHeaderBytes + 0x41)] = 1;
  song16[static_cast<size_t>(kUnicodeRecordsAt + 0x41 * 32)] = 0x62;
  fonts.add("song16.uni", song16);
  fonts.add("kai16.uni", marked_file(16, 0x61, 0x4E00));
  fonts.add("hei24.uni", marked_file(16, 0x33, 0x4E00));  // a 16-dot file under a 24-dot name
  UnicodeGlyphs glyphs(fonts, 24);
  const struct {
    FontSlot slot;
    int dots;
    uint8_t mark;
  } kCases[] = {{0, 24, 0x24}, {1, 16, 0x61}, {3, 24, 0x24}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.slot);
    const UnicodeGlyphPlace place = glyphs.locate(c.slot, 0x4E00);
    ASSERT_EQ(place.width, GlyphWidth::kWide);
    const GlyphBitmap b = glyphs.read(place, 0x4E00);
    EXPECT_EQ(b.dots, c.dots);
    EXPECT_EQ(b.bytes[0], c.mark);
  }
  // A character that no 24-dot file draws comes from the 16-dot files.
  const UnicodeGlyphPlace narrow = glyphs.locate(2, 0x41);
  EXPECT_EQ(narrow.width, GlyphWidth::kNarrow);
  EXPECT_TRUE(narrow.from_16_dots);
  EXPECT_EQ(narrow.slot, 0);
  EXPECT_EQ(glyphs.read(narrow, 0x41).dots, 16);
  EXPECT_EQ(glyphs.read(narrow, 0x41).bytes[0], 0x62);
  EXPECT_FALSE(glyphs.locate(0, 0x4E00).from_16_dots);
  const std::vector<UnicodeFileProblem> problems = glyphs.take_problems();
  // The fang face has no file at all: both are named.
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_EQ(problems[3].name, "fang24.uni");
  EXPECT_EQ(problems[4].name, "fang16.uni");
  EXPECT_EQ(problems[0].name, "kai24.uni");
  EXPECT_EQ(problems[0].error, ENOENT);
  EXPECT_EQ(problems[0].instead, "kai16.uni");
  EXPECT_EQ(problems[1].name, "hei24.uni");
  EXPECT_EQ(problems[1].error, 0);
  EXPECT_EQ(problems[2].name, "hei16.uni");
  EXPECT_EQ(problems[2].instead, "");
}

}  // namespace
}  // namespace fontfile

#include "glyphfont/gb_unicode.h"

#include <gtest/gtest.h>

#include <set>

#include "fontfile/fontfile.h"

namespace glyphfont {
namespace {

using fontfile::plain_record;

class GbUnicode : public testing::Test {
 protected:
  void SetUp() override {
    std::optional<std::vector<uint32_t>> table = gb2312_code_points();
    ASSERT_TRUE(table) << "this C library's iconv cannot convert from GB2312";
    code_points_ = *table;
  }
  std::vector<uint32_t> code_points_;
};

TEST_F(GbUnicode, KnownCodes) {
  const struct {
    int lead, trail;
    uint32_t code_point;  // 0: no character
  } kCases[] = {
      {0xA1, 0xA1, 0x3000},                   // ideographic space, record 0
      {0xA1, 0xA2, 0x3001},                   // 、
      {0xA3, 0xC1, 0xFF21},                   // Ａ, full width
      {0xA4, 0xA2, 0x3042},                   // あ
      {0xB0, 0xA1, 0x554A},                   // 啊, first hanzi, record 1410
      {0xD7, 0xF9, 0x5EA7},                   // 座, last of the short row 0xD7
      {0xF7, 0xFE, 0x9F44},                   // 齄, last record
      {0xA2, 0xA1, 0},                        // row 2 begins at trail 0xB1
      {0xAA, 0xA1, 0},                        // rows 0xAA..0xAF hold nothing
      {0xAF, 0xFE, 0},      {0xD7, 0xFA, 0},  // after the last hanzi of level one
  };
  ASSERT_EQ(code_points_.size(), static_cast<size_t>(fontfile::kFullGlyphs));
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.lead << c.trail);
    EXPECT_EQ(code_points_[plain_record(c.lead, c.trail)], c.code_point);
  }
}

// GB 2312 has 7445 characters, 6763 of them hanzi in the rows 0xB0..0xF7,
// each a character of its own.
TEST_F(GbUnicode, WholeSetIsThereOnceAndHanziAreUnifiedIdeographs) {
  std::set<uint32_t> seen;
  int hanzi = 0;
  for (int g = 0; g < fontfile::kFullGlyphs; ++g) {
    uint32_t cp = code_points_[g];
    if (cp == 0) continue;
    EXPECT_TRUE(seen.insert(cp).second) << "U+" << std::hex << cp << " twice";
    bool unified = cp >= 0x4E00 && cp <= 0x9FFF;
    EXPECT_EQ(unified, g >= plain_record(0xB0, 0xA1)) << "record " << g;
    hanzi += unified;
  }
  EXPECT_EQ(seen.size(), 7445u);
  EXPECT_EQ(hanzi, 6763);
}

// The other code points of a character belong to no other GB 2312 code,
// so asking for them never takes another character's glyph.
TEST_F(GbUnicode, OtherCodePointsOfACharacter) {
  EXPECT_EQ(code_points_for(code_points_[plain_record(0xA1, 0xAA)]),
            (std::vector<uint32_t>{0x2015, 0x2014}));
  EXPECT_EQ(code_points_for(code_points_[plain_record(0xA1, 0xA4)]),
            (std::vector<uint32_t>{0x30FB, 0x00B7}));
  EXPECT_EQ(code_points_for(0x554A), (std::vector<uint32_t>{0x554A}));
  std::set<uint32_t> in_table(code_points_.begin(), code_points_.end());
  int with_others = 0;
  for (uint32_t cp : code_points_) {
    if (cp == 0) continue;
    std::vector<uint32_t> all = code_points_for(cp);
    ASSERT_EQ(all.front(), cp);
    for (size_t i = 1; i < all.size(); ++i) {
      EXPECT_EQ(in_table.count(all[i]), 0u) << std::hex << cp << " " << all[i];
    }
    with_others += all.size() > 1;
  }
  EXPECT_GE(with_others, 2);
}

}  // namespace
}  // namespace glyphfont

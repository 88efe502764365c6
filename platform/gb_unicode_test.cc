#include "platform/gb_unicode.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace platform {
namespace {

// The code point that this C library's converter gives two bytes, 0 when none.
uint32_t iconv_code_point(iconv_t cd, int lead, int trail) {
  char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  unsigned char out[8] = {};
  char* in_at = in;
  size_t in_left = sizeof in;
  char* out_at = reinterpret_cast<char*>(out);
  size_t out_left = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1) ||
      sizeof out - out_left != 4) {
    return 0;
  }
  return uint32_t{out[0]} << 24 | uint32_t{out[1]} << 16 | uint32_t{out[2]} << 8 | out[3];
}

// The table kept in the sources against the C library it was made from; the
// two codes whose way back also takes the GBK form are checked on their own.
TEST(Gb2312Unicode, AgreesWithTheCLibraryBothWays) {
  iconv_t cd = iconv_open("UTF-32BE", "GB2312");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no GB2312 converter in this C library";
  int characters = 0;
  for (int record = 0; record < kGb2312Records; ++record) {
    const int lead = 0xA1 + record / 94;
    const int trail = 0xA1 + record % 94;
    const uint32_t cp = iconv_code_point(cd, lead, trail);
    SCOPED_TRACE(testing::Message() << std::hex << lead << trail);
    EXPECT_EQ(gb2312_code_point(record), cp);
    if (cp == 0) continue;
    ++characters;
    EXPECT_EQ(gb2312_record_for(cp), record);
  }
  iconv_close(cd);
  EXPECT_EQ(characters, 7445);
}

TEST(Gb2312Unicode, EdgesAndTheSecondFormsOfTwoCodes) {
  const struct {
    uint32_t code_point;
    int record;
  } kCases[] = {
      {0x3000, 0},     // ideographic space, the first record
      {0x30FB, 3},     // ・ GB 2312's own middle dot, 0xA1A4
      {0x00B7, 3},     // · the one texts use, same code
      {0x2015, 9},     // ― GB 2312's own dash, 0xA1AA
      {0x2014, 9},     // — the one texts use, same code
      {0x25A1, 84},    // □ 0xA1F5, what a missing character is drawn as
      {0x554A, 1410},  // 啊 0xB0A1
      {0x9F44, 8177},  // 齄 the last record
      {0x96CA, -1},    // 雊 GBK only
      {0x20BB7, -1},   // 𠮷 beyond the BMP
      {0x0041, -1},    // ASCII is no GB 2312 code
      {0, -1},        {0xFFFFFFFF, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << c.code_point);
    EXPECT_EQ(gb2312_record_for(c.code_point), c.record);
  }
  EXPECT_EQ(gb2312_code_point(-1), 0u);
  EXPECT_EQ(gb2312_code_point(kGb2312Records), 0u);
  EXPECT_EQ(gb2312_code_point((0xAA - 0xA1) * 94), 0u);  // rows 0xAA..0xAF are empty
}

}  // namespace
}  // namespace platform

/*
 * Tests pdf_text_string on its own, for both string forms, escapes, surrogate pairs and invalid
 * code points. It then tests the whole path, from a name read by read_header_text in a given
 * encoding through title_code_points with the platform's GB 2312 table.
 */
#include "glyphset/pdf_title.h"

#include <gtest/gtest.h>

#include "platform/gb_unicode.h"

namespace glyphset {
namespace {

TEST(PdfTitleTest, TextString) {
  const struct {
    std::vector<uint32_t> code_points;
    const char* text;
  } kCases[] = {
      {{}, "()"},
      {{'n', 'o', 't', 'e', 's', '.', 't', 'x', 't'}, "(notes.txt)"},
      {{'a', '(', 'b', ')', '\\'}, "(a\\(b\\)\\\\)"},
      {{0x4E2D, 0x6587, '.', 't'}, "<FEFF4E2D6587002E0074>"},
      {{0xE9}, "<FEFF00E9>"},
      {{0x20BB7}, "<FEFFD842DFB7>"},
      {{0xD800, 0x110000}, "<FEFFFFFDFFFD>"},
  };
  // The last case shows a surrogate value and a value past U+10FFFF each turning into FFFD.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(pdf_text_string(c.code_points), c.text);
  }
}

// The title is the header's text of the name, in Unicode: read in the text's
// encoding, and what GB 2312 lacks as the header has it, a box.
TEST(PdfTitleTest, FromTheNameAsTheHeaderReadsIt) {
  const std::vector<uint32_t> gb = platform::gb2312_code_points().value_or(std::vector<uint32_t>());
  // Without the table, title_code_points cannot map any GB 2312 character, so the cases could not
  // hold.
  if (gb.empty()) GTEST_SKIP() << "no GB 2312 in this C library's iconv";
  const struct {
    const char* name;
    platform::Encoding encoding;
    const char* title;
  } kCases[] = {
      {"notes.txt", platform::Encoding::kGb2312, "(notes.txt)"},
      {"\xD6\xD0\xCE\xC4.txt", platform::Encoding::kGb2312, "<FEFF4E2D6587002E007400780074>"},
      {"\xE4\xB8\xAD\xE6\x96\x87.txt", platform::Encoding::kUtf8, "<FEFF4E2D6587002E007400780074>"},
      {"\xE6\x9C\x93", platform::Encoding::kUtf8, "<FEFF25A1>"},
      {"a\tb", platform::Encoding::kGb2312, "(ab)"},
  };
  // Two of the names give the same title whether they arrive in GB 2312 or UTF-8, and the tab in
  // the last name is dropped, leaving "(ab)".
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pdf_text_string(title_code_points(read_header_text(c.name, c.encoding), gb)),
              c.title);
  }
}

}  // namespace
}  // namespace glyphset

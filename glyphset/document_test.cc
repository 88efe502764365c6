/*
 * Checks the PostScript fragments of document.h byte for byte. Each test writes through a
 * platform::OutBuffer into a std::string, flushes it, and compares the text. Together they cover
 * how run characters are escaped, the glyph and page lines, the fixed prolog and trailer lines,
 * and the size given to the GBdict dictionary.
 */
#include "glyphset/document.h"

#include <gtest/gtest.h>

#include <cstring>

namespace glyphset {
namespace {

// Flushes inside the inner block, so every byte the writer put out is in text before text is
// returned.
std::string written(void (*write)(platform::OutBuffer&)) {
  std::string text;
  {
    platform::OutBuffer out(&text);
    write(out);
    out.flush();
  }
  return text;
}

TEST(DocumentTest, RunCharacters) {
  std::string text;
  {
    platform::OutBuffer out(&text);
    for (int b = 32; b <= 160; ++b) write_run_char(out, b);
    out.flush();
  }
  std::string expected;
  for (int b = 32; b <= 160; ++b) {
    // The expected escaping: the eleven string specials and every byte above 126 become a
    // backslash and three octal digits, so 92 gives \134 and 128 gives \200; every other byte
    // stays as it is.
    if (std::string("{}/%()<>[]\\").find(static_cast<char>(b)) != std::string::npos || b > 126) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\%03o", b);
      expected += esc;
    } else {
      expected += static_cast<char>(b);
    }
  }
  EXPECT_EQ(text, expected);
  EXPECT_NE(text.find("\\134"), std::string::npos);  // the backslash itself
  EXPECT_NE(text.find("\\200"), std::string::npos);
}

TEST(DocumentTest, GlyphLines) {
  fontfile::GlyphBitmap bitmap;
  // Byte i is i*8+10 cut to 8 bits, so the last one, 258, wraps to 02, as the end of hex shows.
  for (int i = 0; i < 32; ++i) bitmap.bytes[i] = static_cast<uint8_t>(i * 8 + 0x0A);
  const std::string hex =
      "0a121a222a323a424a525a626a727a828a929aa2aab2bac2cad2dae2eaf2fa02";
  std::string text;
  {
    platform::OutBuffer out(&text);
    write_inline_glyph(out, 82, 710, bitmap);
    write_glyph_call(out, 712.5, -0.25, 0, 1410);
    // Numbers keep six significant digits, so 1234567 prints as 1234570. The call's name is c,
    // then the first number in one digit, then the second padded to four digits.
    write_glyph_call(out, 1e-05, 1234567, 4, 7);
    write_glyph_definition(out, 3, 0, bitmap);
    write_size_line(out, 20, 12.5);
    write_gray_line(out, 0.5);
    write_page_number_mark(out, 12);
    out.flush();
  }
  EXPECT_EQ(text, "82 710 d{<" + hex + ">}i\n" +
                      "712.5 -0.25 c01410\n"
                      "1e-05 1234570 c40007\n"
                      "/c30000 {d{<" + hex + ">}i} def\n" +
                      "/W 20 def /H 12.5 def f\n"
                      "0.5 setgray\n"
                      "p (12) s ");
}

TEST(DocumentTest, FixedLines) {
  EXPECT_EQ(written(write_trailer), std::string("end\n\x04"));
  EXPECT_EQ(written(write_prolog_end), "%%EndProlog\n");
  std::string head;
  {
    platform::OutBuffer out(&head);
    write_prolog_head(out, 0);
    out.flush();
  }
  EXPECT_EQ(head.substr(0, 15), "%!PS-Adobe 2.0\n");
  EXPECT_NE(head.find("\n/d {moveto gsave currentpoint translate W H scale 16 16 true "
                      "[16 0 0 -16 0 16]} def\n/i {imagemask grestore} def\n"),
            std::string::npos);
  EXPECT_EQ(head.substr(head.size() - 26), "/F1 /Courier findfont def\n");
}

// GBdict has room for 800 entries, or for every definition and the prolog's
// own 16 entries when that is more.
TEST(DocumentTest, DictionaryHoldsEveryDefinition) {
  // 784 is where definitions plus 16 first reaches 800, so 785 is the first count that raises the
  // size; 5 * 8178 = 40890 gives 40906.
  const struct {
    std::size_t definitions;
    const char* line;
  } kCases[] = {
      {0, "/GBdict 800 dict def\n"},          {784, "/GBdict 800 dict def\n"},
      {785, "/GBdict 801 dict def\n"},        {3521, "/GBdict 3537 dict def\n"},
      {5 * 8178, "/GBdict 40906 dict def\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.definitions);
    std::string head;
    {
      platform::OutBuffer out(&head);
      write_prolog_head(out, c.definitions);
      out.flush();
    }
    // Compares exactly the case's length from /GBdict on, so a size with one digit more or one
    // digit less fails as well.
    EXPECT_EQ(head.substr(head.find("/GBdict"), std::strlen(c.line)), c.line);
  }
}

}  // namespace
}  // namespace glyphset

#include "glyphset/document.h"

#include <gtest/gtest.h>

namespace glyphset {
namespace {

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
  for (int i = 0; i < 32; ++i) bitmap.bytes[i] = static_cast<uint8_t>(i * 8 + 0x0A);
  const std::string hex =
      "0a121a222a323a424a525a626a727a828a929aa2aab2bac2cad2dae2eaf2fa02";
  std::string text;
  {
    platform::OutBuffer out(&text);
    write_inline_glyph(out, 82, 710, bitmap);
    write_glyph_call(out, 712.5, -0.25, 0, 1410);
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
  std::string head = written(write_prolog_head);
  EXPECT_EQ(head.substr(0, 15), "%!PS-Adobe 2.0\n");
  EXPECT_NE(head.find("\n/d {moveto gsave currentpoint translate W H scale 16 16 true "
                      "[16 0 0 -16 0 16]} def\n/i {imagemask grestore} def\n"),
            std::string::npos);
  EXPECT_EQ(head.substr(head.size() - 26), "/F1 /Courier findfont def\n");
}

}  // namespace
}  // namespace glyphset

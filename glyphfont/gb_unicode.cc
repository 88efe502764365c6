#include "glyphfont/gb_unicode.h"

#include <iconv.h>

#include <cerrno>

#include "fontfile/fontfile.h"

namespace glyphfont {

std::optional<std::vector<uint32_t>> gb2312_code_points() {
  // Big-endian UTF-32 so the bytes can be put together without knowing the
  // host's byte order or the width of wchar_t.
  iconv_t cd = iconv_open("UTF-32BE", "GB2312");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

  std::vector<uint32_t> code_points(fontfile::kFullGlyphs, 0);
  for (int g = 0; g < fontfile::kFullGlyphs; ++g) {
    char in[2] = {static_cast<char>(0xA1 + g / fontfile::kGlyphsPerRow),
                  static_cast<char>(0xA1 + g % fontfile::kGlyphsPerRow)};
    unsigned char out[8] = {};
    char* in_at = in;
    size_t in_left = sizeof in;
    char* out_at = reinterpret_cast<char*>(out);
    size_t out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a failed code may leave state behind
    size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
    // Only a code that turns wholly into exactly one character counts; an
    // unassigned one fails (EILSEQ) or, in some libraries, becomes a
    // replacement character, which is no glyph of its own either.
    if (done == static_cast<size_t>(-1) || in_left != 0 || sizeof out - out_left != 4) continue;
    uint32_t cp = uint32_t{out[0]} << 24 | uint32_t{out[1]} << 16 | uint32_t{out[2]} << 8 | out[3];
    if (cp == 0xFFFD) continue;
    code_points[g] = cp;
  }
  iconv_close(cd);
  return code_points;
}

std::vector<uint32_t> code_points_for(uint32_t code_point) {
  static const struct {
    uint32_t code_point, other;
  } kOthers[] = {
      {0x30FB, 0x00B7},  // A1A4 middle dot: katakana middle dot, Latin middle dot
      {0x02C9, 0x00AF},  // A1A5 macron: modifier letter, spacing macron
      {0x2015, 0x2014},  // A1AA dash: horizontal bar, em dash
      {0xFF5E, 0x301C},  // A1AB tilde: fullwidth tilde, wave dash
      {0xFFE0, 0x00A2},  // A1E9 cent sign
      {0xFFE1, 0x00A3},  // A1EA pound sign
      {0xFFE3, 0x203E},  // A3FE fullwidth macron, overline
      {0xFFE5, 0x00A5},  // A3A4 yuan sign
  };
  std::vector<uint32_t> all = {code_point};
  for (const auto& other : kOthers) {
    if (other.code_point == code_point) all.push_back(other.other);
  }
  return all;
}

}  // namespace glyphfont

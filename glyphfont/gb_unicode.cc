#include "glyphfont/gb_unicode.h"

namespace glyphfont {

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

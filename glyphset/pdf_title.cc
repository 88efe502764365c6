/*
 * Turns a header text into a PDF title in two steps. title_code_points maps single bytes as ASCII
 * and GB 2312 codes through the caller's record table. pdf_text_string then writes the code points
 * as a literal string when all are printable ASCII, and otherwise as UTF-16BE hex.
 */
#include "glyphset/pdf_title.h"

#include <cstdio>

#include "fontfile/fontfile.h"

namespace glyphset {

std::vector<uint32_t> title_code_points(const HeaderText& text,
                                        const std::vector<uint32_t>& gb_code_points) {
  constexpr uint32_t kReplacement = 0xFFFD;
  std::vector<uint32_t> code_points;
  for (const HeaderChar& c : text.chars) {
    if (!c.is_glyph()) {
      // Control bytes and bytes from 127 up are dropped rather than replaced, so a tab vanishes
      // from the title.
      if (c.lead >= 32 && c.lead < 127) code_points.push_back(static_cast<uint32_t>(c.lead));
      continue;
    }
    // A trail of -1, left by input that ended after the lead, gives a negative cell and so U+FFFD.
    const int row = c.lead - 0xA1;
    const int cell = c.trail - 0xA1;
    uint32_t cp = kReplacement;
    if (row < fontfile::kFullRows && cell >= 0 && cell < fontfile::kGlyphsPerRow) {
      const std::size_t record = static_cast<std::size_t>(row * fontfile::kGlyphsPerRow + cell);
      if (record < gb_code_points.size() && gb_code_points[record] != 0) {
        cp = gb_code_points[record];
      }
    }
    code_points.push_back(cp);
  }
  return code_points;
}

std::string pdf_text_string(const std::vector<uint32_t>& code_points) {
  // An empty list stays ASCII and gives "()".
  bool ascii = true;
  for (uint32_t cp : code_points) ascii = ascii && cp >= 32 && cp < 127;
  std::string text;
  if (ascii) {
    text = "(";
    for (uint32_t cp : code_points) {
      if (cp == '(' || cp == ')' || cp == '\\') text += '\\';
      text += static_cast<char>(cp);
    }
    return text + ")";
  }
  text = "<FEFF";
  auto unit = [&text](uint32_t u) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(u));
    text += hex;
  };
  for (uint32_t cp : code_points) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD;
    if (cp < 0x10000) {
      unit(cp);
    } else {
      // Worked: 0x20BB7 less 0x10000 is 0x10BB7; its top bits 0x42 give D842 and its low ten bits
      // 0x3B7 give DFB7.
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return text + ">";
}

}  // namespace glyphset

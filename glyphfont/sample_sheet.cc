/*
 * Builds the specimen by walking the code table one row of kGlyphsPerRow entries at a time,
 * skipping rows with no nonzero code point and writing each kept row as two lines, each labelled
 * with the GB code of its first cell. An entry that is zero or lies beyond the vector becomes the
 * two bytes A1 A1.
 */
#include "glyphfont/sample_sheet.h"

#include <cstdio>

#include "fontfile/fontfile.h"

namespace glyphfont {

std::string specimen_text(const std::vector<uint32_t>& code_points) {
  // 10-point cells: 5 Courier characters and 47 cells take 495 of the 540
  // points between the margins.
  std::string text = "<ML 36 MR 36 MT 36 MB 36 OZ 10 10>";
  // Each printed line holds half a table row.
  constexpr int kCellsPerLine = fontfile::kGlyphsPerRow / 2;
  for (int row = 0; row < fontfile::kFullRows; ++row) {
    const size_t first = static_cast<size_t>(row) * fontfile::kGlyphsPerRow;
    bool any = false;
    for (int t = 0; t < fontfile::kGlyphsPerRow; ++t) {
      any = any || (first + t < code_points.size() && code_points[first + t] != 0);
    }
    if (!any) continue;
    for (int half = 0; half < 2; ++half) {
      char label[8];
      const fontfile::GbCode first_code =
          fontfile::gb_code_of(static_cast<int>(first) + half * kCellsPerLine);
      // Four hex digits, a space and the terminator need 6 of the 8 bytes.
      std::snprintf(label, sizeof label, "%02X%02X ", first_code.lead, first_code.trail);
      text += label;
      for (int t = half * kCellsPerLine; t < (half + 1) * kCellsPerLine; ++t) {
        if (first + t < code_points.size() && code_points[first + t] != 0) {
          const fontfile::GbCode code = fontfile::gb_code_of(static_cast<int>(first) + t);
          text += static_cast<char>(code.lead);
          text += static_cast<char>(code.trail);
        } else {
          // Two bytes keep each empty cell as wide as a character cell.
          text += "\xA1\xA1";
        }
      }
      text += "\n";
    }
  }
  return text;
}

}  // namespace glyphfont

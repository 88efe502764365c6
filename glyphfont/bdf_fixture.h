// Small BDF fonts for the tests, written as text: a font in one charset with
// a few glyphs, each given as its code, its bounding box and its rows.
#ifndef GLYPHFONT_BDF_FIXTURE_H_
#define GLYPHFONT_BDF_FIXTURE_H_

#include <cstdio>
#include <string>
#include <vector>

namespace glyphfont {

struct BdfGlyph {
  unsigned code;               // ENCODING
  int width, height;           // BBX
  int x_offset, y_offset;      // BBX: left of the pen, bottom above the baseline
  std::vector<unsigned> rows;  // top row first, leftmost pixel in the high bit of `width` bits
};

// A 16-pixel font with ascent 14 and descent 2, so that a 16 x 16 glyph with
// offsets 0, -2 fills the cell exactly.
inline std::string bdf_font(const std::string& registry, const std::string& encoding,
                            const std::vector<BdfGlyph>& glyphs) {
  std::string text =
      "STARTFONT 2.1\n"
      "FONT -test-fixture-medium-r-normal--16-160-75-75-c-160-" +
      registry + "-" + encoding +
      "\n"
      "SIZE 16 75 75\n"
      "FONTBOUNDINGBOX 16 16 0 -2\n"
      "STARTPROPERTIES 5\n"
      "PIXEL_SIZE 16\n"
      "FONT_ASCENT 14\n"
      "FONT_DESCENT 2\n"
      "CHARSET_REGISTRY \"" +
      registry +
      "\"\n"
      "CHARSET_ENCODING \"" +
      encoding +
      "\"\n"
      "ENDPROPERTIES\n"
      "CHARS " +
      std::to_string(glyphs.size()) + "\n";
  for (const BdfGlyph& g : glyphs) {
    char line[160];
    std::snprintf(
        line, sizeof line,
        "STARTCHAR c%04X\nENCODING %u\nSWIDTH 1000 0\nDWIDTH 16 0\nBBX %d %d %d %d\nBITMAP\n",
        g.code, g.code, g.width, g.height, g.x_offset, g.y_offset);
    text += line;
    const int digits = (g.width + 7) / 8 * 2;
    const int pad = (g.width + 7) / 8 * 8 - g.width;
    for (unsigned row : g.rows) {
      std::snprintf(line, sizeof line, "%0*X\n", digits, row << pad);
      text += line;
    }
    text += "ENDCHAR\n";
  }
  return text + "ENDFONT\n";
}

}  // namespace glyphfont

#endif  // GLYPHFONT_BDF_FIXTURE_H_

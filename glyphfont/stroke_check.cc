#include "glyphfont/stroke_check.h"

#include <algorithm>
#include <cstdio>

namespace glyphfont {
namespace {

// Coverage below a tenth of a pixel is the anti-aliasing's fringe.
constexpr int kFaint = 26;
// Lines a missing piece of stroke must span to be a stroke.
constexpr int kStrokeLines = 3;

// Labels the pixels where `in` is true by their piece, from 1 up; 0 elsewhere.
// Returns the number of pieces.
int label_pieces(const std::vector<bool>& in, int dots, bool diagonal, std::vector<int>* label) {
  label->assign(in.size(), 0);
  int pieces = 0;
  std::vector<int> stack;
  for (int start = 0; start < static_cast<int>(in.size()); ++start) {
    if (!in[start] || (*label)[start] != 0) continue;
    ++pieces;
    (*label)[start] = pieces;
    stack.push_back(start);
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      const int y = p / dots, x = p % dots;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
          const int ny = y + dy, nx = x + dx;
          if (ny < 0 || ny >= dots || nx < 0 || nx >= dots) continue;
          const int q = ny * dots + nx;
          if (!in[q] || (*label)[q] != 0) continue;
          (*label)[q] = pieces;
          stack.push_back(q);
        }
      }
    }
  }
  return pieces;
}

void put_utf8(std::string& text, uint32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | c >> 6);
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | c >> 12);
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string counted(int n, const char* thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

}  // namespace

namespace {

StrokeCheck check_aligned(const fontfile::GlyphBitmap& bitmap,
                          const std::vector<uint8_t>& coverage) {
  StrokeCheck check;
  const int dots = bitmap.dots;
  const size_t n = static_cast<size_t>(dots) * dots;
  if (coverage.size() != n) return check;
  std::vector<bool> ink(n), reference(n), white(n);
  for (size_t p = 0; p < n; ++p) {
    const int y = static_cast<int>(p) / dots, x = static_cast<int>(p) % dots;
    ink[p] = (bitmap.bytes[y * bitmap.row_bytes() + x / 8] & (0x80 >> (x % 8))) != 0;
    reference[p] = coverage[p] >= 128;
    white[p] = !reference[p];
  }
  // A stroke crosses a line of pixels (a column for a horizontal stroke, a
  // row for a vertical one) as a short run of faint-or-more coverage that
  // adds up to half a pixel or more. Where the bitmap has no ink on such a run or
  // beside it, the stroke is missing there; missing runs that join over three
  // lines or more are a lost stroke, shorter ones a tip or a corner.
  std::vector<int> label;
  for (int across = 0; across < 2; ++across) {
    // across 0: down each column, for horizontal strokes; across 1: along
    // each row, for vertical ones.
    auto at = [dots, across](int line, int i) {
      return across == 0 ? static_cast<size_t>(i) * dots + line
                         : static_cast<size_t>(line) * dots + i;
    };
    std::vector<bool> missing(n, false);
    for (int line = 0; line < dots; ++line) {
      for (int i = 0; i < dots;) {
        if (coverage[at(line, i)] < kFaint) {
          ++i;
          continue;
        }
        int end = i, mass = 0;
        for (; end < dots && coverage[at(line, end)] >= kFaint; ++end) {
          mass += coverage[at(line, end)];
        }
        bool inked = false;
        for (int j = std::max(0, i - 1); j < std::min(dots, end + 1) && !inked; ++j) {
          inked = ink[at(line, j)];
        }
        // A run longer than a stroke is thick lies along a stroke: the walk
        // across it judges that one.
        if (mass >= 128 && end - i <= std::max(2, dots / 5) && !inked) {
          for (int j = i; j < end; ++j) missing[at(line, j)] = true;
        }
        i = end;
      }
    }
    // A piece missing along three lines or more is a stroke; the fringe
    // beside a stroke that runs along the lines never spans them.
    const int gaps = label_pieces(missing, dots, true, &label);
    std::vector<int> first(static_cast<size_t>(gaps) + 1, dots), last(first.size(), -1);
    for (size_t p = 0; p < n; ++p) {
      const int l = label[p];
      if (l == 0) continue;
      const int line = across == 0 ? static_cast<int>(p) % dots : static_cast<int>(p) / dots;
      first[l] = std::min(first[l], line);
      last[l] = std::max(last[l], line);
    }
    for (int l = 1; l <= gaps; ++l) check.lost_strokes += last[l] - first[l] + 1 >= kStrokeLines;
  }

  const int areas = label_pieces(white, dots, false, &label);
  // open: the area reaches the edge; inked: every pixel of it is ink.
  std::vector<bool> open(static_cast<size_t>(areas) + 1, false);
  std::vector<bool> inked(static_cast<size_t>(areas) + 1, true);
  for (size_t p = 0; p < n; ++p) {
    if (label[p] == 0) continue;
    const int y = static_cast<int>(p) / dots, x = static_cast<int>(p) % dots;
    if (y == 0 || x == 0 || y == dots - 1 || x == dots - 1) open[label[p]] = true;
    if (!ink[p]) inked[label[p]] = false;
  }
  for (int a = 1; a <= areas; ++a) check.filled_counters += !open[a] && inked[a];
  return check;
}

}  // namespace

StrokeCheck check_strokes(const fontfile::GlyphBitmap& bitmap,
                          const std::vector<uint8_t>& coverage) {
  const int dots = bitmap.dots;
  if (coverage.size() != static_cast<size_t>(dots) * dots) return StrokeCheck();
  // Hinting and the placement by the ink's box may move the whole glyph by a
  // pixel: the outline is compared where it fits the bitmap best.
  StrokeCheck best;
  bool first = true;
  std::vector<uint8_t> moved(coverage.size());
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      for (int y = 0; y < dots; ++y) {
        for (int x = 0; x < dots; ++x) {
          const int sy = y - dy, sx = x - dx;
          const bool inside = sy >= 0 && sy < dots && sx >= 0 && sx < dots;
          moved[static_cast<size_t>(y) * dots + x] =
              inside ? coverage[static_cast<size_t>(sy) * dots + sx] : 0;
        }
      }
      const StrokeCheck check = check_aligned(bitmap, moved);
      if (first ||
          check.lost_strokes + check.filled_counters < best.lost_strokes + best.filled_counters) {
        best = check;
        first = false;
      }
    }
  }
  return best;
}

std::string stroke_report(const std::vector<StrokeFault>& faults, bool gb_codes) {
  int lost = 0, filled = 0;
  for (const StrokeFault& f : faults) {
    lost += f.check.lost_strokes > 0;
    filled += f.check.filled_counters > 0;
  }
  std::string text =
      "Glyphs against their outline drawn with anti-aliasing: " + std::to_string(lost) +
      " lost a stroke, " + std::to_string(filled) + " filled a counter\n";
  for (const StrokeFault& f : faults) {
    char code[32];
    if (gb_codes) {
      const fontfile::GbCode gb = fontfile::gb_code_of(f.record);
      std::snprintf(code, sizeof code, "%02X%02X U+%04X ", gb.lead, gb.trail,
                    static_cast<unsigned>(f.code_point));
    } else {
      std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(f.code_point));
    }
    text += "  ";
    text += code;
    put_utf8(text, f.code_point);
    if (f.check.lost_strokes > 0) text += " lost " + counted(f.check.lost_strokes, "stroke");
    if (f.check.lost_strokes > 0 && f.check.filled_counters > 0) text += ",";
    if (f.check.filled_counters > 0) {
      text += " filled " + counted(f.check.filled_counters, "counter");
    }
    text += '\n';
  }
  return text;
}

}  // namespace glyphfont

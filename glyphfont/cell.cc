#include "glyphfont/cell.h"

#include <algorithm>

namespace glyphfont {
namespace {

// The shift that brings [from, from + length) inside [0, size); the span
// is no longer than the cell.
int64_t shift_into(int64_t from, int64_t length, int64_t size) {
  if (from < 0) return -from;
  if (from + length > size) return size - (from + length);
  return 0;
}

// The summed coverage of each record pixel; an empty vector for no ink.
std::optional<std::vector<int>> coverage_sums(const InkImage& image, const Placement& placement) {
  const int scale = std::max(placement.scale, 1);
  const int dots = std::clamp(placement.dots, 1, 256);
  const int size = dots * scale;
  if (image.width <= 0 || image.height <= 0 ||
      image.coverage.size() < static_cast<size_t>(image.width) * image.height) {
    return std::vector<int>();
  }

  // The box of the ink that counts, so that blank margins and faint
  // antialiasing fringes are not what gets moved into the cell or measured.
  const int faint = std::max(1, static_cast<int>(placement.threshold * 255));
  int ink_x0 = image.width, ink_x1 = -1, ink_y0 = image.height, ink_y1 = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.coverage[static_cast<size_t>(y) * image.width + x] < faint) continue;
      ink_x0 = std::min(ink_x0, x);
      ink_x1 = std::max(ink_x1, x);
      ink_y0 = std::min(ink_y0, y);
      ink_y1 = std::max(ink_y1, y);
    }
  }
  if (ink_x1 < 0) return std::vector<int>();
  if (ink_x1 - ink_x0 + 1 > size || ink_y1 - ink_y0 + 1 > size) return std::nullopt;

  int origin_x = 0;
  // A narrow letter that touches one side of its advance (ú, ±) is still a
  // letter to centre; ink from side to side is a rule meant to join. In 64
  // bits, as below: a font's offsets and ascent can be anything a file says.
  const bool reaches_edges = int64_t{image.left} + ink_x0 < scale &&
                             int64_t{image.advance} - (int64_t{image.left} + ink_x1 + 1) < scale;
  if (image.advance > 0 && image.advance < size && !reaches_edges) {
    origin_x = (size - image.advance) / 2;
  }
  int64_t x = int64_t{origin_x} + image.left;
  int64_t y = int64_t{placement.baseline} - image.top;
  x += shift_into(x + ink_x0, ink_x1 - ink_x0 + 1, size);
  y += shift_into(y + ink_y0, ink_y1 - ink_y0 + 1, size);

  std::vector<int> sum(static_cast<size_t>(dots) * dots, 0);
  for (int iy = 0; iy < image.height; ++iy) {
    const int64_t cy = y + iy;
    if (cy < 0 || cy >= size) continue;
    for (int ix = 0; ix < image.width; ++ix) {
      const int64_t cx = x + ix;
      if (cx < 0 || cx >= size) continue;
      sum[static_cast<size_t>(cy / scale) * dots + static_cast<size_t>(cx / scale)] +=
          image.coverage[static_cast<size_t>(iy) * image.width + ix];
    }
  }
  return sum;
}

}  // namespace

std::optional<fontfile::GlyphBitmap> place_in_cell(const InkImage& image,
                                                   const Placement& placement) {
  fontfile::GlyphBitmap bitmap;
  if (!fontfile::is_glyph_dots(placement.dots)) return std::nullopt;
  bitmap.dots = placement.dots;
  std::optional<std::vector<int>> sum = coverage_sums(image, placement);
  if (!sum) return std::nullopt;
  const int scale = std::max(placement.scale, 1);
  const double full = 255.0 * scale * scale;
  const int dots = bitmap.dots;
  for (size_t p = 0; p < sum->size(); ++p) {
    if ((*sum)[p] == 0 || (*sum)[p] < placement.threshold * full) continue;
    const int row = static_cast<int>(p) / dots, column = static_cast<int>(p) % dots;
    bitmap.bytes[row * bitmap.row_bytes() + column / 8] |=
        static_cast<uint8_t>(0x80 >> (column % 8));
  }
  return bitmap;
}

std::optional<std::vector<uint8_t>> cell_coverage(const InkImage& image,
                                                  const Placement& placement) {
  std::optional<std::vector<int>> sum = coverage_sums(image, placement);
  if (!sum) return std::nullopt;
  const int dots = std::clamp(placement.dots, 1, 256);
  std::vector<uint8_t> cell(static_cast<size_t>(dots) * dots, 0);
  const int scale = std::max(placement.scale, 1);
  for (size_t p = 0; p < sum->size(); ++p) {
    cell[p] = static_cast<uint8_t>(std::min(255, (*sum)[p] / (scale * scale)));
  }
  return cell;
}

bool is_blank(const fontfile::GlyphBitmap& bitmap) {
  return std::all_of(bitmap.bytes.begin(), bitmap.bytes.begin() + bitmap.byte_count(),
                     [](uint8_t b) { return b == 0; });
}

}  // namespace glyphfont

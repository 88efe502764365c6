/*
 * Gives punctuation its form for vertical columns and maps a turned page's settings back onto the
 * unturned page. A constant table pairs each mark with its vertical form and says how that glyph
 * is derived: turned clockwise, or moved to the upper right. At compile time the table is indexed
 * into three stretches of 96 code points, so a lookup costs two comparisons and a load. The
 * derivations read dots from a source bitmap and set them in a fresh zeroed bitmap of the same
 * size.
 */
#include "glyphset/vertical_layout.h"

#include <algorithm>
#include <cstddef>

namespace glyphset {
namespace {

using fontfile::GlyphBitmap;

// A glyph of any size (16, 24 or 32 dots): rows of dots / 8 bytes.
bool ink(const GlyphBitmap& g, int row, int column) {
  // Column 0 is the high bit of the row's first byte; for example, with 2 bytes per row, dot (2,
  // 10) is bit 5 of byte 5.
  return (g.bytes[g.row_bytes() * row + column / 8] >> (7 - column % 8)) & 1;
}

void set_ink(GlyphBitmap& g, int row, int column) {
  uint8_t& byte = g.bytes[g.row_bytes() * row + column / 8];
  // Only ever sets dots, so the target must start zeroed, as both derivations' `{}` bitmaps do.
  byte = static_cast<uint8_t>(byte | (0x80 >> (column % 8)));
}

constexpr auto kMoved = VerticalDerivation::kMoved;
constexpr auto kTurned = VerticalDerivation::kTurned;

// In code point order, for the search. ―― is U+2015 in GB 2312 and U+2014 in
// most texts; both stand as ︱.
constexpr VerticalForm kForms[] = {
    {0x2014, 0xFE31, kTurned, 0x2014},  // —  ︱
    {0x2015, 0xFE31, kTurned, 0x2015},  // ―  ︱
    {0x2018, 0xFE41, kTurned, 0x300C},  // ‘  ﹁ as 「
    {0x2019, 0xFE42, kTurned, 0x300D},  // ’  ﹂ as 」
    {0x201C, 0xFE43, kTurned, 0x300E},  // “  ﹃ as 『
    {0x201D, 0xFE44, kTurned, 0x300F},  // ”  ﹄ as 』
    {0x2025, 0xFE30, kTurned, 0x2025},  // ‥  ︰
    {0x2026, 0xFE19, kTurned, 0x2026},  // …  ︙
    {0x3001, 0xFE11, kMoved, 0x3001},   // 、 ︑
    {0x3002, 0xFE12, kMoved, 0x3002},   // 。 ︒
    {0x3008, 0xFE3F, kTurned, 0x3008},  // 〈 ︿
    {0x3009, 0xFE40, kTurned, 0x3009},  // 〉 ﹀
    {0x300A, 0xFE3D, kTurned, 0x300A},  // 《 ︽
    {0x300B, 0xFE3E, kTurned, 0x300B},  // 》 ︾
    {0x300C, 0xFE41, kTurned, 0x300C},  // 「 ﹁
    {0x300D, 0xFE42, kTurned, 0x300D},  // 」 ﹂
    {0x300E, 0xFE43, kTurned, 0x300E},  // 『 ﹃
    {0x300F, 0xFE44, kTurned, 0x300F},  // 』 ﹄
    {0x3010, 0xFE3B, kTurned, 0x3010},  // 【 ︻
    {0x3011, 0xFE3C, kTurned, 0x3011},  // 】 ︼
    {0x3014, 0xFE39, kTurned, 0x3014},  // 〔 ︹
    {0x3015, 0xFE3A, kTurned, 0x3015},  // 〕 ︺
    {0x3016, 0xFE17, kTurned, 0x3016},  // 〖 ︗
    {0x3017, 0xFE18, kTurned, 0x3017},  // 〗 ︘
    {0xFF01, 0xFE15, kMoved, 0xFF01},   // ！ ︕
    {0xFF08, 0xFE35, kTurned, 0xFF08},  // （ ︵
    {0xFF09, 0xFE36, kTurned, 0xFF09},  // ） ︶
    {0xFF0C, 0xFE10, kMoved, 0xFF0C},   // ， ︐
    {0xFF0E, 0, kMoved, 0xFF0E},        // ．
    {0xFF1A, 0xFE13, kMoved, 0xFF1A},   // ： ︓
    {0xFF1B, 0xFE14, kMoved, 0xFF1B},   // ； ︔
    {0xFF1F, 0xFE16, kMoved, 0xFF1F},   // ？ ︖
    {0xFF3B, 0xFE47, kTurned, 0xFF3B},  // ［ ﹇
    {0xFF3D, 0xFE48, kTurned, 0xFF3D},  // ］ ﹈
    {0xFF5B, 0xFE37, kTurned, 0xFF5B},  // ｛ ︷
    {0xFF5D, 0xFE38, kTurned, 0xFF5D},  // ｝ ︸
    {0xFF5E, 0, kTurned, 0xFF5E},       // ～
};

// Every mark of the table lies in one of three stretches of 96 code points
// from these: a form is found by two comparisons and a load, since every
// character a column sets asks.
constexpr uint32_t kStretches[] = {0x2000, 0x3000, 0xFF00};
// Every low byte in the table is below 0x60 (the highest is 0x5E, for U+FF5E), so 96 slots per
// stretch cover them all.
constexpr int kStretch = 96;

struct FormIndex {
  // int8_t holds every index of kForms, since the table has far fewer than 128 entries.
  int8_t at[3][kStretch];  // the form's place in kForms, -1 for none
};

constexpr FormIndex make_form_index() {
  FormIndex index{};
  for (auto& stretch : index.at) {
    for (int8_t& at : stretch) at = -1;
  }
  for (std::size_t i = 0; i < sizeof kForms / sizeof kForms[0]; ++i) {
    for (int s = 0; s < 3; ++s) {
      // The subtraction is unsigned and wraps when the code point lies below the stretch, so the
      // >= test below is what rejects it.
      const uint32_t offset = kForms[i].code_point - kStretches[s];
      if (kForms[i].code_point >= kStretches[s] && offset < kStretch) {
        index.at[s][offset] = static_cast<int8_t>(i);
      }
    }
  }
  return index;
}

// Built by the compiler, so lookups never wait on run-time initialisation.
constexpr FormIndex kFormIndex = make_form_index();

}  // namespace

LayoutSettings unturned_settings(const LayoutSettings& s, const PaperSize& turned,
                                 const ColumnGeometry& columns) {
  LayoutSettings page = s;
  // The axes swap: the turned bottom and top limits become the left margin and right limit. The
  // turned left margin and right limit, the latter over all columns, become the top and bottom,
  // counted from the turned paper's width. Width and height swap as well.
  page.left_margin = s.bottom_limit;
  page.right_limit = s.top_limit;
  page.top_limit = turned.width - s.left_margin;
  page.bottom_limit = turned.width - page_right_limit(s.right_limit, columns);
  page.char_width = s.char_height;
  page.char_height = s.char_width;
  return page;
}

const VerticalForm* vertical_form_of(uint32_t code_point) {
  // The high byte picks the stretch, e.g. U+3002 goes to stretch 1, slot 2. Code points above
  // U+FFFF shift to more than 0xFF and match no stretch.
  const int stretch = code_point >> 8 == 0x20   ? 0
                      : code_point >> 8 == 0x30 ? 1
                      : code_point >> 8 == 0xFF ? 2
                                                : -1;
  if (stretch < 0 || (code_point & 0xFF) >= kStretch) return nullptr;
  const int at = kFormIndex.at[stretch][code_point & 0xFF];
  return at < 0 ? nullptr : &kForms[at];
}

GlyphBitmap turned_clockwise(const GlyphBitmap& glyph) {
  const int side = glyph.dots;
  GlyphBitmap turned{};
  turned.dots = glyph.dots;
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      // The top row becomes the right column, read downwards.
      if (ink(glyph, side - 1 - column, row)) set_ink(turned, row, column);
    }
  }
  return turned;
}

GlyphBitmap moved_to_upper_right(const GlyphBitmap& glyph) {
  const int side = glyph.dots;
  int top = side, bottom = -1, left = side, right = -1;
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      if (!ink(glyph, row, column)) continue;
      top = std::min(top, row);
      bottom = std::max(bottom, row);
      left = std::min(left, column);
      right = std::max(right, column);
    }
  }
  // A glyph with no ink has no box to move and comes back unchanged.
  if (bottom < 0) return glyph;
  // Mirrored place, same shape: the gap below becomes the gap above, the gap
  // on the left the gap on the right.
  const int down = (side - 1 - bottom) - top;
  const int across = (side - 1 - left) - right;
  GlyphBitmap moved{};
  moved.dots = glyph.dots;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      if (ink(glyph, row, column)) set_ink(moved, row + down, column + across);
    }
  }
  return moved;
}

GlyphBitmap derived_vertical_glyph(const VerticalForm& form, const GlyphBitmap& source) {
  return form.how == VerticalDerivation::kTurned ? turned_clockwise(source)
                                                 : moved_to_upper_right(source);
}

bool stands_upright(std::string_view run) {
  // Only runs of one or two characters can stand upright; an empty or longer run lies along the
  // column.
  if (run.empty() || run.size() > 2) return false;
  for (char c : run) {
    if (!upright_character(c)) return false;
  }
  return true;
}

}  // namespace glyphset

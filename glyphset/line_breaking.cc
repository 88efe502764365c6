/*
 * Sorts GB 2312 characters into closing marks, opening marks and the rest by binary search of two
 * tables of lead * 256 + trail codes, which must stay sorted for the search to work.
 */
#include "glyphset/line_breaking.h"

#include <algorithm>
#include <iterator>

namespace glyphset {
namespace {

// Sorted, lead byte times 256 plus trail byte.
constexpr int kClosing[] = {
    0xA1A2, 0xA1A3, 0xA1A4, 0xA1AA, 0xA1AD, 0xA1AF, 0xA1B1, 0xA1B3, 0xA1B5, 0xA1B7, 0xA1B9, 0xA1BB,
    0xA1BD, 0xA1BF, 0xA3A1, 0xA3A9, 0xA3AC, 0xA3AE, 0xA3BA, 0xA3BB, 0xA3BF, 0xA3DD, 0xA3FD,
};
constexpr int kOpening[] = {
    0xA1AE, 0xA1B0, 0xA1B2, 0xA1B4, 0xA1B6, 0xA1B8, 0xA1BA, 0xA1BC, 0xA1BE, 0xA3A8, 0xA3DB, 0xA3FB,
};

template <std::size_t N>
bool holds(const int (&codes)[N], int code) {
  return std::binary_search(std::begin(codes), std::end(codes), code);
}

}  // namespace

BreakClass break_class_of(int lead, int trail) {
  // Out-of-range bytes are caught before packing: lead 0xA1 with a trail of -1 would otherwise
  // pack to 0xA0FF, a code with another lead.
  if (lead < 0 || lead > 0xFF || trail < 0 || trail > 0xFF) return BreakClass::kOther;
  const int code = lead * 256 + trail;
  if (holds(kClosing, code)) return BreakClass::kClosing;
  if (holds(kOpening, code)) return BreakClass::kOpening;
  return BreakClass::kOther;
}

}  // namespace glyphset

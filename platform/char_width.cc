#include "platform/char_width.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "platform/same_name.h"

namespace platform {
namespace {

enum Kind : uint8_t { kWide, kAmbiguous, kMark };

struct Range {
  uint32_t first;
  uint32_t last;
  Kind kind;
};

constexpr Range kWidthRanges[] = {
#define WIDTH_RANGES
#include "platform/char_width_table.inc"
#undef WIDTH_RANGES
};

constexpr Range kMarkRanges[] = {
#define MARK_RANGES
#include "platform/char_width_table.inc"
#undef MARK_RANGES
};

template <std::size_t N>
const Range* range_of(uint32_t cp, const Range (&ranges)[N]) {
  const Range* r = std::upper_bound(std::begin(ranges), std::end(ranges), cp,
                                    [](uint32_t c, const Range& range) { return c < range.first; });
  if (r == std::begin(ranges)) return nullptr;
  --r;
  return cp <= r->last ? r : nullptr;
}

// Characters that show nothing: the soft hyphen, zero-width spaces and
// joiners, direction marks and embeddings, the word joiner and invisible
// operators, variation selectors, the zero-width no-break space, and the C1
// controls, which no text means to print.
bool takes_no_room(uint32_t cp) {
  return cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x2064) || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF ||
         (cp >= 0xE0100 && cp <= 0xE01EF) || (cp >= 0x80 && cp < 0xA0);
}

}  // namespace

EastAsianClass east_asian_class(uint32_t cp) {
  const Range* r = range_of(cp, kWidthRanges);
  if (r == nullptr) return EastAsianClass::kOther;
  return r->kind == kWide ? EastAsianClass::kWide : EastAsianClass::kAmbiguous;
}

bool is_combining_mark(uint32_t cp) { return range_of(cp, kMarkRanges) != nullptr; }

std::optional<AmbiguousWidth> ambiguous_width_named(std::string_view name) {
  if (same_name(name, "wide")) return AmbiguousWidth::kWide;
  if (same_name(name, "narrow")) return AmbiguousWidth::kNarrow;
  return std::nullopt;
}

CharRoom terminal_room(uint32_t cp, bool in_gb2312, AmbiguousWidth ambiguous) {
  // The hanzi, most characters of a Chinese text: Wide, and no mark.
  if (cp >= 0x4E00 && cp <= 0x9FFF) return CharRoom::kFull;
  if (takes_no_room(cp)) return CharRoom::kNone;
  if (is_combining_mark(cp)) return CharRoom::kOver;
  const EastAsianClass eaw = east_asian_class(cp);
  if (eaw == EastAsianClass::kOther) return CharRoom::kHalf;
  if (eaw == EastAsianClass::kWide) return CharRoom::kFull;
  if (ambiguous == AmbiguousWidth::kWide) return CharRoom::kFull;
  if (ambiguous == AmbiguousWidth::kNarrow) return CharRoom::kHalf;
  const bool box_drawing = cp >= 0x2500 && cp <= 0x259F;
  return in_gb2312 && !box_drawing ? CharRoom::kFull : CharRoom::kHalf;
}

CharRoom double_byte_room(uint32_t cp) {
  if (takes_no_room(cp)) return CharRoom::kNone;
  return CharRoom::kFull;
}

}  // namespace platform

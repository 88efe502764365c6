// How much room a character of the text takes, by the rule the text was laid
// out with. A double-byte encoding (GB 2312, GBK, the two-byte part of
// GB 18030, Big5) gives every character two columns, a full column of the
// page. A UTF-8 text (and GB 18030's four-byte part) was laid out by a
// terminal's rule, Unicode's East Asian Width:
//
//   Wide, Fullwidth                          full column
//   Ambiguous, in GB 2312                    full column, as Chinese text sets
//                                            “ ” … — · ① and Greek
//     but box drawing and blocks U+2500..259F  half column (terminal tools draw
//                                            table rules one column wide)
//   Ambiguous, not in GB 2312                half column
//   everything else                          half column
//
// --ambiguous=wide or narrow sets every Ambiguous character one way. Apart
// from all of this, format characters and variation selectors take no room,
// and combining marks are drawn over the character before them.
#ifndef PLATFORM_CHAR_WIDTH_H_
#define PLATFORM_CHAR_WIDTH_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

enum class CharRoom : uint8_t {
  kFull,  // a full column: a glyph's width
  kHalf,  // a half column: a single-byte character's width
  kNone,  // no room, nothing drawn
  kOver,  // no room, drawn over the character before
};

enum class AmbiguousWidth : uint8_t { kChinese, kWide, kNarrow };

// A character's East Asian Width, as Unicode's EastAsianWidth.txt gives it:
// kWide for Wide and Fullwidth (hanzi, kana, Hangul, full-width forms),
// kAmbiguous for Ambiguous (Greek, box drawing, “ ”, ①), kOther for the rest.
enum class EastAsianClass : uint8_t { kWide, kAmbiguous, kOther };
EastAsianClass east_asian_class(uint32_t code_point);

// True for the combining marks (general category Mn and Me).
bool is_combining_mark(uint32_t code_point);

// --ambiguous=wide or narrow, in any case; nothing for any other name.
std::optional<AmbiguousWidth> ambiguous_width_named(std::string_view name);

// The room of a character laid out by the terminal's rule; in_gb2312 tells
// whether GB 2312 has it.
CharRoom terminal_room(uint32_t code_point, bool in_gb2312, AmbiguousWidth ambiguous);

// The room of a character read from a double-byte form: a full column, except
// for the characters that take none.
CharRoom double_byte_room(uint32_t code_point);

}  // namespace platform

#endif  // PLATFORM_CHAR_WIDTH_H_

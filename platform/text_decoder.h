// Reading a text written in another encoding as the GB 2312 bytes that the
// statement reader, the prescan and the layout know. Every character comes
// out as one byte below 0x80, as a GB 2312 code of two bytes (lead
// 0xA1..0xF7, trail 0xA1..0xFE) when GB 2312 has it and it takes a full
// column, or as a character mark of four bytes, which carries any other
// character with the room it takes (see char_width.h); U+00B7 and U+2014,
// which GB 2312 writes with the codes of U+30FB and U+2015, come as marks of
// a full column, so that the character the text has is not lost:
//
//   0x80 | room   0x80 | cp >> 14   0x80 | (cp >> 7 & 0x7F)   0x80 | (cp & 0x7F)
//   room: 0 full column, 1 half column, 2 drawn over the character before
//
// None of these bytes is below 0x80, so no mark hides a line feed or a "<".
// Characters that take no room (zero-width spaces, variation selectors, the
// soft hyphen) are left out. Bytes that are not valid in the encoding come
// out as the code of □ (0xA1 0xF5) and are recorded as a Substitution.
//
// A byte 26 (Ctrl-Z) ends the text, as the text reader wants; nothing after
// it is decoded. A byte-order mark (U+FEFF) that opens the text is no
// character and is passed over.
#ifndef PLATFORM_TEXT_DECODER_H_
#define PLATFORM_TEXT_DECODER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/char_width.h"

namespace platform {

enum class Encoding { kGb2312, kUtf8, kGbk, kGb18030, kBig5 };

// The encoding of a --encoding value: gb2312, utf-8 (or utf8), gbk, gb18030,
// big5 (or cp950), in any case. Nothing for any other name.
std::optional<Encoding> encoding_named(std::string_view name);

// The name a message gives the encoding: "GB 2312", "UTF-8", "GBK",
// "GB 18030", "Big5".
const char* encoding_label(Encoding encoding);

// The first byte of a character mark, for a character that takes `room`
// (kFull, kHalf or kOver).
constexpr int kCharMarkFirst = 0x80;
constexpr int kCharMarkLast = 0x82;
constexpr int kCharMarkBytes = 4;
constexpr bool is_char_mark(int byte) { return byte >= kCharMarkFirst && byte <= kCharMarkLast; }

// The four bytes of the mark of a character.
std::string char_mark(uint32_t code_point, CharRoom room);

// What a mark says, from its first byte and the three that follow it (any
// bytes: a mark cut short by the end of the text reads as some character).
struct MarkedChar {
  uint32_t code_point;
  CharRoom room;
};
constexpr MarkedChar read_char_mark(int first, int b1, int b2, int b3) {
  return {static_cast<uint32_t>((b1 & 0x7F) << 14 | (b2 & 0x7F) << 7 | (b3 & 0x7F)),
          first == 0x80   ? CharRoom::kFull
          : first == 0x81 ? CharRoom::kHalf
                          : CharRoom::kOver};
}

// The GB 2312 code drawn for what the text has but GB 2312 cannot say: □.
constexpr unsigned char kMissingLead = 0xA1;
constexpr unsigned char kMissingTrail = 0xF5;

// One character drawn as □: a code point that GB 2312 lacks, or (when
// invalid_length is not 0) bytes that are not valid in the encoding.
struct Substitution {
  uint32_t code_point = 0;
  uint8_t invalid_length = 0;
  std::array<uint8_t, 4> invalid{};

  bool operator==(const Substitution& other) const {
    return code_point == other.code_point && invalid_length == other.invalid_length &&
           invalid == other.invalid;
  }
};

// Where a substitution stands among the decoded bytes: its □ begins there.
struct PlacedSubstitution {
  std::size_t offset;
  Substitution what;
};

// What a run drew as □: how many, and the first few distinct ones.
struct SubstitutionTally {
  static constexpr std::size_t kNamed = 5;

  uint64_t count = 0;
  bool invalid_seen = false;
  std::vector<Substitution> first;  // distinct, in the order met, at most kNamed
  bool more = false;                // distinct ones beyond those named

  void add(const Substitution& s);
  // Everything another tally holds, as if added here in its order.
  void add_all(const SubstitutionTally& other);
};

// The line that ends a run which drew something as □, line feed included,
// for instance
//   2 characters not in GB 2312 drawn as □: U+8C22 谢, U+20BB7 𠮷
// With invalid bytes it reads "... not in GB 2312 or not valid UTF-8 drawn
// as □: ..., bytes 0xE4 0xB8"; more distinct ones than named end it in ", ...".
// A character that would not show (a control, a format character, private
// use) is named by its number alone. Empty when nothing was substituted.
std::string substitution_report(const SubstitutionTally& tally, Encoding encoding);

// The verdict on one place in UTF-8 text (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF).
struct Utf8Step {
  int length;  // bytes taken: a whole character, or the invalid part
  bool valid;  // a whole character, code_point
  uint32_t code_point;
  bool cut;  // valid so far, but the bytes ran out inside it
};

// Looks at the bytes from p on (at least one). An invalid part is the longest
// start of a sequence that is still valid, or the one bad byte: the rule of
// Unicode's "maximal subpart", so that a bad byte never swallows a good one.
Utf8Step utf8_step(const unsigned char* p, std::size_t available);

// The size of the start of a text that utf8_note_applies looks at.
constexpr std::size_t kNoteWindow = 4096;

// Whether a text read as GB 2312 is likely UTF-8: `head` is its first
// kNoteWindow bytes (all of it when shorter), `goes_on` tells that the text is
// longer than that. True when head holds at least 64 bytes, is valid UTF-8 (a
// character cut by the end of the window counts as valid when the text goes
// on) and holds at least 8 characters from U+4E00 to U+9FFF. No GB 2312 text
// of that length is valid UTF-8 with so many of them.
bool utf8_note_applies(std::string_view head, bool goes_on);

// The note itself, line feed included.
inline constexpr char kUtf8Note[] = "The text looks like UTF-8; read it with --encoding=utf-8.\n";

// Turns text in one encoding into GB 2312 bytes and character marks, piece
// by piece. GB 2312 itself is no work for it: the text reader takes those
// bytes as they are.
class TextDecoder {
 public:
  explicit TextDecoder(Encoding encoding, AmbiguousWidth ambiguous = AmbiguousWidth::kChinese);
  ~TextDecoder();
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  // False, with errno set, when this C library cannot convert from the
  // encoding (GBK, GB 18030 and Big5 go through iconv).
  bool ready() const { return ready_; }

  // Appends to `out` the GB 2312 bytes of the next piece of the text; each □
  // it writes for a substitution is also recorded in `subs`, at its offset in
  // `out`. A character cut by the end of the piece waits for the next piece,
  // unless `at_end`: then it is invalid. After a byte 26 the rest is ignored.
  void decode(const char* raw, std::size_t length, bool at_end, std::string& out,
              std::vector<PlacedSubstitution>& subs);

  // True once a byte 26 has been decoded.
  bool stopped() const { return stopped_; }

  // Back to the state before the first byte.
  void reset();

 private:
  void put(uint32_t code_point, CharRoom room, int record, std::string& out);
  void put_laid_out(uint32_t code_point, bool terminal_rule, std::string& out);
  void put_invalid(const unsigned char* bytes, int length, std::string& out,
                   std::vector<PlacedSubstitution>& subs);
  void decode_utf8(std::string_view data, bool at_end, std::string& out,
                   std::vector<PlacedSubstitution>& subs);
  void decode_iconv(std::string_view data, bool at_end, std::string& out,
                    std::vector<PlacedSubstitution>& subs);

  Encoding encoding_;
  AmbiguousWidth ambiguous_;
  bool ready_ = true;
  void* iconv_ = nullptr;  // an iconv_t, when the encoding needs one
  bool at_start_ = true;   // nothing decoded yet: a byte-order mark may come
  bool stopped_ = false;
  std::string carry_;                // the start of a character cut by the end of the last piece
  std::string joined_;               // carry_ and the next piece, when there is a carry
  std::vector<unsigned char> wide_;  // iconv's UTF-32BE output
  // For each code point of the basic plane, the first time it comes: its
  // GB 2312 record (-1 for none; kUnknown before) and its room by the
  // terminal's rule, so that a character costs one lookup.
  static constexpr int16_t kUnknown = -2;
  std::vector<int16_t> record_of_;
  std::vector<CharRoom> terminal_room_of_;
};

}  // namespace platform

#endif  // PLATFORM_TEXT_DECODER_H_

#include "platform/text_decoder.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/gb_unicode.h"
#include "platform/same_name.h"

namespace platform {
namespace {

constexpr unsigned char kCtrlZ = 26;
constexpr uint32_t kByteOrderMark = 0xFEFF;
const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

void append_utf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Whether a character, written to a terminal, shows as itself. Controls would
// act on the terminal, and format, variation and private-use characters show
// nothing or nothing certain: those are named by number only.
bool shows_itself(uint32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xAD) return false;
  if ((cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E)) return false;
  if ((cp >= 0x2060 && cp <= 0x206F) || (cp >= 0xFE00 && cp <= 0xFE0F)) return false;
  if (cp == kByteOrderMark || (cp >= 0xFFF0 && cp <= 0xFFFF)) return false;
  if (cp >= 0xD800 && cp <= 0xF8FF) return false;  // surrogates and private use
  if (cp >= 0xE0000) return false;                 // tags, selectors, private use
  return true;
}

void append_hex(unsigned value, int digits, std::string& out) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  out += text;
}

// How many bytes make up an invalid character of GBK or GB 18030 at p, where
// iconv refused: a whole two- or four-byte form when the bytes have its shape
// (a code without a character), otherwise the one byte, so that an ASCII byte
// after a lone lead byte is read as itself.
int invalid_gb_length(Encoding encoding, const unsigned char* p, std::size_t available) {
  auto in = [](unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; };
  if (available < 2 || !in(p[0], 0x81, 0xFE)) return 1;
  if (encoding == Encoding::kGb18030 && in(p[1], 0x30, 0x39)) {
    return available >= 4 && in(p[2], 0x81, 0xFE) && in(p[3], 0x30, 0x39) ? 4 : 1;
  }
  return in(p[1], 0x40, 0x7E) || in(p[1], 0x80, 0xFE) ? 2 : 1;
}

// The length of the form of a valid character at p, which iconv has
// converted: one byte, two, or (in GB 18030) four.
int gb_form_length(Encoding encoding, const unsigned char* p, std::size_t available) {
  if (p[0] < 0x80 || available < 2) return 1;
  if (encoding == Encoding::kGb18030 && p[1] >= 0x30 && p[1] <= 0x39) {
    return available >= 4 ? 4 : static_cast<int>(available);
  }
  return 2;
}

}  // namespace

std::string char_mark(uint32_t cp, CharRoom room) {
  const int first = room == CharRoom::kFull ? 0x80 : room == CharRoom::kHalf ? 0x81 : 0x82;
  return {static_cast<char>(first), static_cast<char>(0x80 | (cp >> 14 & 0x7F)),
          static_cast<char>(0x80 | (cp >> 7 & 0x7F)), static_cast<char>(0x80 | (cp & 0x7F))};
}

std::optional<Encoding> encoding_named(std::string_view name) {
  if (same_name(name, "gb2312")) return Encoding::kGb2312;
  if (same_name(name, "utf-8") || same_name(name, "utf8")) return Encoding::kUtf8;
  if (same_name(name, "gbk")) return Encoding::kGbk;
  if (same_name(name, "gb18030")) return Encoding::kGb18030;
  if (same_name(name, "big5") || same_name(name, "cp950")) return Encoding::kBig5;
  return std::nullopt;
}

const char* encoding_label(Encoding encoding) {
  switch (encoding) {
  case Encoding::kGb2312:
    return "GB 2312";
  case Encoding::kUtf8:
    return "UTF-8";
  case Encoding::kGbk:
    return "GBK";
  case Encoding::kGb18030:
    return "GB 18030";
  case Encoding::kBig5:
    return "Big5";
  }
  return "";
}

void SubstitutionTally::add(const Substitution& s) {
  ++count;
  if (s.invalid_length != 0) invalid_seen = true;
  if (std::find(first.begin(), first.end(), s) != first.end()) return;
  if (first.size() < kNamed) {
    first.push_back(s);
  } else {
    more = true;
  }
}

void SubstitutionTally::add_all(const SubstitutionTally& other) {
  for (const Substitution& s : other.first) add(s);
  count += other.count - other.first.size();
  more = more || other.more;
}

std::string substitution_report(const SubstitutionTally& tally, Encoding encoding) {
  if (tally.count == 0) return "";
  std::string text = std::to_string(tally.count);
  text += tally.count == 1 ? " character not in the fonts" : " characters not in the fonts";
  if (tally.invalid_seen) {
    text += " or not valid ";
    text += encoding_label(encoding);
  }
  text += " drawn as \u25A1:";
  const char* separator = " ";
  for (const Substitution& s : tally.first) {
    text += separator;
    separator = ", ";
    if (s.invalid_length != 0) {
      text += s.invalid_length == 1 ? "byte" : "bytes";
      for (int i = 0; i < s.invalid_length; ++i) {
        text += " 0x";
        append_hex(s.invalid[i], 2, text);
      }
    } else {
      text += "U+";
      append_hex(s.code_point, 4, text);
      if (shows_itself(s.code_point)) {
        text += ' ';
        append_utf8(s.code_point, text);
      }
    }
  }
  if (tally.more) text += ", ...";
  text += '\n';
  return text;
}

Utf8Step utf8_step(const unsigned char* p, std::size_t available) {
  const unsigned char b = p[0];
  if (b < 0x80) return {1, true, b, false};
  int trail_count;
  uint32_t cp;
  // The first trail byte's range shuts out overlong forms (E0, F0),
  // surrogates (ED) and code points above U+10FFFF (F4).
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    trail_count = 1;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    trail_count = 2;
    cp = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    trail_count = 3;
    cp = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return {1, false, 0, false};  // a trail byte, C0, C1 or F5..FF
  }
  for (int i = 1; i <= trail_count; ++i) {
    if (static_cast<std::size_t>(i) >= available) return {i, false, 0, true};
    const unsigned char t = p[i];
    if (t < lo || t > hi) return {i, false, 0, false};
    lo = 0x80;
    hi = 0xBF;
    cp = cp << 6 | (t & 0x3Fu);
  }
  return {trail_count + 1, true, cp, false};
}

bool utf8_note_applies(std::string_view head, bool goes_on) {
  constexpr std::size_t kFewestBytes = 64;
  constexpr int kFewestHanzi = 8;
  if (head.size() > kNoteWindow) head = head.substr(0, kNoteWindow);
  if (head.size() < kFewestBytes) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(head.data());
  int hanzi = 0;
  for (std::size_t i = 0; i < head.size();) {
    Utf8Step step = utf8_step(p + i, head.size() - i);
    if (step.cut) {
      // Only the end of the window may cut a character, not the end of the text.
      if (!goes_on || head.size() < kNoteWindow) return false;
      break;
    }
    if (!step.valid) return false;
    if (step.code_point >= 0x4E00 && step.code_point <= 0x9FFF) ++hanzi;
    i += static_cast<std::size_t>(step.length);
  }
  return hanzi >= kFewestHanzi;
}

TextDecoder::TextDecoder(Encoding encoding, AmbiguousWidth ambiguous)
    : encoding_(encoding),
      ambiguous_(ambiguous),
      record_of_(0x10000, kUnknown),
      terminal_room_of_(0x10000, CharRoom::kHalf) {
  const char* from = nullptr;
  if (encoding == Encoding::kGbk) from = "GBK";
  if (encoding == Encoding::kGb18030) from = "GB18030";
  if (encoding == Encoding::kBig5) from = "CP950";
  if (from != nullptr) {
    iconv_t cd = iconv_open("UTF-32BE", from);
    if (cd == kNoIconv) {
      ready_ = false;
    } else {
      iconv_ = cd;
    }
  }
}

TextDecoder::~TextDecoder() {
  if (iconv_ != nullptr) iconv_close(static_cast<iconv_t>(iconv_));
}

void TextDecoder::reset() {
  at_start_ = true;
  stopped_ = false;
  carry_.clear();
  if (iconv_ != nullptr) iconv(static_cast<iconv_t>(iconv_), nullptr, nullptr, nullptr, nullptr);
}

// `room` is what the character takes by the rule its form was laid out with,
// `record` its GB 2312 record (-1 for none).
void TextDecoder::put(uint32_t code_point, CharRoom room, int record, std::string& out) {
  at_start_ = false;
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
    if (code_point == kCtrlZ) stopped_ = true;
    return;
  }
  if (room == CharRoom::kNone) return;
  // U+00B7 and U+2014 share a code with U+30FB and U+2015: their mark keeps
  // the character the text has, for what a reader copies out of a PDF.
  if (room == CharRoom::kFull && record >= 0 && gb2312_code_point(record) == code_point) {
    out += static_cast<char>(0xA1 + record / 94);
    out += static_cast<char>(0xA1 + record % 94);
    return;
  }
  out += char_mark(code_point, room);
}

// A character of the text, by the terminal's rule or as a double-byte form.
void TextDecoder::put_laid_out(uint32_t cp, bool terminal_rule, std::string& out) {
  if (cp < 0x80) {
    put(cp, CharRoom::kHalf, -1, out);
    return;
  }
  if (cp >= record_of_.size()) {
    const int record = gb2312_record_for(cp);
    put(cp, terminal_rule ? terminal_room(cp, record >= 0, ambiguous_) : double_byte_room(cp),
        record, out);
    return;
  }
  if (record_of_[cp] == kUnknown) {
    record_of_[cp] = static_cast<int16_t>(gb2312_record_for(cp));
    terminal_room_of_[cp] = terminal_room(cp, record_of_[cp] >= 0, ambiguous_);
  }
  put(cp, terminal_rule ? terminal_room_of_[cp] : double_byte_room(cp), record_of_[cp], out);
}

void TextDecoder::put_invalid(const unsigned char* bytes, int length, std::string& out,
                              std::vector<PlacedSubstitution>& subs) {
  at_start_ = false;
  Substitution s;
  s.invalid_length = static_cast<uint8_t>(std::min(length, 4));
  std::copy(bytes, bytes + s.invalid_length, s.invalid.begin());
  subs.push_back({out.size(), s});
  out += static_cast<char>(kMissingLead);
  out += static_cast<char>(kMissingTrail);
}

void TextDecoder::decode(const char* raw, std::size_t length, bool at_end, std::string& out,
                         std::vector<PlacedSubstitution>& subs) {
  if (stopped_) return;
  std::string_view data(raw, length);
  if (!carry_.empty()) {
    joined_.assign(carry_);
    joined_.append(raw, length);
    carry_.clear();
    data = joined_;
  }
  // Nothing after a byte 26 counts. No multi-byte form of these encodings
  // holds that byte, so cutting there never splits a character.
  std::size_t ctrl_z = data.find(static_cast<char>(kCtrlZ));
  if (ctrl_z != std::string_view::npos) {
    data = data.substr(0, ctrl_z + 1);
    at_end = true;
  }
  if (encoding_ == Encoding::kUtf8) {
    decode_utf8(data, at_end, out, subs);
  } else if (iconv_ != nullptr) {
    decode_iconv(data, at_end, out, subs);
  } else {
    out.append(data.data(), data.size());
  }
}

void TextDecoder::decode_utf8(std::string_view data, bool at_end, std::string& out,
                              std::vector<PlacedSubstitution>& subs) {
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t n = data.size();
  std::size_t i = 0;
  while (i < n && !stopped_) {
    if (p[i] < 0x80 && !at_start_) {
      // The common case, a run of ASCII, in one go.
      std::size_t end = i;
      while (end < n && p[end] < 0x80 && p[end] != kCtrlZ) ++end;
      out.append(data.data() + i, end - i);
      i = end;
      if (i == n || p[i] >= 0x80) continue;
    }
    // The common case again, a character of three bytes whose first byte
    // puts no bound on the second (a hanzi, a Chinese mark), read in place.
    const unsigned char b = p[i];
    if (((b >= 0xE1 && b <= 0xEC) || ((b == 0xEE || b == 0xEF) && !at_start_)) && i + 2 < n &&
        (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
      put_laid_out(uint32_t{b & 0x0Fu} << 12 | uint32_t{p[i + 1] & 0x3Fu} << 6 | (p[i + 2] & 0x3Fu),
                   true, out);
      at_start_ = false;
      i += 3;
      continue;
    }
    Utf8Step step = utf8_step(p + i, n - i);
    if (step.cut && !at_end) {
      carry_.assign(data.substr(i));
      return;
    }
    if (step.valid) {
      const uint32_t cp = step.code_point;
      if (!(at_start_ && cp == kByteOrderMark)) put_laid_out(cp, true, out);
      at_start_ = false;
    } else {
      put_invalid(p + i, step.length, out, subs);
    }
    i += static_cast<std::size_t>(step.length);
  }
}

void TextDecoder::decode_iconv(std::string_view data, bool at_end, std::string& out,
                               std::vector<PlacedSubstitution>& subs) {
  iconv_t cd = static_cast<iconv_t>(iconv_);
  // Every input byte gives at most one code point of four bytes.
  wide_.resize(4 * data.size() + 4);
  char* in_at = const_cast<char*>(data.data());
  std::size_t in_left = data.size();
  while (in_left > 0) {
    char* out_at = reinterpret_cast<char*>(wide_.data());
    std::size_t out_left = wide_.size();
    const auto* form = reinterpret_cast<const unsigned char*>(in_at);
    std::size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
    const int error = done == static_cast<std::size_t>(-1) ? errno : 0;
    const std::size_t produced = wide_.size() - out_left;
    // Each code point came from one form of the bytes iconv took: walking
    // them beside it tells a four-byte form, laid out by the terminal's rule,
    // from a double-byte one.
    const auto* taken_end = reinterpret_cast<const unsigned char*>(in_at);
    for (std::size_t k = 0; k + 4 <= produced; k += 4) {
      const unsigned char* w = wide_.data() + k;
      const uint32_t cp = uint32_t{w[0]} << 24 | uint32_t{w[1]} << 16 | uint32_t{w[2]} << 8 | w[3];
      int length = 2;
      if (form < taken_end) {
        length = gb_form_length(encoding_, form, static_cast<std::size_t>(taken_end - form));
        form += length;
      }
      if (at_start_ && cp == kByteOrderMark) {
        at_start_ = false;
      } else {
        put_laid_out(cp, length == 4, out);
      }
    }
    if (error == 0 || error == E2BIG) continue;
    const auto* p = reinterpret_cast<const unsigned char*>(in_at);
    if (error == EINVAL && !at_end) {
      carry_.assign(in_at, in_left);
      return;
    }
    // EILSEQ, or a form cut by the end of the text: one invalid character.
    int length = invalid_gb_length(encoding_, p, in_left);
    put_invalid(p, length, out, subs);
    in_at += length;
    in_left -= static_cast<std::size_t>(length);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
}

}  // namespace platform

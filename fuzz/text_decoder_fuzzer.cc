// Texts in UTF-8, GBK, GB 18030 and Big5, decoded into GB 2312: whatever the
// bytes, the decoded text is ASCII, GB 2312 codes of characters and character
// marks of code points up to U+10FFFF only, every
// substitution stands on a □, where the pieces of the text end makes no
// difference, and TextInput delivers the same bytes under its text rules.
//
// The first byte picks the encoding, the second the size of the pieces.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/gb_unicode.h"
#include "platform/text_decoder.h"
#include "platform/text_input.h"

namespace {

using platform::Encoding;

struct Decoded {
  std::string out;
  std::vector<platform::PlacedSubstitution> subs;
};

Decoded decode(Encoding encoding, const std::string& raw, std::size_t piece) {
  platform::TextDecoder decoder(encoding);
  FUZZ_CHECK(decoder.ready());
  Decoded d;
  for (std::size_t at = 0; at < raw.size(); at += piece) {
    std::size_t n = std::min(piece, raw.size() - at);
    decoder.decode(raw.data() + at, n, false, d.out, d.subs);
  }
  decoder.decode(nullptr, 0, true, d.out, d.subs);
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::FuzzData fuzz_data(data, size);
  const Encoding kEncodings[] = {Encoding::kUtf8, Encoding::kGbk, Encoding::kGb18030,
                                 Encoding::kBig5};
  const Encoding encoding = kEncodings[fuzz_data.take_byte() % 4];
  const std::size_t piece = 1 + fuzz_data.take_byte();
  const std::string raw = fuzz_data.rest();

  const Decoded whole = decode(encoding, raw, raw.size() + 1);
  const Decoded pieces = decode(encoding, raw, piece);
  FUZZ_CHECK(whole.out == pieces.out);
  FUZZ_CHECK(whole.subs.size() == pieces.subs.size());
  for (std::size_t i = 0; i < whole.subs.size(); ++i) {
    FUZZ_CHECK(whole.subs[i].offset == pieces.subs[i].offset);
    FUZZ_CHECK(whole.subs[i].what == pieces.subs[i].what);
  }

  // ASCII, a GB 2312 code that stands for a character, or the mark of a
  // character that is no such code of a full column; nothing after a 26.
  const std::string& out = whole.out;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (b == 26) FUZZ_CHECK(i + 1 == out.size());
    if (b < 0x80) continue;
    if (platform::is_char_mark(b)) {
      FUZZ_CHECK(i + 3 < out.size());
      auto at = [&out, i](std::size_t k) { return static_cast<unsigned char>(out[i + k]); };
      FUZZ_CHECK(at(1) >= 0x80 && at(2) >= 0x80 && at(3) >= 0x80);
      const platform::MarkedChar c = platform::read_char_mark(b, at(1), at(2), at(3));
      FUZZ_CHECK(c.code_point >= 0x80 && c.code_point <= 0x10FFFF);
      FUZZ_CHECK(!(
          c.room == platform::CharRoom::kFull && platform::gb2312_record_for(c.code_point) >= 0 &&
          platform::gb2312_code_point(platform::gb2312_record_for(c.code_point)) == c.code_point));
      i += 3;
      continue;
    }
    FUZZ_CHECK(i + 1 < out.size());
    const auto t = static_cast<unsigned char>(out[i + 1]);
    FUZZ_CHECK(b >= 0xA1 && b <= 0xF7 && t >= 0xA1 && t <= 0xFE);
    FUZZ_CHECK(platform::gb2312_code_point((b - 0xA1) * 94 + (t - 0xA1)) != 0);
    ++i;
  }
  for (const platform::PlacedSubstitution& p : whole.subs) {
    FUZZ_CHECK(out.compare(p.offset, 2, "\xA1\xF5") == 0);
    FUZZ_CHECK(p.what.invalid_length <= 4);
  }

  // TextInput gives the same bytes, less carriage returns, up to a byte 26,
  // and counts every substitution once all is read.
  platform::TextInput in(raw);
  FUZZ_CHECK(in.set_encoding(encoding));
  std::string read;
  for (int c = in.get(); c != platform::TextInput::kEnd; c = in.get()) read += static_cast<char>(c);
  std::string expected;
  for (char c : out) {
    if (c == 26) break;
    if (c != '\r') expected += c;
  }
  FUZZ_CHECK(read == expected);
  FUZZ_CHECK(in.substitutions().count == whole.subs.size());

  platform::utf8_note_applies(raw, raw.size() > platform::kNoteWindow);
  return 0;
}

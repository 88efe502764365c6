/*
 * Checks TextDecoder and its helpers on byte strings in each encoding: what utf8_step decides, and
 * the GB 2312 codes, character marks and □ codes that decode writes, with the substitutions
 * recorded beside them. Most cases go through the local decode(), which feeds a decoder piece by
 * piece and then makes one empty call with at_end set. The last tests cover substitution_report,
 * utf8_note_applies and encoding_named.
 */
#include "platform/text_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_unicode.h"
#include "testsupport/testsupport.h"

namespace platform {
namespace {

// The GB 2312 code of □, the same two bytes as kMissingLead and kMissingTrail, written for every
// substitution.
const std::string kBox = "\xA1\xF5";

struct Decoded {
  std::string out;
  std::vector<PlacedSubstitution> subs;
};

// Decodes `raw` handed over in pieces that end at the given offsets.
Decoded decode(Encoding encoding, const std::string& raw, std::vector<std::size_t> cuts = {}) {
  TextDecoder decoder(encoding);
  EXPECT_TRUE(decoder.ready());
  Decoded d;
  std::size_t from = 0;
  // The last piece runs to the end of raw. Cuts must be ascending and no larger than raw.size();
  // equal cuts give empty pieces.
  cuts.push_back(raw.size());
  for (std::size_t to : cuts) {
    // Every piece goes in with at_end false, so a character cut by a piece boundary, or by the end
    // of raw, is carried to the next call.
    decoder.decode(raw.data() + from, to - from, false, d.out, d.subs);
    from = to;
  }
  // Only this empty last call sets at_end, which turns a carried incomplete character into one
  // invalid substitution; without it "x\xE4\xB8" would give just "x".
  decoder.decode(nullptr, 0, true, d.out, d.subs);
  return d;
}

std::string full(uint32_t code_point) { return char_mark(code_point, CharRoom::kFull); }
std::string half(uint32_t code_point) { return char_mark(code_point, CharRoom::kHalf); }

Substitution missing(uint32_t code_point) {
  Substitution s;
  s.code_point = code_point;
  return s;
}

// The bytes go into invalid in the order given, and invalid_length counts them, as put_invalid
// records them.
Substitution invalid(std::initializer_list<uint8_t> bytes) {
  Substitution s;
  for (uint8_t b : bytes) s.invalid[s.invalid_length++] = b;
  return s;
}

// Code points are printed in decimal, so this gives only a readable summary; the exact comparison
// comes after it.
std::string describe(const std::vector<Substitution>& subs) {
  std::string text;
  for (const Substitution& s : subs) {
    if (s.invalid_length == 0) {
      text += "U+" + std::to_string(s.code_point) + " ";
    } else {
      text += "bad" + std::to_string(s.invalid_length) + " ";
    }
  }
  return text;
}

std::vector<Substitution> whats(const Decoded& d) {
  std::vector<Substitution> subs;
  for (const PlacedSubstitution& p : d.subs) {
    // Each recorded offset must point at the two bytes of □ in out.
    EXPECT_EQ(d.out.substr(p.offset, 2), kBox);
    subs.push_back(p.what);
  }
  return subs;
}

// Covers the first and last code point of each length, the first bytes refused outright (C0, C1,
// F5 and above) and those that narrow the first trail byte (E0, ED, F0, F4). It also separates an
// invalid part from a cut: "\xE4\xB8A" is invalid with length 2, so the A is read next, while
// "\xE4\xB8" alone is cut.
TEST(Utf8Step, ValidFormsAndMaximalSubparts) {
  const struct {
    std::string bytes;
    Utf8Step step;
  } kCases[] = {
      {"A", {1, true, 0x41, false}},
      {"\xC2\x80", {2, true, 0x80, false}},
      {"\xDF\xBF", {2, true, 0x7FF, false}},
      {"\xE4\xB8\x80", {3, true, 0x4E00, false}},
      {"\xEF\xBF\xBF", {3, true, 0xFFFF, false}},
      {"\xF0\x90\x80\x80", {4, true, 0x10000, false}},
      {"\xF4\x8F\xBF\xBF", {4, true, 0x10FFFF, false}},
      {"\x80", {1, false, 0, false}},          // a trail byte alone
      {"\xC0\xAF", {1, false, 0, false}},      // overlong "/"
      {"\xC1\xBF", {1, false, 0, false}},      // overlong
      {"\xE0\x80\xAF", {1, false, 0, false}},  // overlong three-byte form
      {"\xF0\x80\x80\xAF", {1, false, 0, false}},
      {"\xED\xA0\x80", {1, false, 0, false}},      // a surrogate
      {"\xF4\x90\x80\x80", {1, false, 0, false}},  // above U+10FFFF
      {"\xF5\x80\x80\x80", {1, false, 0, false}},
      {"\xFF", {1, false, 0, false}},
      {"\xE4\xB8"
       "A",
       {2, false, 0, false}},  // cut short by an ASCII byte: it stays
      {"\xE4"
       "A",
       {1, false, 0, false}},
      {"\xE4\xB8", {2, false, 0, true}},  // the bytes ran out
      {"\xF0\x9F\x98", {3, false, 0, true}},
      {"\xC3", {1, false, 0, true}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testsupport::hex(c.bytes));
    Utf8Step step =
        utf8_step(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(step.length, c.step.length);
    EXPECT_EQ(step.valid, c.step.valid);
    EXPECT_EQ(step.code_point, c.step.code_point);
    EXPECT_EQ(step.cut, c.step.cut);
  }
}

// Worked cases: 啊 and 齄 become their GB 2312 codes B0A1 and F7FE, while 朓, which GB 2312 lacks,
// becomes a full mark. "\xC0\xAF" gives two □, because C0 is refused alone and AF is then a lone
// trail byte. "\xED\xA0\x80" gives three, because only 80..9F may follow ED.
TEST(TextDecoder, Utf8) {
  const struct {
    std::string raw;
    std::string out;
    std::vector<Substitution> subs;
  } kCases[] = {
      {"abc\n", "abc\n", {}},
      {"\xE5\x95\x8A\xE9\xBD\x84", "\xB0\xA1\xF7\xFE", {}},     // 啊齄
      {"\xC2\xB7\xE2\x80\x94", full(0xB7) + full(0x2014), {}},  // · — keep their own character
      {"\xC3\xA9", "\xA8\xA6", {}},                             // é
      {"\xE8\xB0\xA2\xE6\x9C\x93", "\xD0\xBB" + full(0x6713), {}},  // 谢朓
      {"\xF0\xA0\xAE\xB7!", full(0x20BB7) + "!", {}},
      {"\xEF\xBB\xBFok", "ok", {}},  // a byte-order mark first
      {"o\xEF\xBB\xBFk", "ok", {}},  // elsewhere no room either
      {"a\xE2\x80\x8B\xC2\xAD"
       "b",
       "ab",
       {}},                                                         // zero-width space, soft hyphen
      {"\xC2\xA0\xE2\x80\xA2", half(0xA0) + half(0x2022), {}},      // no-break space, bullet
      {"\xE2\x94\x80\xE2\x80\x9C", half(0x2500) + "\xA1\xB0", {}},  // ─ half, “ in GB 2312
      {"e\xCC\x81", "e" + char_mark(0x301, CharRoom::kOver), {}},   // a combining acute
      {"\xFF"
       "a\xE4\xB8"
       "b",
       kBox + "a" + kBox + "b",
       {invalid({0xFF}), invalid({0xE4, 0xB8})}},
      {"\xC0\xAF", kBox + kBox, {invalid({0xC0}), invalid({0xAF})}},
      {"\xED\xA0\x80", kBox + kBox + kBox, {invalid({0xED}), invalid({0xA0}), invalid({0x80})}},
      {"x\xE4\xB8", "x" + kBox, {invalid({0xE4, 0xB8})}},  // cut by the end of the text
      {"a\x1a\xFF\xE4\xB8", "a\x1a", {}},                  // nothing after a byte 26
      {"\r\n", "\r\n", {}},                                // the text reader drops the 13
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testsupport::hex(c.raw));
    Decoded d = decode(Encoding::kUtf8, c.raw);
    EXPECT_EQ(testsupport::hex(d.out), testsupport::hex(c.out));
    // describe is compared first, so a difference in the kind or count of substitutions shows
    // readably.
    EXPECT_EQ(describe(whats(d)), describe(c.subs));
    EXPECT_EQ(whats(d), c.subs);
  }
}

// These cases go through iconv, so the expected code points follow the C library's tables. "\xB0 "
// gives □ and a space, because 0x20 cannot be a GBK trail byte. "\x81\x30a" gives □ and then "0a",
// because a digit as second byte calls for four bytes and 'a' cannot be the third. "\x95\x34\xB2"
// at the end gives □, "4", □, because three bytes are too few for a four-byte form.
TEST(TextDecoder, GbkAndGb18030) {
  const struct {
    Encoding encoding;
    std::string raw;
    std::string out;
    std::vector<Substitution> subs;
  } kCases[] = {
      {Encoding::kGbk, "a\xB0\xA1\xA1\xA4\xA1\xAA", "a\xB0\xA1" + full(0xB7) + full(0x2014), {}},
      {Encoding::kGbk, "\xEB\x67\xD0\xBB", full(0x96CA) + "\xD0\xBB", {}},  // 雊谢
      {Encoding::kGbk, "\x80", full(0x20AC), {}},    // € in this C library's GBK
      {Encoding::kGbk, "\xA9\xA4", "\xA9\xA4", {}},  // ─ of two bytes: a full column
      {Encoding::kGbk,
       "\xFF"
       "a",
       kBox + "a",
       {invalid({0xFF})}},
      {Encoding::kGbk, "\xB0 ", kBox + " ", {invalid({0xB0})}},  // a lead byte, then ASCII
      {Encoding::kGbk,
       "\xB0"
       "a",
       full(0x766E),
       {}},                                                         // 癮: GBK trails may be ASCII
      {Encoding::kGbk, "x\xB0", "x" + kBox, {invalid({0xB0})}},     // cut by the end
      {Encoding::kGb18030, "\x95\x34\xB2\x35", full(0x20BB7), {}},  // 𠮷, four bytes
      {Encoding::kGb18030,
       "\x81\x30\x84\x36"
       "a",
       half(0xA5) + "a",
       {}},  // ¥ of four bytes: the terminal's rule
      {Encoding::kGb18030, "\xA2\xE3\xA8\xA6", full(0x20AC) + "\xA8\xA6", {}},  // €é
      {Encoding::kBig5, "\xC5\xE9\xA4\xA4\xA2\x77", full(0x9AD4) + "\xD6\xD0\xA9\xA4", {}},
      {Encoding::kBig5, "\xC5", kBox, {invalid({0xC5})}},
      {Encoding::kGb18030, "\x84\x31\xA5\x30", kBox, {invalid({0x84, 0x31, 0xA5, 0x30})}},
      {Encoding::kGb18030,
       "\x81\x30"
       "a",
       kBox + "0a",
       {invalid({0x81})}},  // no four-byte form
      {Encoding::kGb18030, "\x95\x34\xB2", kBox + "4" + kBox, {invalid({0x95}), invalid({0xB2})}},
      {Encoding::kGb18030, "\x84\x31\x95\x33ok", "ok", {}},  // its byte-order mark
      {Encoding::kGb18030, "z\x1a\x95\x34\xB2\x35", "z\x1a", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testsupport::hex(c.raw));
    Decoded d = decode(c.encoding, c.raw);
    EXPECT_EQ(testsupport::hex(d.out), testsupport::hex(c.out));
    EXPECT_EQ(describe(whats(d)), describe(c.subs));
    EXPECT_EQ(whats(d), c.subs);
  }
}

// Every code of GB 2312 read as GBK or GB 18030 is the same code again.
TEST(TextDecoder, GbkAndGb18030KeepEveryGb2312Code) {
  // Each code is lead 0xA1 + record / 94 and trail 0xA1 + record % 94; for example, record 95
  // gives A2 A2. Records with no code point are left out.
  std::string all;
  for (int record = 0; record < kGb2312Records; ++record) {
    if (gb2312_code_point(record) == 0) continue;
    all += static_cast<char>(0xA1 + record / 94);
    all += static_cast<char>(0xA1 + record % 94);
  }
  // But for the two codes those encodings give another character: they
  // come as marks of that character, U+00B7 and U+2014.
  std::string expected = all;
  for (auto [code, cp] : {std::pair{"\xA1\xA4", 0xB7u}, std::pair{"\xA1\xAA", 0x2014u}}) {
    expected.replace(expected.find(code), 2, full(cp));
  }
  for (Encoding encoding : {Encoding::kGbk, Encoding::kGb18030}) {
    SCOPED_TRACE(encoding_label(encoding));
    Decoded d = decode(encoding, all);
    EXPECT_TRUE(d.out == expected);
    EXPECT_TRUE(d.subs.empty());
  }
}

// Where the pieces of a text end makes no difference.
TEST(TextDecoder, PiecesMakeNoDifference) {
  // Cuts the text at every pair of offsets i ≤ j, empty pieces included, so every byte-order mark,
  // cut character and invalid byte is split in every possible way. The 22-byte UTF-8 case alone is
  // decoded 276 times.
  const struct {
    Encoding encoding;
    std::string raw;
  } kCases[] = {
      {Encoding::kUtf8,
       "\xEF\xBB\xBF\xE8\xB0\xA2\xE6\x9C\x93 a\xF0\xA0\xAE\xB7\xE4\xB8\xFF\xC3\xA9\xC2\xA0"},
      {Encoding::kGbk, "\xD0\xBB\x96\x49 a\xEB\x67\xB0\xFF\x80\xA1"},
      {Encoding::kGb18030, "\x84\x31\x95\x33\x95\x34\xB2\x35\xD0\xBBq\x81\x30\x84\x36\x84\x31\xA5"},
      {Encoding::kBig5, "\xC5\xE9 \xA4\xA4\xA2\x77\xFF\xC5"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testsupport::hex(c.raw));
    Decoded whole = decode(c.encoding, c.raw);
    for (std::size_t i = 0; i <= c.raw.size(); ++i) {
      for (std::size_t j = i; j <= c.raw.size(); ++j) {
        SCOPED_TRACE(testing::Message() << "cut at " << i << " and " << j);
        Decoded pieces = decode(c.encoding, c.raw, {i, j});
        ASSERT_EQ(testsupport::hex(pieces.out), testsupport::hex(whole.out));
        ASSERT_EQ(whats(pieces), whats(whole));
      }
    }
  }
}

// The first piece yields only "a\x1a": its byte-order mark is dropped and the b after byte 26 is
// ignored. After reset, the second piece's mark counts as the start again and is dropped, and its
// cut "\xE4" is carried. The second reset clears that carry, so the at_end call with "d" writes no
// □.
TEST(TextDecoder, ResetStartsAfresh) {
  TextDecoder decoder(Encoding::kUtf8);
  Decoded d;
  decoder.decode(
      "\xEF\xBB\xBF"
      "a\x1a"
      "b",
      6, false, d.out, d.subs);
  EXPECT_TRUE(decoder.stopped());
  decoder.reset();
  EXPECT_FALSE(decoder.stopped());
  decoder.decode(
      "\xEF\xBB\xBF"
      "c\xE4",
      5, false, d.out, d.subs);
  decoder.reset();  // the cut character is forgotten
  decoder.decode("d", 1, true, d.out, d.subs);
  EXPECT_EQ(d.out,
            "a\x1a"
            "cd");
  EXPECT_TRUE(d.subs.empty());
}

// A duplicate is counted but named once (3 characters, two named). U+0085 and U+E000 are named by
// number only. In the last case 0xE9 comes twice, so 0xEE is the sixth distinct substitution: it
// is not named and adds ", ...".
TEST(SubstitutionReport, Lines) {
  // Adds the substitutions in order, as a run that met them would record them.
  auto tally_of = [](std::initializer_list<Substitution> subs) {
    SubstitutionTally tally;
    for (const Substitution& s : subs) tally.add(s);
    return tally;
  };
  const struct {
    SubstitutionTally tally;
    Encoding encoding;
    std::string line;
  } kCases[] = {
      {tally_of({}), Encoding::kUtf8, ""},
      {tally_of({missing(0x6713)}), Encoding::kUtf8,
       "1 character not in the fonts drawn as \u25A1: U+6713 \u6713\n"},
      {tally_of({missing(0x6713), missing(0x20BB7), missing(0x6713)}), Encoding::kUtf8,
       "3 characters not in the fonts drawn as \u25A1: U+6713 \u6713, U+20BB7 \U00020BB7\n"},
      {tally_of({missing(0x85), invalid({0xE4, 0xB8}), missing(0xE000), invalid({0xFF})}),
       Encoding::kUtf8,
       "4 characters not in the fonts or not valid UTF-8 drawn as \u25A1: U+0085, bytes 0xE4 0xB8, "
       "U+E000, byte 0xFF\n"},
      {tally_of({invalid({0x84, 0x31, 0xA5, 0x30})}), Encoding::kGb18030,
       "1 character not in the fonts or not valid GB 18030 drawn as \u25A1: bytes 0x84 0x31 0xA5 "
       "0x30\n"},
      {tally_of({missing(0xE9), missing(0xEA), missing(0xEB), missing(0xEC), missing(0xED),
                 missing(0xE9), missing(0xEE)}),
       Encoding::kGbk,
       "7 characters not in the fonts drawn as \u25A1: U+00E9 \u00E9, U+00EA \u00EA, U+00EB "
       "\u00EB, U+00EC \u00EC, U+00ED \u00ED, ...\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(substitution_report(c.tally, c.encoding), c.line);
  }
}

// Eight hanzi make 24 bytes, padded with 'a' to the size under test. The window cases rely on the
// cut to kNoteWindow: a 汉 cut at exactly 4096 bytes counts only when goes_on is true, and a bad
// byte or hanzi past 4096 are never seen. Forty 0xB0 bytes, which are GB 2312 text, fail as
// invalid UTF-8.
TEST(Utf8Note, TheRuleAtItsEdges) {
  const std::string han = "\xE6\xB1\x89";  // 汉, three bytes
  auto hanzi = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += han;
    return s;
  };
  auto pad = [](std::string s, std::size_t size) {
    s.resize(size, 'a');
    return s;
  };
  const std::string eight = hanzi(8);  // 24 bytes
  const struct {
    const char* name;
    std::string head;
    bool goes_on;
    bool applies;
  } kCases[] = {
      {"64 bytes, 8 hanzi", pad(eight, 64), false, true},
      {"63 bytes, 8 hanzi", pad(eight, 63), false, false},
      {"7 hanzi", pad(hanzi(7), 64), false, false},
      {"8 hanzi past a kana", pad("\xE3\x81\x82" + eight, 100), false, true},
      {"U+9FFF counts, U+4DFF not", pad(hanzi(7) + "\xE9\xBF\xBF", 64), false, true},
      {"U+4DFF", pad(hanzi(7) + "\xE4\xB7\xBF", 64), false, false},
      {"an overlong slash", pad(eight + "\xC0\xAF", 64), false, false},
      {"an overlong three-byte form", pad(eight + "\xE0\x80\xAF", 64), false, false},
      {"a surrogate", pad(eight + "\xED\xA0\x80", 64), false, false},
      {"above U+10FFFF", pad(eight + "\xF4\x90\x80\x80", 64), false, false},
      {"cut by the window", pad(eight, kNoteWindow - 2) + "\xE6\xB1", true, true},
      {"cut by the end of the text", pad(eight, kNoteWindow - 2) + "\xE6\xB1", false, false},
      {"cut by the end of a short text", pad(eight, 100) + "\xE6\xB1", false, false},
      {"a bad byte past the window does not count", pad(eight, kNoteWindow) + "\xFF", true, true},
      {"GB 2312 hanzi", pad(std::string(40, '\xB0'), 64), false, false},
      {"hanzi past the window do not count", pad("", kNoteWindow) + eight, true, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8_note_applies(c.head, c.goes_on), c.applies);
  }
}

TEST(EncodingNamed, Names) {
  EXPECT_EQ(encoding_named("gb2312"), Encoding::kGb2312);
  EXPECT_EQ(encoding_named("UTF-8"), Encoding::kUtf8);
  EXPECT_EQ(encoding_named("utf8"), Encoding::kUtf8);
  EXPECT_EQ(encoding_named("GBK"), Encoding::kGbk);
  EXPECT_EQ(encoding_named("gb18030"), Encoding::kGb18030);
  EXPECT_EQ(encoding_named("Big5"), Encoding::kBig5);
  EXPECT_EQ(encoding_named("latin1"), std::nullopt);
  EXPECT_EQ(encoding_named(""), std::nullopt);
  // A trailing space is refused, because same_name requires equal lengths.
  EXPECT_EQ(encoding_named("utf-8 "), std::nullopt);
}

}  // namespace
}  // namespace platform

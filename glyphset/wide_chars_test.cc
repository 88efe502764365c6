// Characters beyond GB 2312 and characters set half-width: where each one
// stands, drawn from which file, by the rule the text was laid out with.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fontfile/unicode_font.h"
#include "glyphset/test_fixture.h"
#include "platform/char_width.h"
#include "platform/gb_unicode.h"

namespace glyphset {
namespace {

// A Unicode file whose record of code point c carries c in the left halves of
// its first two rows and 0xAA in the third, so that a drawn glyph names its
// character. Its widths follow the terminal's rule; U+20AC is narrow, and
// U+00A2 has no glyph.
std::vector<uint8_t> unicode_fixture() {
  std::string header = fontfile::unicode_header(16);
  std::vector<uint8_t> bytes(header.begin(), header.end());
  bytes.resize(static_cast<std::size_t>(fontfile::unicode_file_size(16)), 0);
  for (uint32_t cp = 0xA0; cp < 0x10000; ++cp) {
    if (cp == 0xA2 || (cp >= 0xD800 && cp < 0xF900)) continue;
    const bool in_gb = platform::gb2312_record_for(cp) >= 0;
    const bool wide = platform::terminal_room(cp, in_gb, platform::AmbiguousWidth::kChinese) ==
                      platform::CharRoom::kFull;
    bytes[static_cast<std::size_t>(fontfile::kUnicodeHeaderBytes + cp)] = wide ? 2 : 1;
    const std::size_t at = static_cast<std::size_t>(fontfile::kUnicodeRecordsAt + cp * 32);
    bytes[at] = static_cast<uint8_t>(cp >> 8);
    bytes[at + 2] = static_cast<uint8_t>(cp);
    bytes[at + 4] = 0xAA;
  }
  return bytes;
}

// The body as "x:what" words: U+XXXX for a glyph of the Unicode file, GB for
// a glyph of the GB 2312 file, (text) for a Courier run.
std::string placements(const std::string& body) {
  static const std::regex kGlyph(R"(^(\S+) \S+ d\{<([0-9a-f]{64})>\}i$)");
  static const std::regex kText(R"(^(\S+) \S+ m \((.*)\) s$)");
  std::istringstream lines(body);
  std::string line;
  std::string out;
  std::smatch m;
  while (std::getline(lines, line)) {
    std::string word;
    if (std::regex_match(line, m, kGlyph)) {
      const std::string hex = m[2];
      if (hex.substr(8, 2) == "aa") {
        std::string code = hex.substr(0, 2) + hex.substr(4, 2);
        for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        word = m[1].str() + ":U+" + code;
      } else {
        word = m[1].str() + ":GB";
      }
    } else if (std::regex_match(line, m, kText)) {
      word = m[1].str() + ":(" + m[2].str() + ")";
    } else {
      continue;
    }
    out += out.empty() ? word : " " + word;
  }
  return out;
}

class WideCharsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    fonts_.add("song16.uni", unicode_fixture());
  }
};

// The page starts at x 72; a glyph is 10 wide, a half column 5.
TEST_F(WideCharsTest, EachCharacterTakesTheRoomItWasLaidOutWith) {
  using platform::AmbiguousWidth;
  using platform::Encoding;
  const struct {
    const char* what;
    Encoding encoding;
    AmbiguousWidth ambiguous;
    std::string text;
    std::string placed;
  } kCases[] = {
      {"wide, beyond GB 2312", Encoding::kUtf8, AmbiguousWidth::kChinese, "\xE9\xAB\x94x",
       "72:U+9AD4 82:(x)"},
      {"narrow: bullet, no-break space", Encoding::kUtf8, AmbiguousWidth::kChinese,
       "\xE2\x80\xA2\xC2\xA0x", "72:U+2022 77:U+00A0 82:(x)"},
      {"ambiguous in GB 2312: a full column, its GB 2312 glyph", Encoding::kUtf8,
       AmbiguousWidth::kChinese, "\xE2\x80\x9Cx", "72:GB 82:(x)"},
      {"ambiguous, --ambiguous=narrow", Encoding::kUtf8, AmbiguousWidth::kNarrow, "\xE2\x80\x9Cx",
       "72:U+201C 77:(x)"},
      {"box drawing, half though GB 2312 has it", Encoding::kUtf8, AmbiguousWidth::kChinese,
       "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90", "72:U+250C 77:U+2500 82:U+2510"},
      {"box drawing, --ambiguous=wide", Encoding::kUtf8, AmbiguousWidth::kWide, "\xE2\x94\x80x",
       "72:GB 82:(x)"},
      {"ambiguous outside GB 2312, --ambiguous=wide: its narrow glyph in the middle",
       Encoding::kUtf8, AmbiguousWidth::kWide, "\xE2\x80\xA2x", "74.5:U+2022 82:(x)"},
      {"zero width: no room, nothing drawn", Encoding::kUtf8, AmbiguousWidth::kChinese,
       "a\xE2\x80\x8B\xC2\xAD"
       "b",
       "72:(ab)"},
      {"combining mark over the letter before", Encoding::kUtf8, AmbiguousWidth::kChinese,
       "e\xCC\x81x", "72:(e) 72:U+0301 77:(x)"},
      {"combining mark over a glyph", Encoding::kUtf8, AmbiguousWidth::kChinese,
       "\xE9\xAB\x94\xCC\x81x", "72:U+9AD4 74.5:U+0301 82:(x)"},
      {"no glyph anywhere: □, a full column", Encoding::kUtf8, AmbiguousWidth::kChinese,
       "\xF0\xA0\xAE\xB7x", "72:GB 82:(x)"},
      {"no glyph, half column", Encoding::kUtf8, AmbiguousWidth::kChinese, "\xC2\xA2x",
       "72:GB 77:(x)"},
      {"double byte beyond GB 2312: a full column", Encoding::kGbk, AmbiguousWidth::kChinese,
       "\xEB\x67x", "72:U+96CA 82:(x)"},
      {"double-byte box drawing: a full column", Encoding::kGbk, AmbiguousWidth::kChinese,
       "\xA9\xA4x", "72:GB 82:(x)"},
      {"a narrow glyph in a full column stands in its middle", Encoding::kGbk,
       AmbiguousWidth::kChinese, "\x80x", "74.5:U+20AC 82:(x)"},
      {"Big5", Encoding::kBig5, AmbiguousWidth::kChinese, "\xC5\xE9\xA4\xA4x",
       "72:U+9AD4 82:GB 92:(x)"},
      {"GB 18030 four bytes: the terminal's rule", Encoding::kGb18030, AmbiguousWidth::kChinese,
       "\x81\x30\x84\x36x", "72:U+00A5 77:(x)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Options options = with_threshold(0);
    options.encoding = c.encoding;
    options.ambiguous = c.ambiguous;
    EXPECT_EQ(placements(typeset(c.text, options).body()), c.placed);
  }
}

// A Unicode file that is missing or damaged is named once; the song face's
// stands in for the others, and without it the characters show as □.
TEST_F(WideCharsTest, UnusableUnicodeFilesAreNamedOnce) {
  add_font(1);
  fonts_.add("kai16.uni", {'G', 'L', 'Y', 'P', 'H'});
  Options options = with_threshold(0);
  options.encoding = platform::Encoding::kUtf8;
  const std::string kai = "<FK>\xE9\xAB\x94\xE9\xAB\x94";  // 體體 in the kai face
  Typeset damaged = typeset(kai, options);
  EXPECT_EQ(placements(damaged.body()), "72:U+9AD4 82:U+9AD4");
  EXPECT_EQ(damaged.err,
            "Page: 1\nCan't use fontfile kai16.uni: not a Unicode glyph file (looked for at "
            "kai16.uni); its characters are drawn from song16.uni\n\n");

  fonts_.remove("song16.uni");
  Typeset missing = typeset("\xE9\xAB\x94\xE9\xAB\x94", options);
  EXPECT_EQ(placements(missing.body()), "72:GB 82:GB");
  EXPECT_EQ(missing.err,
            "Page: 1\nCan't use fontfile song16.uni: No such file or directory (looked for at "
            "song16.uni); characters beyond GB 2312 are drawn as \u25A1\n\n"
            "2 characters not in the fonts drawn as \u25A1: U+9AD4 \u9AD4\n");
}

// A table that a terminal tool drew one column a rule character keeps every
// rule on its line and every │ of a column at one x. (w3m -dump of an HTML
// table.)
TEST_F(WideCharsTest, BoxDrawnTablesStayAligned) {
  const std::string table =
      "┌────┬─────────────┬──────┐\n"
      "│名称│    说明     │ size │\n"
      "├────┼─────────────┼──────┤\n"
      "│ls  │列出目录内容 │12 KB │\n"
      "└────┴─────────────┴──────┘\n";
  Options options = with_threshold(0);
  options.encoding = platform::Encoding::kUtf8;
  const std::string body = typeset(table, options).body();
  static const std::regex kGlyph(R"(^(\S+) (\S+) d\{<([0-9a-f]{64})>\}i$)");
  std::istringstream lines(body);
  std::string line;
  std::smatch m;
  std::vector<std::vector<double>> bars_by_row;
  std::vector<double> rows;
  while (std::getline(lines, line)) {
    if (!std::regex_match(line, m, kGlyph)) continue;
    const double y = std::stod(m[2]);
    if (rows.empty() || rows.back() != y) {
      rows.push_back(y);
      bars_by_row.emplace_back();
    }
    const std::string hex = m[3];
    const bool rule_char = hex.substr(8, 2) == "aa" && hex.substr(0, 2) == "25";
    const std::string low = hex.substr(4, 2);
    // │ ┌ ┬ ┐ ├ ┼ ┤ └ ┴ ┘: the characters that stand where a column rule is.
    if (rule_char && low != "00") bars_by_row.back().push_back(std::stod(m[1]));
  }
  ASSERT_EQ(rows.size(), 5u) << "a rule wrapped onto another line";
  for (const auto& bars : bars_by_row) {
    EXPECT_EQ(bars, (std::vector<double>{72, 97, 167, 202}));
  }
}

}  // namespace
}  // namespace glyphset

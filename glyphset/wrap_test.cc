// --wrap=words: words stay whole, and Chinese marks stay with their
// neighbours; a text that never reaches the right margin is set as without it.
#include <gtest/gtest.h>

#include <string>

#include "fontfile/fontfile.h"
#include "glyphset/options.h"
#include "glyphset/test_fixture.h"
#include "testsupport/testsupport.h"

namespace glyphset {
namespace {

using testsupport::repeat;

const std::string kPage = "b /W 10 def /H 10 def f\n";
const std::string kEnd = "e\nend\n\x04";
// MR 452 puts the right limit at 160: 88 points, room for 17 single-byte
// characters or 8 Chinese ones.
const std::string kNarrow = "<MR 452>";

const std::string kOne = "\xD2\xBB";    // 一, no mark
const std::string kStop = "\xA1\xA3";   // 。
const std::string kComma = "\xA3\xAC";  // ，
const std::string kOpen = "\xA3\xA8";   // （
const std::string kClose = "\xA3\xA9";  // ）
const std::string kQuote = "\xA1\xB0";  // “
const std::string kDots = "\xA1\xAD";   // …

Options words(Options options = with_threshold(0)) {
  options.wrap_words = true;
  return options;
}

class WrapTest : public DocumentTest {
 protected:
  // The inline glyph of a GB 2312 character at x, y, drawn from song.
  static std::string glyph_at(int x, int y, const std::string& code) {
    const int g = fontfile::glyph_index_for(static_cast<unsigned char>(code[0]),
                                            static_cast<unsigned char>(code[1]), 0);
    return std::to_string(x) + " " + std::to_string(y) + " d{<" + glyph_hex(g) + ">}i\n";
  }
  // Glyphs of one code from x on, 10 points apart.
  static std::string glyphs_at(int x, int y, const std::string& code, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += glyph_at(x + 10 * i, y, code);
    return text;
  }
};

TEST_F(WrapTest, Table) {
  const struct {
    const char* name;
    std::string input;
    std::string without;  // the body without --wrap, between the page-open line and the end
    std::string with;     // and with --wrap=words
  } kCases[] = {
      {"an English sentence keeps its words whole", kNarrow + "The quick brown fox jumps",
       "72 712 m (The quick brown f) s\n72 700 m (ox jumps) s\n",
       "72 712 m (The quick brown ) s\n72 700 m (fox jumps) s\n"},
      {"a tab dropped without --tab-size splits no word", kNarrow + "The quick brown f\tox jumps",
       "72 712 m (The quick brown f) s\n72 700 m (ox jumps) s\n",
       "72 712 m (The quick brown ) s\n72 700 m (fox jumps) s\n"},
      {"a full stop takes the character before it down", kNarrow + repeat(kOne, 8) + kStop,
       glyphs_at(72, 710, kOne, 8) + glyph_at(72, 698, kStop),
       glyphs_at(72, 710, kOne, 7) + glyph_at(72, 698, kOne) + glyph_at(82, 698, kStop)},
      {"closing marks in a row go down together", kNarrow + repeat(kOne, 6) + kStop + kDots + kDots,
       glyphs_at(72, 710, kOne, 6) + glyph_at(132, 710, kStop) + glyph_at(142, 710, kDots) +
           glyph_at(72, 698, kDots),
       glyphs_at(72, 710, kOne, 5) + glyph_at(72, 698, kOne) + glyph_at(82, 698, kStop) +
           glyph_at(92, 698, kDots) + glyph_at(102, 698, kDots)},
      {"an opening mark goes down with what follows it",
       kNarrow + repeat(kOne, 7) + kOpen + kOne + kClose,
       glyphs_at(72, 710, kOne, 7) + glyph_at(142, 710, kOpen) + glyph_at(72, 698, kOne) +
           glyph_at(82, 698, kClose),
       glyphs_at(72, 710, kOne, 7) + glyph_at(72, 698, kOpen) + glyph_at(82, 698, kOne) +
           glyph_at(92, 698, kClose)},
      {"a comma stays with the word before it", kNarrow + repeat("a", 12) + " abc" + kComma,
       "72 712 m (aaaaaaaaaaaa abc) s\n" + glyph_at(72, 698, kComma),
       "72 712 m (aaaaaaaaaaaa ) s\n72 700 m (abc) s\n" + glyph_at(87, 698, kComma)},
      {"a quotation opens on the line of its word", kNarrow + repeat("a", 14) + kQuote + "ab",
       "72 712 m (aaaaaaaaaaaaaa) s\n" + glyph_at(142, 710, kQuote) +
           "152 712 m (a) s\n72 700 m (b) s\n",
       "72 712 m (aaaaaaaaaaaaaa) s\n" + glyph_at(72, 698, kQuote) + "82 700 m (ab) s\n"},
      // Bytes 127..160 are single-byte characters of a GB 2312 text, set in
      // Courier like letters, and belong to the word they stand in.
      {"bytes 127 to 160 are letters of a word",
       kNarrow + repeat("a", 12) +
           " b\x7F\x80\x9F\xA0"
           "c",
       "72 712 m (aaaaaaaaaaaa b\\177\\200\\237) s\n72 700 m (\\240c) s\n",
       "72 712 m (aaaaaaaaaaaa ) s\n72 700 m (b\\177\\200\\237\\240c) s\n"},
      {"a space that does not fit ends the line", kNarrow + repeat("a", 17) + " b",
       "72 712 m (" + repeat("a", 17) + ") s\n72 700 m ( b) s\n",
       "72 712 m (" + repeat("a", 17) + ") s\n72 700 m (b) s\n"},
      {"a word longer than a line breaks at the margin, as without --wrap",
       kNarrow + "ab abcdefghijklmnopqrstuvwxyz",
       "72 712 m (ab abcdefghijklmn) s\n72 700 m (opqrstuvwxyz) s\n",
       "72 712 m (ab abcdefghijklmn) s\n72 700 m (opqrstuvwxyz) s\n"},
      {"and the word after it is whole again", kNarrow + repeat("x", 20) + " abcdefghijklmn",
       "72 712 m (" + repeat("x", 17) + ") s\n72 700 m (xxx abcdefghijklm) s\n72 688 m (n) s\n",
       "72 712 m (" + repeat("x", 17) + ") s\n72 700 m (xxx ) s\n72 688 m (abcdefghijklmn) s\n"},
      {"a unit that only a wrapped line could hold waits for it", "<OX 150>" + kNarrow + "abc",
       "150 712 m (ab) s\n72 700 m (c) s\n", "72 700 m (abc) s\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(typeset(c.input, with_threshold(0)).body(), kPage + c.without + kEnd);
    EXPECT_EQ(typeset(c.input, words()).body(), kPage + c.with + kEnd);
  }
}

// Every unit is set before anything that could change how or where it is set,
// so a text that never reaches the margin comes out byte for byte as without
// --wrap, whatever stands between its words.
TEST_F(WrapTest, TextsThatFitAreSetAsWithout) {
  add_font(1);
  Options tabs = with_threshold(0);
  tabs.tab_size = 4;
  Options last1 = with_threshold(0);
  last1.last_page = 1;
  Options plain = with_threshold(0);
  plain.format_statements_on = false;
  const struct {
    const char* name;
    std::string input;
    Options options;
  } kCases[] = {
      {"a size statement", "ab<OZ 20 20>cd" + kOne, with_threshold(0)},
      {"a font statement", kOne + "<FK>" + kOne + kStop + "<FS>" + kOne, with_threshold(0)},
      {"a move", "ab<OX 300>cd<OR 5 5>" + kOne + "<OM 100 100>ef", with_threshold(0)},
      {"margins at the start of a line", "ab\n<ML 100 MI 20>cd", with_threshold(0)},
      {"a gray level", "ab<OG 0.5>cd", with_threshold(0)},
      {"an escaped <", "a<<b <x> <", with_threshold(0)},
      {"page ejects and form feeds", "ab<OE>cd\fef", with_threshold(0)},
      {"paragraphs", "<MI 20 OP 3>ab\n\ncd\n", with_threshold(0)},
      {"control bytes",
       "a\x01"
       "b\x1b" +
           kOne,
       with_threshold(0)},
      {"tabs", "ab\tcd\t" + kOne + "\tx", tabs},
      {"a lead byte at the end", "ab\xB0", with_threshold(0)},
      {"glyph calls", repeat(kOne + kStop, 5), with_threshold(2)},
      {"the page limit", "ab\fcd\fef", last1},
      {"the page limit inside a word", "ab<OE>cd", last1},
      {"statements off", "ab<OZ 20 20>cd", plain},
      {"a bad statement", "ab" + kOne + "<FX>cd", with_threshold(0)},
      {"the bottom of the page", repeat("ab cd\n", 60), with_threshold(0)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Typeset without = typeset(c.input, c.options);
    Typeset with = typeset(c.input, words(c.options));
    EXPECT_EQ(with.doc, without.doc);
    EXPECT_EQ(with.err, without.err);
    EXPECT_EQ(with.format_error, without.format_error);
  }
}

// A hostile word: one unit never holds more than a line's worth, and the text
// comes out as without --wrap.
TEST_F(WrapTest, HugeWordIsSetAsWithout) {
  const std::string word = repeat("w", 300000);
  EXPECT_EQ(typeset(word, words()).doc, typeset(word, with_threshold(0)).doc);
  const std::string stops = kOne + repeat(kStop, 5000);
  EXPECT_EQ(typeset(stops, words()).doc, typeset(stops, with_threshold(0)).doc);
  const std::string tiny = "<OZ 0.01 10>" + word;  // 0.005 points a character
  EXPECT_EQ(typeset(tiny, words()).doc, typeset(tiny, with_threshold(0)).doc);
}

}  // namespace
}  // namespace glyphset

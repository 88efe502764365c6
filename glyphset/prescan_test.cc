/*
 * Checks the counting pass through the full typeset fixture: each test sets a text with a reuse
 * threshold, then compares the prolog's definition lines and the page body with exact
 * expectations. definition and inline_glyph rebuild, from the fixture's synthetic bitmaps, the
 * line a defined procedure produces and the line an inline draw produces, so any change in naming
 * or hex spelling shows up here.
 */
#include "glyphset/prescan.h"

#include <gtest/gtest.h>

#include "glyphset/test_fixture.h"

namespace glyphset {
namespace {

using testsupport::repeat;

const std::string kA = "\xB0\xA1";  // index 1410
const std::string kB = "\xB0\xA2";  // index 1411

// For slot 0 and index 1410 this gives /c01410 {d{<, the six-character name put_procedure_name
// writes.
std::string definition(int slot, int g) {
  char name[16];
  std::snprintf(name, sizeof name, "/c%d%04d {d{<", slot, g);
  return name + testsupport::hex(testsupport::synthetic_glyph(g, slot)) + ">}i} def\n";
}

std::string inline_glyph(const std::string& at, int g, int slot = 0) {
  return at + " d{<" + testsupport::hex(testsupport::synthetic_glyph(g, slot)) + ">}i\n";
}

using PrescanTest = DocumentTest;

TEST_F(PrescanTest, FourUsesAreAllCalls) {
  // With threshold 3 and four uses, even the first two uses are calls, because the definition
  // exists before the first page; x steps by 10 from 72.
  Typeset t = typeset(repeat(kA, 4), with_threshold(3));
  EXPECT_EQ(t.definitions(), definition(0, 1410));
  EXPECT_EQ(t.body(),
            "b /W 10 def /H 10 def f\n72 710 c01410\n82 710 c01410\n92 710 c01410\n"
            "102 710 c01410\ne\nend\n\x04");
}

TEST_F(PrescanTest, DefinitionsStandInTheOrderTheyReachTheThreshold) {
  // kB reaches 2 uses at the third glyph and kA only at the fifth, so kB is defined first.
  Typeset t = typeset(kA + kB + kB + kA + kA, with_threshold(2));
  EXPECT_EQ(t.definitions(), definition(0, 1411) + definition(0, 1410));
}

TEST_F(PrescanTest, Thresholds) {
  // Thresholds 2 through 255 define the glyph once it has been used that often; 1, 0, negative
  // values and 256 define nothing, however many uses there are.
  const struct {
    int threshold;
    int uses;
    bool defined;
  } kCases[] = {
      {3, 2, false},     {3, 3, true},  {2, 2, true},  {255, 254, false}, {255, 255, true},
      {256, 300, false}, {1, 5, false}, {0, 5, false}, {-3, 5, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.threshold << " " << c.uses);
    Typeset t = typeset(repeat(kA, c.uses), with_threshold(c.threshold));
    EXPECT_EQ(t.definitions(), c.defined ? definition(0, 1410) : "");
    EXPECT_EQ(t.body().find(" c01410\n") != std::string::npos, c.defined);
  }
}

TEST_F(PrescanTest, CountsPerFont) {
  add_font(1);
  // Three uses under each font reach threshold 3 separately, giving one definition for slot 0 and
  // one for slot 1.
  Typeset t = typeset(repeat(kA, 3) + "<FK>" + repeat(kA, 3), with_threshold(3));
  EXPECT_EQ(t.definitions(), definition(0, 1410) + definition(1, 1410));
  EXPECT_NE(t.body().find("102 710 c11410\n"), std::string::npos);
}

// The rendering pass starts with the song font again.
TEST_F(PrescanTest, RenderingStartsWithSong) {
  add_font(1);
  // Only one use falls under song, so that glyph is drawn inline, while the two uses under slot 1
  // reach the threshold.
  Typeset t = typeset(kA + "<FK>" + kA + kA, with_threshold(2));
  EXPECT_EQ(t.definitions(), definition(1, 1410));
  EXPECT_EQ(t.body(), "b /W 10 def /H 10 def f\n" + inline_glyph("72 710", 1410, 0) +
                          "82 710 c11410\n92 710 c11410\ne\nend\n\x04");

  // A font statement at the very end of the input must not leave slot 1 in force for rendering.
  Typeset last_font = typeset(kB + "<FK>", with_threshold(2));
  EXPECT_EQ(last_font.body(),
            "b /W 10 def /H 10 def f\n" + inline_glyph("72 710", 1411, 0) + "e\nend\n\x04");
}

TEST_F(PrescanTest, OnlyFontCommandsAct) {
  add_font(1);
  Typeset t = typeset("<OZ 12 12 FK " + kA + kA + ">" + kA + kA, with_threshold(2));
  // The glyphs inside the statement are not counted; the two after it count under kai.
  EXPECT_EQ(t.definitions(), definition(1, 1410));
}

TEST_F(PrescanTest, MissingFontWarnsOnceBeforePage) {
  // Without add_font the font statement fails; the warning appears once, and all three uses count
  // under slot 0.
  Typeset t = typeset(kA + "<FK>" + kA + kA + "<FK>", with_threshold(3));
  EXPECT_EQ(t.err, "\nCan't find fontfile kai16.fon\nPage: 1\n");
  EXPECT_EQ(t.definitions(), definition(0, 1410));
}

// An F that the prescan meets with no font letter after it is passed over:
// texts that the rendering pass sets as text typeset under -c3 as under -c0.
TEST_F(PrescanTest, NoStatementStopsThePrescan) {
  const struct {
    const char* name;
    std::string text;
  } kCases[] = {
      {"a web address", "see <https://www.gnu.org/software/> and"},
      {"a friend", "<a friend>"},
      {"GB bytes that read as F", "<" + kB + "\xC6\xA1" + kB + ">"},
      {"F at the end of the input", "<x f"},
      {"F before the closing >", "<xf>" + kB},
      {"one more line", "x <soft fix>\n<a fortune>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Threshold 0 defines nothing, as the table above shows, so its output is the reference that
    // the threshold-3 run must match byte for byte, errors included.
    Typeset inline_only = typeset(c.text, with_threshold(0));
    Typeset t = typeset(c.text, with_threshold(3));
    EXPECT_FALSE(inline_only.format_error);
    EXPECT_FALSE(t.format_error);
    EXPECT_EQ(t.body(), inline_only.body());
    EXPECT_EQ(t.err, inline_only.err);
  }
}

// The letter after such an F is read again: "fk" still switches the
// prescan's font to kai, as it always did.
TEST_F(PrescanTest, TheLetterAfterAnFIsReadAgain) {
  add_font(1);
  // xfr is passed over without a format error, and fk still switches the count to slot 1.
  Typeset t = typeset("<xfr fk>" + repeat(kA, 3) + "<ff>", with_threshold(3));
  EXPECT_FALSE(t.format_error);
  EXPECT_EQ(t.definitions(), definition(1, 1410));
}

TEST_F(PrescanTest, StatementOpenAtTheEnd) {
  // A statement left open at the end of the input is not a format error, and the uses before it
  // still count.
  Typeset t = typeset(kA + kA + "<OX 5 " + kA, with_threshold(2));
  EXPECT_FALSE(t.format_error);
  EXPECT_EQ(t.definitions(), definition(0, 1410));
}

TEST_F(PrescanTest, PlainTextModeCountsEverything) {
  Options options = with_threshold(2);
  options.format_statements_on = false;
  add_font(1);
  // With statements off, <FK> is plain text, so both uses count under slot 0.
  Typeset t = typeset(kA + "<FK>" + kA, options);
  EXPECT_EQ(t.definitions(), definition(0, 1410));
}

TEST_F(PrescanTest, IndicesOutsideTheFullFileAreNeverCalled) {
  Typeset t = typeset("\xF8\xA1\xF8\xA1\xF8\xA1\xA1", with_threshold(2));
  EXPECT_EQ(t.definitions(), "");
  EXPECT_EQ(t.body().find(" c0"), std::string::npos);
}

TEST_F(PrescanTest, PagesPastTheLimitStillCount) {
  Options options = with_threshold(2);
  options.last_page = 1;
  // last_page 1 stops rendering before the third page, yet the glyphs there still reach the
  // threshold.
  Typeset t = typeset("\f\f" + kA + kA, options);
  EXPECT_EQ(t.definitions(), definition(0, 1410));
}

}  // namespace
}  // namespace glyphset

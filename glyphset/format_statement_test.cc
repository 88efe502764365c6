/*
 * Runs whole texts through the typesetter and compares the PostScript body or the format report
 * against tables of expected output. Statements that render, an eject on an empty page, statements
 * that stop the run, font switching and font indexing each get their own case. Every case goes
 * through the shared typeset fixture, whose body starts with the page-open line kPage.
 */
#include "glyphset/format_statement.h"

#include <gtest/gtest.h>

#include "glyphset/test_fixture.h"

namespace glyphset {
namespace {

// The opening of the first page with the default 10-point box; every expected body begins with it.
const std::string kPage = "b /W 10 def /H 10 def f\n";
// The page close and end of document written after a run ends without error; FormatErrors leaves
// it off, as the run stops before writing it.
const std::string kEnd = "e\nend\n\x04";

using StatementTest = DocumentTest;

TEST_F(StatementTest, RenderTable) {
  const struct {
    const char* name;
    std::string input;
    // With threshold 0 glyphs stand inline as d{<hex>}i; the OR case traces pen_x 72 + 10 = 82 and
    // pen_y 712 - 20 = 692, since OR lowers the pen by y.
    std::string body;  // between the first page-open line and the page close
  } kCases[] = {
      {"<< is one <", "<<a", "72 712 m (\\074a) s\n"},
      {"<> is text", "<>", "72 712 m (\\074\\076) s\n"},
      {"< > is an empty statement", "< >", ""},
      {"<hello> is text", "<hello>", "72 712 m (\\074hello\\076) s\n"},
      {"FK then text: the space is dropped", "<FK hello>", "72 712 m (\\074hello\\076) s\n"},
      {"lower case", "<oz 20 20>x", "/W 20 def /H 20 def f\n72 704 m (x) s\n"},
      {"OZ keeps the top edge", "<OZ 20 20>\xB0\xA1",
       "/W 20 def /H 20 def f\n72 700 d{<" + glyph_hex(1410) + ">}i\n"},
      {"MT on the first line", "<MT 144>x", "72 640 m (x) s\n"},
      {"MT after OZ", "<OZ 20 20 MT 144>x", "/W 20 def /H 20 def f\n72 632 m (x) s\n"},
      {"MT off the first line only sets the limit", "\n<MT 144>x", "72 700 m (x) s\n"},
      {"ML at the start of a line", "<ML 100>x", "100 712 m (x) s\n"},
      {"ML in the middle of a line", "a<ML 100>b\nc", "72 712 m (ab) s\n100 700 m (c) s\n"},
      {"MI then ML", "<MI 20 ML 100>x", "92 712 m (x) s\n"},
      {"ML then MI", "<ML 100 MI 20>x", "120 712 m (x) s\n"},
      {"MR and MB", "<MR 100 MB 100>x", "72 712 m (x) s\n"},
      {"OM", "<OM 100 200>x", "100 594 m (x) s\n"},
      {"OR", "<OR 10 20>x", "82 692 m (x) s\n"},
      {"OR upwards", "<OR 10 -20>x", "82 732 m (x) s\n"},
      {"OG in range", "a<OG 0.5>b<OG 0><OG 1>",
       "72 712 m (a) s\n0.5 setgray\n77 712 m (b) s\n"
       "0 setgray\n1 setgray\n"},
      {"OG out of range keeps the run", "a<OG 1.5 OG -0.1>b", "72 712 m (ab) s\n"},
      {"OX closes the run", "a<OX 300>b", "72 712 m (a) s\n300 712 m (b) s\n"},
      {"OX 300>", "<OX 300>", ""},
      {"OC", "<OC 2>ab", "72 712 m (ab) s\n"},
      {"OC spaces text and glyphs", "<OC 3>a\xB0\xA1\xB0\xA1",
       "72 712 m (a) s\n78.5 710 d{<" + glyph_hex(1410) + ">}i\n91.5 710 d{<" + glyph_hex(1410) +
           ">}i\n"},
      {"OL and OP lower the next line", "<OL 7 OP 5>a\nb", "72 712 m (a) s\n72 690 m (b) s\n"},
      {"a line feed ends a statement", "<OX 100\nOC 2>",
       "100 712 m (\\074) s\n72 700 m (OC 2\\076) s\n"},
      {"< as the last byte", "<", "72 712 m (\\074) s\n"},
      {"0xC6 0xF3 after < is FS", "<\xC6\xF3>x", "72 712 m (x) s\n"},
      {"FS then a byte that starts nothing", "<\xC6\xF3\xB0\xA1",
       "72 712 m (\\074) s\n77 710 d{<" + glyph_hex(1410) + ">}i\n"},
      {"a command acts before the fallback", "<OX 200 q>", "200 712 m (\\074q\\076) s\n"},
      {"numbers may stand on the next lines", "<OM\n100\n\n200>x", "100 594 m (x) s\n"},
      {"exponents are read", "<OX 1e2>x", "100 712 m (x) s\n"},
      {"an unfinished exponent is text", "<OX 100e>", "100 712 m (\\074e\\076) s\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Typeset t = typeset(c.input, with_threshold(0));
    // Every table entry must typeset without a format report, even the ones whose "<" falls back
    // to text.
    EXPECT_FALSE(t.format_error);
    EXPECT_EQ(t.body(), kPage + c.body + kEnd);
  }
}

TEST_F(StatementTest, EjectOnAnEmptyPage) {
  Typeset t = typeset("<OE>", with_threshold(0));
  // OE ends the page and opens another even when nothing was set, so two page-open lines stand in
  // the body and the progress shows pages 1 and 2.
  EXPECT_EQ(t.body(), kPage + "e\n" + kPage + kEnd);
  EXPECT_EQ(t.err, "Page: 1 2\n");
  // Inside a run, the text before OE stays on page 1 and b starts again at 72 712 on page 2.
  Typeset in_run = typeset("a<OE>b", with_threshold(0));
  EXPECT_EQ(in_run.body(), kPage + "72 712 m (a) s\ne\n" + kPage + "72 712 m (b) s\n" + kEnd);
}

// The rendering pass stops at a bad statement, whatever the reuse threshold:
// the prescan passes over what it cannot read. The report names the line of
// the "<" and shows the statement as far as it was read.
TEST_F(StatementTest, FormatErrors) {
  // Trace for the long case: the head holds "<OX" plus 57 spaces (60 bytes), the 86 bytes after it
  // exceed kTail, so "..." is shown and the tail is its last 20 bytes, 18 spaces and "FX"; the ">"
  // is never read.
  const std::string long_run(70, ' ');
  const struct {
    const char* name;
    std::string input;
    std::string body;  // the document written before the error
    // The line of the "<", counted by line feeds only, so carriage returns do not add to it.
    long long line;
    std::string shown;
  } kCases[] = {
      {"F space K", "a<F K>", "72 712 m (a", 1, "<F "},
      {"FX", "<FX>", "", 1, "<FX"},
      {"MX", "<MX 1>", "", 1, "<MX"},
      {"OA", "<OA>", "", 1, "<OA"},
      {"OZ with one number", "<OZ 12>", "", 1, "<OZ 12>"},
      {"OX then a letter", "a<OX a>", "72 712 m (a", 1, "<OX a"},
      {"end after a group letter", "<O", "", 1, "<O"},
      {"end where a number is needed", "<OX ", "", 1, "<OX "},
      {"a point is no number", "<OX .>", "", 1, "<OX .>"},
      {"after good commands", "<OC 1 OL 2 FX>", "", 1, "<OC 1 OL 2 FX"},
      {"third line", "\n\n<FX>", "", 3, "<FX"},
      {"carriage returns are no lines", "\r\r\n<FX>", "", 2, "<FX"},
      {"a line feed as trail byte ends a line", "\xB0\n<FX>",
       "72 710 d{<" + glyph_hex(fontfile::glyph_index_for(0xB0, '\n', 0)) + ">}i\n", 2, "<FX"},
      {"given back by the literal fallback", "<x\n<FX>", "72 712 m (\\074x) s\n", 2, "<FX"},
      {"statement over three lines", "\n<OX\n5 OZ\n1\n\x01>", "", 2,
       "<OX\\x0a5 OZ\\x0a1\\x0a\\x01"},
      {"bytes from 0x80", "<F\xB0\xA1>", "", 1, "<F\\xb0"},
      {"long statements show their start and end", "<OX" + long_run + "5" + long_run + "FX>", "", 1,
       "<OX" + std::string(57, ' ') + "..." + std::string(18, ' ') + "FX"},
  };
  for (const auto& c : kCases) {
    // Each case runs at two reuse thresholds to show that where the run stops does not depend on
    // the threshold.
    for (int threshold : {0, 3}) {
      SCOPED_TRACE(std::string(c.name) + ", -c" + std::to_string(threshold));
      Typeset t = typeset(c.input, with_threshold(threshold));
      EXPECT_TRUE(t.format_error);
      EXPECT_EQ(t.body(), kPage + c.body);
      // The progress line has no closing line feed, as the run stops on the first page.
      EXPECT_EQ(t.err, "Page: 1");
      EXPECT_EQ(format_error_description(t.where),
                "bad statement in line " + std::to_string(c.line) + ": " + c.shown +
                    " (write << for a literal <, or use -f to ignore all statements)");
    }
  }
}

TEST_F(StatementTest, FontsSwitchAndMissingFontsWarnOnce) {
  add_font(1);
  // Glyphs step 10 points each: song at 72, kai at 82, kai again at 92 because hei fails to open,
  // then song at 102 after FS.
  Typeset t = typeset("\xB0\xA1<FK>\xB0\xA1<FH>\xB0\xA1<fh FS>\xB0\xA1", with_threshold(0));
  std::string body = t.body();
  EXPECT_NE(body.find("72 710 d{<" + glyph_hex(1410, 0)), std::string::npos);
  EXPECT_NE(body.find("82 710 d{<" + glyph_hex(1410, 1)), std::string::npos);
  EXPECT_NE(body.find("92 710 d{<" + glyph_hex(1410, 1)), std::string::npos);  // hei is missing
  EXPECT_NE(body.find("102 710 d{<" + glyph_hex(1410, 0)), std::string::npos);
  // hei16.fon is named once though both FH and fh ask for it; font_warned keeps the second attempt
  // quiet.
  EXPECT_EQ(t.err, "Page: 1\nCan't find fontfile hei16.fon\n\n");
}

// Another font is indexed with the row gap of the song font.
TEST_F(StatementTest, FontsShareTheSongRowGap) {
  // A song file of 81 rows of 94 glyphs.
  add_font(0, 81 * 94);  // row gap 6
  add_font(1);
  Typeset t = typeset("<FK>\xB0\xA1", with_threshold(0));
  // 1410 less 6 rows of 94 is 846: the kai glyph is looked up with the song font's gap.
  EXPECT_NE(t.body().find("72 710 d{<" + glyph_hex(846, 1)), std::string::npos);
}

}  // namespace
}  // namespace glyphset

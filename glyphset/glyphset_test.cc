// Whole documents: the layout in memory, then the program itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glyphset/options.h"
#include "glyphset/test_fixture.h"
#include "testsupport/testsupport.h"

namespace glyphset {
namespace {

using testsupport::repeat;

const std::string kPage = "b /W 10 def /H 10 def f\n";
const std::string kTrailer = "end\n\x04";
// The line that follows the progress text when the run stopped on -e1.
const std::string kStoppedAfter1 =
    "Stopped after page 1, the last page (-e); the rest of the text is left out.\n";
const std::string kStoppedAfter3 =
    "Stopped after page 3, the last page (-e); the rest of the text is left out.\n";

using LayoutTest = DocumentTest;

TEST_F(LayoutTest, ShortExample) {
  Typeset t = typeset("AB\xB0\xA1\n", with_threshold(0));
  EXPECT_EQ(t.body(),
            kPage + "72 712 m (AB) s\n82 710 d{<" + glyph_hex(1410) + ">}i\ne\n" + kTrailer);
  EXPECT_EQ(t.err, "Page: 1\n");
  EXPECT_EQ(t.definitions(), "");
}

TEST_F(LayoutTest, Table) {
  Options numbered = with_threshold(0);
  numbered.page_numbers_on = true;
  Options last1 = with_threshold(0);
  last1.last_page = 1;
  Options last0 = with_threshold(0);
  last0.last_page = 0;
  Options plain = with_threshold(0);
  plain.format_statements_on = false;
  const struct {
    const char* name;
    std::string input;
    Options options;
    std::string body;
    std::string err;
  } kCases[] = {
      {"empty input", "", with_threshold(0), kPage + "e\n", "Page: 1\n"},
      {"form feeds, even on an empty page", "\f\f", with_threshold(0),
       kPage + "e\n" + kPage + "e\n" + kPage + "e\n", "Page: 1 2 3\n"},
      {"control bytes vanish",
       "a\tb\x01\x1b"
       "c",
       with_threshold(0), kPage + "72 712 m (abc) s\ne\n", "Page: 1\n"},
      {"line feeds drop 12 points", "a\n\nb", with_threshold(0),
       kPage + "72 712 m (a) s\n72 688 m (b) s\ne\n", "Page: 1\n"},
      {"indent is not added twice", "<MI 20>\n\nx", with_threshold(0),
       kPage + "92 688 m (x) s\ne\n", "Page: 1\n"},
      {"a character ending at the right limit stays", "<MR 75>" + repeat("x", 93) + "y",
       with_threshold(0), kPage + "72 712 m (" + repeat("x", 93) + ") s\n72 700 m (y) s\ne\n",
       "Page: 1\n"},
      {"page numbers", "\f", numbered, kPage + "p (1) s e\n" + kPage + "p (2) s e\n",
       "Page: 1 2\n"},
      {"limit passed at a line feed", repeat("\n", 53) + "x", last1, kPage + "e\n" + kPage,
       "Page: 1 2\n" + kStoppedAfter1},
      {"limit passed at a character", "<OR 0 640>xy", last1,
       kPage + "e\n" + kPage + "72 712 m (x) s\n", "Page: 1 2\n" + kStoppedAfter1},
      {"input ends right after the limit step", repeat("\n", 53), last1,
       kPage + "e\n" + kPage + "e\n", "Page: 1 2\n"},
      {"-e1 on a one-page text", "x\ny", last1, kPage + "72 712 m (x) s\n72 700 m (y) s\ne\n",
       "Page: 1\n"},
      {"-e0 on a text", "x", last0, kPage,
       "Page: 1\nStopped after page 0, the last page (-e); the rest of the text is left out.\n"},
      {"-e0 on an empty text", "", last0, kPage + "e\n", "Page: 1\n"},
      {"a bottom limit above the text area", "<MB 800>ab", with_threshold(0),
       kPage + "e\n" + kPage + "72 712 m (a) s\ne\n" + kPage + "72 712 m (b) s\ne\n",
       "Page: 1 2 3\n"},
      {"with -f a < is text", "<OE>", plain, kPage + "72 712 m (\\074OE\\076) s\ne\n", "Page: 1\n"},
      {"the tallest glyph of a line sets its line feed; the next line starts afresh",
       "<OZ 10 20>\xB0\xA1<OZ 10 10>\xB0\xA1\nx\ny", with_threshold(0),
       kPage + "/W 10 def /H 20 def f\n72 700 d{<" + glyph_hex(1410) +
           ">}i\n/W 10 def /H 10 def f\n82 710 d{<" + glyph_hex(1410) +
           ">}i\n72 690 m (x) s\n72 678 m (y) s\ne\n",
       "Page: 1\n"},
      {"the tallest text of a line sets its line feed", "<OZ 10 20>a<OZ 10 10>b\nc",
       with_threshold(0),
       kPage + "/W 10 def /H 20 def f\n72 704 m (a) s\n/W 10 def /H 10 def f\n77 712 m (b) s\n"
               "72 690 m (c) s\ne\n",
       "Page: 1\n"},
      {"a page opens with the size in force", "<OZ 20 16>x\fy", with_threshold(0),
       kPage + "/W 20 def /H 16 def f\n72 707.2 m (x) s\ne\nb /W 20 def /H 16 def f\n"
               "72 707.2 m (y) s\ne\n",
       "Page: 1 2\n"},
      {"a line that ends exactly at the bottom limit fits", "<MB 76>" + repeat("\n", 52) + "x",
       with_threshold(0), kPage + "72 88 m (x) s\ne\n", "Page: 1\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Typeset t = typeset(c.input, c.options);
    EXPECT_EQ(t.body(), c.body + kTrailer);
    EXPECT_EQ(t.err, c.err);
  }
}

TEST_F(LayoutTest, GlyphWrapsOnePointPastTheLimit) {
  // With the right limit at 531, 45 glyphs end at 522; the 46th would end at 532.
  Typeset t = typeset("<MR 81>" + repeat("\xB0\xA1", 46), with_threshold(0));
  std::string body = t.body();
  EXPECT_NE(body.find("\n512 710 d{<"), std::string::npos);
  EXPECT_EQ(body.find("\n522 710 d{<"), std::string::npos);
  EXPECT_NE(body.find("\n72 698 d{<"), std::string::npos);
  // And 540 as the limit keeps a glyph that ends exactly there.
  Typeset exact = typeset("<MR 72 OX 530>\xB0\xA1", with_threshold(0));
  EXPECT_NE(exact.body().find("\n530 710 d{<"), std::string::npos);
}

// On other paper the limits and every statement that measures from the right
// or top edge use that paper's edges, and the document asks for it.
TEST_F(LayoutTest, PaperSetsTheEdges) {
  Options a4 = with_threshold(0);
  a4.paper = PaperSize{595, 842};
  const struct {
    const char* name;
    std::string input;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  } kCases[] = {
      {"first line one inch below the top", "\xB0\xA1", {"\n72 760 d{<"}, {}},
      {"right limit one inch in",
       repeat("\xB0\xA1", 46),
       {"\n512 760 d{<", "\n72 748 d{<"},
       {"\n522 760 d{<"}},
      {"MR from the right edge",
       "<MR 100>" + repeat("\xB0\xA1", 43),
       {"\n482 760 d{<", "\n72 748 d{<"},
       {"\n492 760 d{<"}},
      {"MT from the top edge", "<MT 100>x", {"\n72 734 m (x) s\n"}, {}},
      {"OM from the top left corner", "<OM 10 20>y", {"\n10 824 m (y) s\n"}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Typeset t = typeset(c.input, a4);
    for (const std::string& text : c.present) EXPECT_NE(t.body().find(text), std::string::npos);
    for (const std::string& text : c.absent) EXPECT_EQ(t.body().find(text), std::string::npos);
  }
  a4.page_numbers_on = true;
  Typeset t = typeset("", a4);
  EXPECT_NE(t.doc.find("%%BoundingBox: 0 0 595 842\n"
                       "/setpagedevice where {pop 1 dict dup /PageSize [595 842] put "
                       "setpagedevice} if\n/GBdict "),
            std::string::npos);
  EXPECT_NE(t.doc.find("/p {F1 14 scalefont setfont 291.5 48 m} def\n"), std::string::npos);
  // Letter asked for by name is asked for in the document too.
  Options letter = with_threshold(0);
  letter.paper = PaperSize();
  EXPECT_NE(typeset("", letter).doc.find("/PageSize [612 792]"), std::string::npos);
  EXPECT_EQ(typeset("", with_threshold(0)).doc.find("PageSize"), std::string::npos);
  // A page smaller than its margins: every character breaks the line and
  // the page, and the run still ends on the page limit.
  Options tiny = with_threshold(0);
  tiny.paper = PaperSize{100, 100};
  tiny.last_page = 3;
  EXPECT_EQ(typeset(repeat("a\xB0\xA1", 100), tiny).err, "Page: 1 2 3 4 5\n" + kStoppedAfter3);
}

TEST_F(LayoutTest, PageBreakInsideARun) {
  Typeset t = typeset(repeat("a\n", 52) + "bc" + std::string(1, '\n') + "d", with_threshold(0));
  // The 53rd line does not fit: the page breaks in new_line, after the run was closed.
  std::string body = t.body();
  EXPECT_NE(body.find("m (bc) s\ne\n" + kPage + "72 712 m (d) s\ne\n"), std::string::npos);
  EXPECT_EQ(t.err, "Page: 1 2\n");
}

// The page number is a 16-bit counter: the page after 32767 is -32768, in the
// progress text and in the mark, and -e32767 never stops the run.
TEST_F(LayoutTest, PageCounterOfSixteenBits) {
  Options options = with_threshold(0);
  options.page_numbers_on = true;
  options.last_page = 32767;
  Typeset t = typeset(std::string(32767, '\f') + "x", options);
  const std::string kTail = " 32766 32767 -32768\n";
  ASSERT_GE(t.err.size(), kTail.size());
  EXPECT_EQ(t.err.substr(t.err.size() - kTail.size()), kTail);
  EXPECT_EQ(t.err.find("Stopped"), std::string::npos);
  const std::string kLastPages =
      "p (32767) s e\n" + kPage + "72 712 m (x) s\np (-32768) s e\n" + kTrailer;
  EXPECT_EQ(t.doc.substr(t.doc.size() - kLastPages.size()), kLastPages);
}

// A document that holds only so many pages (a PDF) stops after the last of
// them, whatever -e allows, and says so; the pages it holds are whole.
TEST_F(LayoutTest, DocumentFull) {
  Options options = with_threshold(0);
  options.page_numbers_on = true;
  options.last_page = 32767;
  options.most_pages = 2;
  Typeset t = typeset("a\fb\fc", options);
  EXPECT_EQ(t.err,
            "Page: 1 2 3\nStopped after page 2, the most the document can hold; the rest of the "
            "text is left out.\n");
  EXPECT_EQ(t.body(), kPage + "72 712 m (a) s\np (1) s e\n" + kPage +
                          "72 712 m (b) s\np (2) s e\n" + kPage + kTrailer);
}

TEST_F(LayoutTest, LeadByteAtTheEnd) {
  Typeset t = typeset("\xB0", with_threshold(0));
  EXPECT_EQ(t.body(), kPage + "72 710 d{<" + glyph_hex(1248) + ">}i\ne\n" + kTrailer);
  Typeset outside = typeset("\xA1", with_threshold(3));
  EXPECT_EQ(outside.body(), kPage + "72 710 d{<" + std::string(64, '0') + ">}i\ne\n" + kTrailer);
}

TEST_F(LayoutTest, CarriageReturnsAndCtrlZ) {
  Typeset t = typeset(
      "a\r\nb\x1a"
      "c",
      with_threshold(0));
  EXPECT_EQ(t.body(), kPage + "72 712 m (a) s\n72 700 m (b) s\ne\n" + kTrailer);
}

}  // namespace
}  // namespace glyphset

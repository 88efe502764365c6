// The header line of --header: where it goes, what its text becomes, and the
// documents it makes, PostScript and PDF.
#include "glyphset/page_header.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "fontfile/unicode_font.h"
#include "glyphset/test_fixture.h"
#include "testsupport/testsupport.h"

namespace glyphset {
namespace {

using testsupport::hex;
using testsupport::read_file;
using testsupport::repeat;
using testsupport::run_program;
using testsupport::synthetic_glyph;
using testsupport::write_file;

std::vector<HeaderChar> bytes(const std::string& text) {
  return read_header_text(text, platform::Encoding::kGb2312).chars;
}

TEST(PlaceHeaderTest, Table) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const std::string kHanzi = "\xB0\xA1";
  const struct {
    const char* name;
    std::string text;
    int page, pages;
    double left, right, top;  // the settings; the page is US Letter
    double baseline, text_x, counter_x;
    std::size_t text_chars;
    const char* counter;
  } kCases[] = {
      // The counter of one-digit numbers is 30 points wide, of 12 / 345 45.
      {"defaults", "notes.txt", 1, 3, 72, 540, 720, 730, 72, 510, 9, "1 / 3"},
      {"wider counter", "notes.txt", 12, 345, 72, 540, 720, 730, 72, 495, 9, "12 / 345"},
      {"empty text", "", 1, 1, 72, 540, 720, 730, 72, 510, 0, "1 / 1"},
      // 428 points from the margin to one box before the counter: 85 halves.
      {"cut between bytes", repeat("a", 100), 1, 3, 72, 540, 720, 730, 72, 510, 85, "1 / 3"},
      {"text that just fits", repeat("a", 85), 1, 3, 72, 540, 720, 730, 72, 510, 85, "1 / 3"},
      // Two halves and 41 glyphs take 420: half a box more would fit, a glyph does not.
      {"cut before a glyph", "aa" + repeat(kHanzi, 50), 1, 3, 72, 540, 720, 730, 72, 510, 43,
       "1 / 3"},
      {"margins of a statement", "ab", 2, 9, 100, 400, 600, 610, 100, 370, 2, "2 / 9"},
      {"top near the page's edge", "ab", 1, 3, 72, 540, 780, 782, 72, 510, 2, "1 / 3"},
      {"top above the page", "ab", 1, 3, 72, 540, 5000, 782, 72, 510, 2, "1 / 3"},
      {"top below the page", "ab", 1, 3, 72, 540, -300, 0, 72, 510, 2, "1 / 3"},
      {"right limit past the page", "ab", 1, 3, 72, 700, 720, 730, 72, 582, 2, "1 / 3"},
      {"right limit left of the page", "ab", 1, 3, 72, -50, 720, 730, 72, 0, 0, "1 / 3"},
      {"left margin past the counter", "ab", 1, 3, 530, 540, 720, 730, 530, 510, 0, "1 / 3"},
      {"left margin left of the page", "ab", 1, 3, -80, 540, 720, 730, 0, 510, 2, "1 / 3"},
      {"numbers that are no numbers", "ab", 1, 3, kNaN, kNaN, kNaN, 0, 0, 0, 0, "1 / 3"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    LayoutSettings s;
    s.left_margin = c.left;
    s.right_limit = c.right;
    s.top_limit = c.top;
    HeaderPlacement p = place_header(bytes(c.text), c.page, c.pages, s, PaperSize());
    EXPECT_EQ(p.baseline, c.baseline);
    EXPECT_EQ(p.text_x, c.text_x);
    EXPECT_EQ(p.counter_x, c.counter_x);
    EXPECT_EQ(p.text_chars, c.text_chars);
    EXPECT_EQ(p.counter[0].text + " " + p.counter[1].text + " " + p.counter[2].text, c.counter);
    EXPECT_EQ(p.counter[0].x, p.counter_x);
  }
}

// The slash a space and a half from either number, the counter ending at the
// right limit.
TEST(PlaceHeaderTest, CounterPieces) {
  HeaderPlacement p = place_header({}, 12, 345, LayoutSettings(), PaperSize());
  EXPECT_EQ(p.counter[0].x, 495);
  EXPECT_EQ(p.counter[1].x, 512.5);
  EXPECT_EQ(p.counter[2].x, 525);
  EXPECT_EQ(p.counter[2].x + 3 * 5, 540);
}

TEST(ReadHeaderTextTest, Table) {
  using platform::Encoding;
  const struct {
    const char* name;
    std::string raw;
    Encoding encoding;
    std::vector<std::pair<int, int>> chars;  // lead and trail; trail 0 for a single byte
    std::vector<uint32_t> boxed;             // code points drawn as □ (0 for invalid bytes)
  } kCases[] = {
      {"GB 2312 as it is",
       "a\xB1\xCA\x80"
       "b",
       Encoding::kGb2312,
       {{'a', 0}, {0xB1, 0xCA}, {0x80, 0}, {'b', 0}},
       {}},
      {"a lead byte at the end", "a\xB1", Encoding::kGb2312, {{'a', 0}, {0xB1, -1}}, {}},
      {"control bytes left out",
       "a\tb\n\x1a"
       "c",
       Encoding::kGb2312,
       {{'a', 0}, {'b', 0}, {'c', 0}},
       {}},
      {"UTF-8 decoded",
       "\xE7\xAC\x94\xE8\xAE\xB0.txt",
       Encoding::kUtf8,
       {{0xB1, 0xCA}, {0xBC, 0xC7}, {'.', 0}, {'t', 0}, {'x', 0}, {'t', 0}},
       {}},
      {"UTF-8 that GB 2312 lacks",
       "\xF0\xA0\xAE\xB7"
       "a",
       Encoding::kUtf8,
       {{0xA1, 0xF5}, {'a', 0}},
       {0x20BB7}},
      {"bytes that are no UTF-8",
       "a\xFF"
       "b",
       Encoding::kUtf8,
       {{'a', 0}, {0xA1, 0xF5}, {'b', 0}},
       {0}},
      {"GBK beyond GB 2312",
       "\x81\x40"
       "a",
       Encoding::kGbk,
       {{0xA1, 0xF5}, {'a', 0}},
       {0x4E02}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    HeaderText text = read_header_text(c.raw, c.encoding);
    std::vector<std::pair<int, int>> chars;
    for (const HeaderChar& h : text.chars) chars.emplace_back(h.lead, h.is_glyph() ? h.trail : 0);
    EXPECT_EQ(chars, c.chars);
    std::vector<uint32_t> boxed;
    for (const platform::Substitution& s : text.substitutions) boxed.push_back(s.code_point);
    EXPECT_EQ(boxed, c.boxed);
  }
}

Options with_header(const std::string& text, int threshold = 0) {
  Options options = with_threshold(threshold);
  options.header = text;
  return options;
}

class HeaderDocumentTest : public DocumentTest {};

// Every page gets the text on the left and its number of three on the right,
// above the text area; the body stays where it was.
TEST_F(HeaderDocumentTest, ThreePages) {
  Typeset t = typeset("A\fB\f\xB0\xA1", with_header("notes"));
  EXPECT_EQ(t.body(),
            "b /W 10 def /H 10 def f\n72 732 m (notes) s\n510 732 m (1) s\n522.5 732 m (\\057) "
            "s\n535 732 m (3) s\n72 712 m (A) s\ne\n"
            "b /W 10 def /H 10 def f\n72 732 m (notes) s\n510 732 m (2) s\n522.5 732 m (\\057) "
            "s\n535 732 m (3) s\n72 712 m (B) s\ne\n"
            "b /W 10 def /H 10 def f\n72 732 m (notes) s\n510 732 m (3) s\n522.5 732 m (\\057) "
            "s\n535 732 m (3) s\n72 710 d{<" +
                hex(synthetic_glyph(1410)) + ">}i\ne\nend\n\x04");
  EXPECT_EQ(t.err, "Page: 1 2 3\n");
}

// On other paper the header follows the margins measured from its edges.
TEST_F(HeaderDocumentTest, FollowsThePaper) {
  Options options = with_header("x");
  options.paper = PaperSize{595, 842};
  Typeset t = typeset("A", options);
  EXPECT_NE(t.body().find("72 782 m (x) s\n493 782 m (1) s\n505.5 782 m (\\057) s\n"
                          "518 782 m (1) s\n72 762 m (A) s\n"),
            std::string::npos)
      << t.body();
}

// The header's glyphs come from the font in force when the page begins, in a
// 10 x 10 box; the box of the text is set again after it.
TEST_F(HeaderDocumentTest, FontAndBoxOfThePage) {
  add_font(1);
  Typeset t = typeset("<FK OZ 20 20>x\fy", with_header("\xB0\xA1z"));
  EXPECT_EQ(t.body(), "b /W 10 def /H 10 def f\n72 730 d{<" + hex(synthetic_glyph(1410)) +
                          ">}i\n82 732 m (z) s\n510 732 m (1) s\n522.5 732 m (\\057) s\n535 732 m "
                          "(2) s\n/W 20 def /H 20 def f\n"
                          "72 704 m (x) s\ne\n"
                          "b /W 20 def /H 20 def f\n/W 10 def /H 10 def f\n72 730 d{<" +
                          hex(synthetic_glyph(1410, 1)) +
                          ">}i\n82 732 m (z) s\n510 732 m (2) s\n522.5 732 m (\\057) s\n535 732 m "
                          "(2) s\n/W 20 def /H 20 def f\n"
                          "72 704 m (y) s\ne\nend\n\x04");
}

// N is the number of pages the document holds: up to the page limit, or up
// to the statement that stops the run. The page begun past them gets no header.
TEST_F(HeaderDocumentTest, PageCountAtTheLimitAndAtAnError) {
  const struct {
    const char* name;
    std::string input;
    int last_page;
    std::vector<std::string> counters;
    bool format_error;
    bool wrap_words = false;
  } kCases[] = {
      {"page limit", "a\fb\fc\fd\fe", 2, {"1 / 2", "2 / 2"}, false},
      {"a statement that ejects pages past the limit",
       "a<OE OE OE>b\fc",
       1,
       {"1 / 3", "2 / 3", "3 / 3"},
       false},
      {"nothing wanted", "a\fb", 0, {}, false},
      {"a format error on page 3", "a\fb\fc<OXa>d\fe", 99, {"1 / 2", "2 / 2"}, true},
      {"a format error on page 1", "a<OXa>", 99, {}, true},
      // Pages of one line: the last word, held back to the end, begins page 2.
      {"a word held back by --wrap=words",
       "<MB 700>" + repeat("a", 90) + " bbbbbbbbbb",
       99,
       {"1 / 2", "2 / 2"},
       false,
       true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Options options = with_header("");
    options.wrap_words = c.wrap_words;
    options.last_page = static_cast<int16_t>(c.last_page);
    Typeset t = typeset(c.input, options);
    EXPECT_EQ(t.format_error, c.format_error);
    std::vector<std::string> counters;
    static const std::regex kCounter(
        R"(\S+ 732 m \((\d+)\) s\n\S+ 732 m \(\\057\) s\n\S+ 732 m \((\d+)\) s\n)");
    for (std::sregex_iterator it(t.doc.begin(), t.doc.end(), kCounter), end; it != end; ++it) {
      counters.push_back((*it)[1].str() + " / " + (*it)[2].str());
    }
    EXPECT_EQ(counters, c.counters);
  }
}

// The header adds its lines and nothing else: without them the document is
// the one without --header, glyph definitions and calls included, and the
// messages are the same (the counting pass says nothing).
TEST_F(HeaderDocumentTest, BodyAndMessagesAsWithout) {
  add_font(1);
  const std::string kWord = "\xB0\xA1\xB0\xA2";
  const struct {
    const char* name;
    std::string input;
    int threshold;
    bool wrap_and_tabs = false;
  } kCases[] = {
      {"reused glyphs", repeat(kWord + " ab\n", 200), 3},
      {"words, marks and tabs held back", repeat("ab\tcdefgh " + kWord + "\xA3\xAC", 400), 3, true},
      {"every statement",
       "<MT 100 ML 90 MR 80 OZ 14 12>" + repeat(kWord + "x\n", 60) +
           "<FK OG 0.5 OE MI 20 OL 5 OP 3 OC 1>" + repeat(kWord + "y\n", 60) +
           "<OM 100 700 FS OR 10 10 OX 300>z",
       2},
      {"a missing font", "<FH>" + kWord + "\f" + kWord, 0},
      {"a format error", repeat(kWord + "\n", 80) + "<OZ 12>", 3},
  };
  // After a page-open line: the counter, alone or between a 10 x 10 box and
  // the box of the text.
  const std::string kCounter =
      R"(\S+ \S+ m \(\d+\) s\n\S+ \S+ m \(\\057\) s\n\S+ \S+ m \(\d+\) s\n)";
  const std::regex kHeaderLines("(b /W \\S+ def /H \\S+ def f\n)(" + kCounter +
                                "|/W 10 def /H 10 def f\n" + kCounter +
                                "/W \\S+ def /H \\S+ def f\n)");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Options options = with_threshold(c.threshold);
    options.wrap_words = c.wrap_and_tabs;
    options.tab_size = c.wrap_and_tabs ? 8 : 0;
    Typeset without = typeset(c.input, options);
    options.header = "";
    Typeset with = typeset(c.input, options);
    EXPECT_EQ(std::regex_replace(with.doc, kHeaderLines, "$1"), without.doc);
    EXPECT_NE(with.doc, without.doc);
    EXPECT_EQ(with.err, without.err);
  }
}

// The program: a three-page document with --header in PostScript and in PDF,
// the name of the input as the header's text, from a file and from a pipe.
class HeaderProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(dir_.file("song16.fon"), testsupport::synthetic_font(fontfile::kFullGlyphs));
  }
  // A fixed date, so that two PDFs of the same text are the same bytes.
  testsupport::RunResult glyphset(const std::vector<std::string>& args,
                                  const std::string& in = "") {
    std::vector<std::string> env = {"env", "SOURCE_DATE_EPOCH=1700000000",
                                    testsupport::program_path("glyphset")};
    env.insert(env.end(), args.begin(), args.end());
    return run_program("/usr/bin/env", env, dir_.path(), in);
  }
  static bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
  }
  testsupport::ScratchDir dir_;
};

const std::string kThreePages = "first\fsecond\fthird\n";

TEST_F(HeaderProgramTest, PdfShowsPageOfPages) {
  if (!have("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  write_file(dir_.file("in.txt"), kThreePages);
  auto r = glyphset({"--pdf", "--header", "in.txt", "out.pdf"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto text =
      run_program("/usr/bin/env", {"env", "pdftotext", "-layout", "out.pdf", "-"}, dir_.path());
  ASSERT_EQ(text.status, 0) << text.err;
  static const std::regex kHeader(R"(^\s*in\.txt\s+(\d+ / \d+)\s*$)");
  std::vector<std::string> counters;
  std::string page;
  std::size_t from = 0;
  for (std::size_t at; (at = text.out.find('\f', from)) != std::string::npos; from = at + 1) {
    page = text.out.substr(from, at - from);
    std::string first_line = page.substr(0, page.find('\n'));
    std::smatch m;
    if (std::regex_match(first_line, m, kHeader)) counters.push_back(m[1]);
  }
  EXPECT_EQ(counters, (std::vector<std::string>{"1 / 3", "2 / 3", "3 / 3"}));
}

// A name in UTF-8 read with --encoding=utf-8 shows its Chinese characters as
// glyphs; what GB 2312 lacks becomes □ and is counted with the text's, once
// however many pages show it.
TEST_F(HeaderProgramTest, NameInUtf8) {
  const std::string kName = "\xE7\xAC\x94\xE8\xAE\xB0\xF0\xA0\xAE\xB7.txt";  // 笔记𠮷.txt
  write_file(dir_.file(kName), "\xE6\x9C\x93\f\xE6\x9C\x93");                // 朓, a page, 朓
  write_file(dir_.file("song16.uni"), fontfile::unicode_header(16));         // no glyph at all
  auto r = glyphset({"-c0", "--encoding=utf-8", "--header", kName});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto glyph = [](int lead, int trail) {
    return hex(synthetic_glyph(fontfile::glyph_index_for(lead, trail, 0)));
  };
  EXPECT_NE(
      r.out.find("b /W 10 def /H 10 def f\n72 730 d{<" + glyph(0xB1, 0xCA) + ">}i\n82 730 d{<" +
                 glyph(0xBC, 0xC7) + ">}i\n92 730 d{<" + glyph(0xA1, 0xF5) +
                 ">}i\n102 732 m (.txt) s\n510 732 m (2) s\n522.5 732 m (\\057) s\n"
                 "535 732 m (2) s\n"),
      std::string::npos);
  EXPECT_EQ(r.err,
            "Page: 1 2\n3 characters not in the fonts drawn as \xE2\x96\xA1: U+6713 "
            "\xE6\x9C\x93, U+20BB7 \xF0\xA0\xAE\xB7\n");
}

// From a pipe, read twice or three times (counting pass, prescan, pages),
// the document is the one of the same text from a file.
TEST_F(HeaderProgramTest, PipeAsFromFile) {
  const std::string text = repeat("\xB0\xA1\xB0\xA2 ab\n", 150) + kThreePages;
  write_file(dir_.file("in.txt"), text);
  const std::vector<std::vector<std::string>> kOptions = {
      {"-c0"}, {"-c3"}, {"-c0", "-e1"}, {"--title=in.txt", "--pdf"}};
  for (const auto& options : kOptions) {
    SCOPED_TRACE(::testing::PrintToString(options));
    std::vector<std::string> args = options;
    args.push_back("--header=x");
    args.push_back("in.txt");
    auto from_file = glyphset(args);
    args.back() = "/dev/stdin";
    auto from_pipe = glyphset(args, text);
    ASSERT_EQ(from_file.status, 0) << from_file.err;
    EXPECT_EQ(from_pipe.status, 0) << from_pipe.err;
    EXPECT_EQ(from_pipe.out, from_file.out);
    EXPECT_EQ(from_pipe.err, from_file.err);
    if (options.back() != "--pdf") {
      EXPECT_NE(from_file.out.find(" m (\\057) s\n"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace glyphset

// Documents checked by a real PostScript interpreter: Ghostscript must run them
// without error, and the glyph pixels must land where the layout puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fontfile/fontfile.h"
#include "testsupport/testsupport.h"

namespace glyphset {
namespace {

using testsupport::read_file;
using testsupport::run_program;
using testsupport::write_file;

using Pages = std::vector<testsupport::PbmPage>;
using Points = std::vector<std::pair<int, int>>;

class GhostscriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v gs > /dev/null 2>&1") != 0) GTEST_SKIP() << "gs not installed";
  }

  // Typesets the text with the options and renders every page at 115.2 dpi,
  // where one pixel of a 10-point glyph is one device pixel.
  Pages render(const std::string& text, const std::vector<std::string>& options) {
    write_file(dir_.file("in.txt"), text);
    std::vector<std::string> args = {"glyphset"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("in.txt");
    args.push_back("out.ps");
    auto typeset = run_program(testsupport::program_path("glyphset"), args, dir_.path());
    EXPECT_EQ(typeset.status, 0) << typeset.err;
    return gs_pages("out.ps", {"-sPAPERSIZE=letter", "-dFIXEDMEDIA", "-r115.2"});
  }

  // The pages of a document as Ghostscript renders them with the settings.
  Pages gs_pages(const std::string& document, const std::vector<std::string>& settings) {
    std::vector<std::string> args = {"env",
                                     "gs",
                                     "-q",
                                     "-dSAFER",
                                     "-dBATCH",
                                     "-dNOPAUSE",
                                     "-sDEVICE=pbmraw",
                                     "-sOutputFile=out.pbm"};
    args.insert(args.end(), settings.begin(), settings.end());
    args.push_back(document);
    auto gs = run_program("/usr/bin/env", args, dir_.path());
    EXPECT_EQ(gs.status, 0) << gs.out << gs.err;
    EXPECT_EQ(gs.out.find("Error"), std::string::npos) << gs.out;
    EXPECT_EQ(gs.err, "");
    return testsupport::read_pbm(read_file(dir_.file("out.pbm")));
  }

  void write_font(int slot, const std::string& bytes) {
    write_file(dir_.file(fontfile::font_names[slot]), bytes);
  }

  testsupport::ScratchDir dir_;
};

// The glyph box of the first character spans x 72..82 and y 710..720 points:
// device columns 115.2..131.2 and rows 115..131 from the top of a 1267-row page.
TEST_F(GhostscriptTest, CornerPixelsLandOnTheirDevicePixels) {
  std::string font(fontfile::kFullFileSize, '\0');
  font[1410 * 32 + 0] = '\x80';   // top left pixel of B0A1
  font[1411 * 32 + 31] = '\x01';  // bottom right pixel of B0A2
  write_font(0, font);
  Pages top_left = render("\xB0\xA1", {"-c0"});
  ASSERT_EQ(top_left.size(), 1u);
  EXPECT_EQ(top_left[0].ink_points(), (Points{{115, 115}}));
  Pages bottom_right = render("\xB0\xA2", {"-c0"});
  ASSERT_EQ(bottom_right.size(), 1u);
  EXPECT_EQ(bottom_right[0].ink_points(), (Points{{130, 130}}));
}

// Reuse procedures paint exactly what inline glyphs paint, across fonts,
// sizes, gray levels, moves and pages.
TEST_F(GhostscriptTest, CallsPaintLikeInlineGlyphs) {
  for (int slot = 0; slot < fontfile::kFontSlots; ++slot) {
    write_font(slot, testsupport::synthetic_font(fontfile::kFullGlyphs, slot));
  }
  std::string text =
      "<MI 20 OC 1 OL 3 OP 4 ML 80 MR 80 MT 90 MB 90>Ab (c) \\d\n"
      "\xB0\xA1\xB0\xA2\xB0\xA1<FK>\xB0\xA1\xB0\xA1<FF>\xB0\xA1\xB0\xA1<FH>\xB0\xA1\xB0\xA1"
      "<FA>\xB0\xA1\xB0\xA1<FS>\xB0\xA1\n"
      "<OZ 20 16>\xB0\xA1\xB0\xA1 big <OZ 10 10><OG 0.5>\xB0\xA1\xB0\xA1<OG 0>\n"
      "<OM 300 400>\xB0\xA1<OX 100>\xB0\xA1<OR 20 30>\xB0\xA1<OE>\xB0\xA1\xB0\xA1 p2\n";
  for (int i = 0; i < 60; ++i) text += "\xB0\xA1 line\n";
  Pages inline_glyphs = render(text, {"-c0", "-p"});
  std::string inline_doc = read_file(dir_.file("out.ps"));
  Pages calls = render(text, {"-c2", "-p"});
  std::string call_doc = read_file(dir_.file("out.ps"));
  EXPECT_NE(call_doc.find(" c01410\n"), std::string::npos);
  EXPECT_NE(call_doc.find(" c41410\n"), std::string::npos);
  EXPECT_EQ(inline_doc.find(" c01410\n"), std::string::npos);
  ASSERT_EQ(inline_glyphs.size(), 3u);
  ASSERT_EQ(calls.size(), 3u);
  for (std::size_t page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    EXPECT_FALSE(inline_glyphs[page].ink_points().empty());
    EXPECT_TRUE(inline_glyphs[page].bits == calls[page].bits);
  }
}

// With --paper the document sets the page size itself (no paper is forced on
// Ghostscript here), for PostScript and PDF alike, and the text area stays one
// inch in from every edge. At 72 dpi a point is a device pixel.
TEST_F(GhostscriptTest, PaperSizeAndMargins) {
  std::string font(fontfile::kFullFileSize, '\0');
  for (int i = 0; i < 32; ++i) font[1410 * 32 + i] = '\xff';  // B0A1 all ink
  write_font(0, font);
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "\xB0\xA1";
  write_file(dir_.file("in.txt"), text);
  const struct {
    const char* paper;
    int width;
    int height;
  } kCases[] = {{"a4", 595, 842}, {"300x400", 300, 400}};
  for (const auto& c : kCases) {
    for (const char* format : {"ps", "pdf"}) {
      SCOPED_TRACE(std::string(c.paper) + " " + format);
      std::vector<std::string> args = {"glyphset", std::string("--paper=") + c.paper, "-c0"};
      if (std::string(format) == "pdf") args.push_back("--pdf");
      args.insert(args.end(), {"in.txt", std::string("out.") + format});
      auto typeset = run_program(testsupport::program_path("glyphset"), args, dir_.path());
      ASSERT_EQ(typeset.status, 0) << typeset.err;
      Pages pages = gs_pages(std::string("out.") + format, {"-dLastPage=1", "-r72"});
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_EQ(pages[0].width, c.width);
      EXPECT_EQ(pages[0].height, c.height);
      Points ink = pages[0].ink_points();
      ASSERT_FALSE(ink.empty());
      int left = c.width, right = 0, top = ink.front().second, bottom = ink.back().second;
      for (const auto& p : ink) {
        left = std::min(left, p.first);
        right = std::max(right, p.first);
      }
      // Glyphs of 10 points from the left margin up to the right limit, and
      // lines of 12 points from the top margin down; as on Letter, the last
      // line's baseline stays a character height (10) above the bottom margin.
      EXPECT_EQ(left, 72);
      EXPECT_EQ(right + 1, 72 + (c.width - 144) / 10 * 10);
      EXPECT_EQ(top, 72);
      EXPECT_LE(bottom + 1, c.height - 82);
      EXPECT_GT(bottom + 1, c.height - 82 - 12);
    }
  }
}

// With --dsc the page tools take the document apart: psselect's page 2 is
// page 2 of the whole, pixel for pixel, and psnup puts two pages on a sheet.
TEST_F(GhostscriptTest, PageToolsTakeTheStructuredDocumentApart) {
  if (std::system("command -v psselect > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "psselect not installed (package psutils)";
  }
  for (int slot = 0; slot < fontfile::kFontSlots; ++slot) {
    write_font(slot, testsupport::synthetic_font(fontfile::kFullGlyphs, slot));
  }
  // Glyphs defined in the prolog, a font switch, size and gray, page numbers.
  std::string text = "<FK OZ 20 20 OG 0.5>\xB0\xA1\xB0\xA1 one<OE>";
  for (int i = 0; i < 60; ++i) text += "\xB0\xA1\xB0\xA2 two\n";
  Pages whole = render(text, {"--dsc", "-p", "-c2"});
  ASSERT_EQ(whole.size(), 4u);
  auto select =
      run_program("/usr/bin/env", {"env", "psselect", "-q", "-p2", "out.ps", "p2.ps"}, dir_.path());
  ASSERT_EQ(select.status, 0) << select.err;
  Pages second = gs_pages("p2.ps", {"-sPAPERSIZE=letter", "-dFIXEDMEDIA", "-r115.2"});
  ASSERT_EQ(second.size(), 1u);
  EXPECT_FALSE(second[0].ink_points().empty());
  EXPECT_TRUE(second[0].bits == whole[1].bits);

  auto nup =
      run_program("/usr/bin/env", {"env", "psnup", "-q", "-2", "out.ps", "nup.ps"}, dir_.path());
  ASSERT_EQ(nup.status, 0) << nup.err;
  EXPECT_EQ(gs_pages("nup.ps", {"-sPAPERSIZE=letter", "-dFIXEDMEDIA", "-r20"}).size(), 2u);
}

// The ink of a page: its leftmost, topmost, rightmost and lowest pixels.
struct InkBox {
  int left, top, right, bottom;
};
InkBox ink_box(const testsupport::PbmPage& page) {
  InkBox box{page.width, page.height, -1, -1};
  for (const auto& [x, y] : page.ink_points()) {
    box.left = std::min(box.left, x);
    box.right = std::max(box.right, x);
    box.top = std::min(box.top, y);
    box.bottom = std::max(box.bottom, y);
  }
  return box;
}

// The page options move the ink where they say, in the PostScript and the
// PDF, on the page size the document asks for. At 72 dpi a point is a
// device pixel; every glyph is all ink.
TEST_F(GhostscriptTest, PageOptionsMoveTheInk) {
  std::string font(fontfile::kFullFileSize, '\0');
  for (int i = 0; i < 32; ++i) font[1410 * 32 + i] = '\xff';  // B0A1 all ink
  write_font(0, font);
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "\xB0\xA1";
  write_file(dir_.file("in.txt"), text);
  const struct {
    const char* name;
    std::vector<std::string> options;
    int width, height;
    InkBox ink;
  } kCases[] = {
      // 69 glyphs of 10 points from x 72: the text area 72 points in.
      {"landscape a4", {"--landscape", "--paper=a4"}, 842, 595, {72, 72, 761, 595 - 83}},
      // 1 cm = 28.35 points; 46 glyphs of 12 points end at 580.35, and the
      // lowest line's baseline stays 12 above the bottom margin.
      {"1cm margins, size 12",
       {"--paper=letter", "--margins=1cm", "--size=12"},
       612,
       792,
       {28, 28, 579, 751}},
      {"margins top, right, bottom, left",
       {"--paper=letter", "--margins=100,50,200,20"},
       612,
       792,
       {20, 100, 559, 579}},
  };
  for (const auto& c : kCases) {
    for (const char* format : {"ps", "pdf"}) {
      SCOPED_TRACE(std::string(c.name) + " " + format);
      std::vector<std::string> args = {"glyphset", "-c0"};
      args.insert(args.end(), c.options.begin(), c.options.end());
      if (std::string(format) == "pdf") args.push_back("--pdf");
      args.insert(args.end(), {"in.txt", std::string("out.") + format});
      auto typeset = run_program(testsupport::program_path("glyphset"), args, dir_.path());
      ASSERT_EQ(typeset.status, 0) << typeset.err;
      Pages pages = gs_pages(std::string("out.") + format, {"-dLastPage=1", "-r72"});
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_EQ(pages[0].width, c.width);
      EXPECT_EQ(pages[0].height, c.height);
      const InkBox box = ink_box(pages[0]);
      EXPECT_EQ(box.left, c.ink.left);
      EXPECT_EQ(box.top, c.ink.top);
      EXPECT_EQ(box.right, c.ink.right);
      // The lowest line depends on the line feed only; within one line.
      EXPECT_LE(box.bottom, c.ink.bottom);
      EXPECT_GT(box.bottom, c.ink.bottom - 14);
    }
  }
}

// --columns=2 on A4 turned: the second column's first character stands at
// the left margin plus half the text area's width plus half the gutter,
// 72 + 349 + 18 = 439, and the first column ends a gutter before it.
TEST_F(GhostscriptTest, SecondColumnBeginsPastHalfTheGutter) {
  std::string font(fontfile::kFullFileSize, '\0');
  for (int i = 0; i < 32; ++i) font[1410 * 32 + i] = '\xff';
  write_font(0, font);
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "\xB0\xA1";
  write_file(dir_.file("in.txt"), text);
  for (const char* format : {"ps", "pdf"}) {
    SCOPED_TRACE(format);
    std::vector<std::string> args = {"glyphset", "--landscape", "--paper=a4", "--columns=2"};
    if (std::string(format) == "pdf") args.push_back("--pdf");
    args.insert(args.end(), {"in.txt", std::string("out.") + format});
    auto typeset = run_program(testsupport::program_path("glyphset"), args, dir_.path());
    ASSERT_EQ(typeset.status, 0) << typeset.err;
    Pages pages = gs_pages(std::string("out.") + format, {"-dLastPage=1", "-r72"});
    ASSERT_EQ(pages.size(), 1u);
    // The first row of ink, from left to right: column 1 holds 33 glyphs of
    // the 331 points, 72..402; column 2 begins at 439.
    std::vector<int> row;
    for (int x = 0; x < pages[0].width; ++x) {
      if (pages[0].ink(x, 72)) row.push_back(x);
    }
    ASSERT_EQ(row.size(), 660u);
    EXPECT_EQ(row.front(), 72);
    EXPECT_EQ(row[329], 401);
    EXPECT_EQ(row[330], 439);
    EXPECT_EQ(row.back(), 768);
  }
}

// --pages=3-4 of a text of six pages: the two pages, pixel for pixel, are
// pages 3 and 4 of the whole document, in the PostScript and the PDF; the
// header counts them 3 / 6 and 4 / 6.
TEST_F(GhostscriptTest, SelectedPagesAreThoseOfTheWhole) {
  for (int slot = 0; slot < fontfile::kFontSlots; ++slot) {
    write_font(slot, testsupport::synthetic_font(fontfile::kFullGlyphs, slot));
  }
  std::string text = "<FK OZ 20 20 OG 0.5>\xB0\xA1\xB0\xA1 one<OZ 10 10 OE>";
  for (int i = 0; i < 250; ++i) text += "\xB0\xA1\xB0\xA2 line " + std::to_string(i) + "\n";
  write_file(dir_.file("in.txt"), text);
  for (const char* format : {"ps", "pdf"}) {
    SCOPED_TRACE(format);
    auto make = [&](const std::vector<std::string>& extra, const std::string& out) {
      std::vector<std::string> args = {"glyphset", "-p", "--header"};
      args.insert(args.end(), extra.begin(), extra.end());
      if (std::string(format) == "pdf") args.push_back("--pdf");
      args.insert(args.end(), {"in.txt", out});
      auto typeset = run_program(testsupport::program_path("glyphset"), args, dir_.path());
      EXPECT_EQ(typeset.status, 0) << typeset.err;
      return gs_pages(out, {"-sPAPERSIZE=letter", "-dFIXEDMEDIA", "-r115.2"});
    };
    const std::string ext = std::string(".") + format;
    Pages whole = make({}, "whole" + ext);
    Pages some = make({"--pages=3-4"}, "some" + ext);
    ASSERT_EQ(whole.size(), 6u);
    ASSERT_EQ(some.size(), 2u);
    EXPECT_TRUE(some[0].bits == whole[2].bits);
    EXPECT_TRUE(some[1].bits == whole[3].bits);
    if (std::string(format) == "pdf" && std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
      auto text_out = run_program("/usr/bin/env", {"env", "pdftotext", "-layout", "some.pdf", "-"},
                                  dir_.path());
      EXPECT_NE(text_out.out.find("3 / 6"), std::string::npos) << text_out.out;
      EXPECT_NE(text_out.out.find("4 / 6"), std::string::npos);
      EXPECT_EQ(text_out.out.find("5 / 6"), std::string::npos);
    }
  }
}

// The glyphs of one ink shape each (4-connected) on a page, grouped by the
// row of their top pixel: how many glyphs each line of text shows, from the
// top of the page down.
std::vector<int> glyphs_per_line(const testsupport::PbmPage& page) {
  std::vector<std::vector<bool>> seen(page.height, std::vector<bool>(page.width, false));
  std::vector<std::pair<int, int>> tops;  // (top row, count)
  for (const auto& start : page.ink_points()) {
    if (seen[start.second][start.first]) continue;
    int top = start.second;
    std::vector<std::pair<int, int>> stack = {start};
    seen[start.second][start.first] = true;
    while (!stack.empty()) {
      auto [x, y] = stack.back();
      stack.pop_back();
      top = std::min(top, y);
      const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        int nx = x + dx[k], ny = y + dy[k];
        if (page.ink(nx, ny) && !seen[ny][nx]) {
          seen[ny][nx] = true;
          stack.push_back({nx, ny});
        }
      }
    }
    if (tops.empty() || tops.back().first != top) tops.push_back({top, 0});
    ++tops.back().second;
  }
  std::vector<int> counts;
  for (const auto& t : tops) counts.push_back(t.second);
  return counts;
}

// Every code 0 to 255 of a PDF's Type 3 font is drawn as often as the text
// holds it: glyph i of the font (code i) is set six times on line i. A code
// that a reader takes for a line end (10, 13) or drops would show fewer.
TEST_F(GhostscriptTest, EveryCodeOfAType3FontIsDrawnWhereverItStands) {
  // Glyph i: its top row and left column inked, and below the top row the
  // bits of i in columns 1 to 8, so every glyph differs and is one shape
  // that does not touch its neighbours (column 15 stays blank).
  std::string font(fontfile::kFullFileSize, '\0');
  std::string text;
  for (int i = 0; i < 256; ++i) {
    const int lead = 0xB0 + i / 94, trail = 0xA1 + i % 94;
    char* glyph = &font[static_cast<std::size_t>((lead - 0xA1) * 94 + trail - 0xA1) * 32];
    glyph[0] = '\xff';
    glyph[1] = '\xfe';
    for (int row = 1; row < 16; ++row) glyph[row * 2] = '\x80';
    glyph[2] = static_cast<char>(0x80 | (i >> 1));
    glyph[3] = static_cast<char>((i & 1) << 7);
    for (int k = 0; k < 6; ++k) text += {static_cast<char>(lead), static_cast<char>(trail)};
    text += '\n';
  }
  write_font(0, font);
  write_file(dir_.file("in.txt"), text);
  auto typeset = run_program(testsupport::program_path("glyphset"),
                             {"glyphset", "--pdf", "-e32767", "in.txt", "out.pdf"}, dir_.path());
  ASSERT_EQ(typeset.status, 0) << typeset.err;
  std::vector<int> counts;
  for (const auto& page : gs_pages("out.pdf", {"-r115.2", "-dNOCACHE"})) {
    std::vector<int> on_page = glyphs_per_line(page);
    counts.insert(counts.end(), on_page.begin(), on_page.end());
  }
  ASSERT_EQ(counts.size(), 256u);
  for (int i = 0; i < 256; ++i) {
    SCOPED_TRACE("code " + std::to_string(i));
    EXPECT_EQ(counts[i], 6);
  }
}

}  // namespace
}  // namespace glyphset

// The PDF document checked by readers: the same events written as PostScript
// (through the PostScript writer) and as PDF must render to the
// same pixels in Ghostscript, qpdf must find the file sound, and pdftotext
// must give the Chinese text back.
#include "glyphset/pdf_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "glyphset/pdf_syntax.h"
#include "glyphset/postscript_writer.h"
#include "platform/gb_unicode.h"
#include "testsupport/testsupport.h"

namespace glyphset {
namespace {

using fontfile::GlyphBitmap;
using testsupport::read_file;
using testsupport::run_program;
using testsupport::write_file;

// The PostScript of the same events, spelled by the PostScript writer. With
// snap, glyphs start on whole device pixels at 115.2 dpi, 1.6 pixels to the
// point, rounded as Ghostscript's PDF interpreter rounds the origin of a
// Type 3 glyph.
class PostScriptTwin : public DocumentWriter {
 public:
  PostScriptTwin(platform::OutBuffer& out, bool snap) : ps_(out), snap_(snap) {}
  void begin_document() override { ps_.begin_document(); }
  void define_glyph(const GlyphRef& g, const GlyphBitmap& bitmap) override {
    ps_.define_glyph(g, bitmap);
  }
  void end_prolog() override { ps_.end_prolog(); }
  void begin_page(int64_t n, double width, double height) override {
    ps_.begin_page(n, width, height);
  }
  void set_char_size(double width, double height) override { ps_.set_char_size(width, height); }
  void set_gray(double gray) override { ps_.set_gray(gray); }
  void open_text(double x, double y, double width, double height) override {
    ps_.open_text(x, y, width, height);
  }
  void text_byte(int byte) override { ps_.text_byte(byte); }
  void close_text() override { ps_.close_text(); }
  void draw_glyph(double x, double y, double width, double height, const GlyphRef& g,
                  const GlyphBitmap& bitmap) override {
    ps_.draw_glyph(snapped(x), snapped_bottom(y, height), width, height, g, bitmap);
  }
  void call_glyph(double x, double y, double width, double height, const GlyphRef& g) override {
    ps_.call_glyph(snapped(x), snapped_bottom(y, height), width, height, g);
  }
  void page_number_mark(int page_number) override { ps_.page_number_mark(page_number); }
  void end_page() override { ps_.end_page(); }
  void end_document(DocumentEnd how) override { ps_.end_document(how); }
  bool output_failed() const override { return ps_.output_failed(); }

 private:
  double snapped(double v) const { return snap_ ? std::floor(v * 1.6 + 0.5) / 1.6 : v; }
  // The origin of a PDF glyph stands above its bottom, and it is the origin
  // that lands on a whole pixel.
  double snapped_bottom(double y, double height) const {
    const double lift = PdfDocument::kGlyphBaseline * height;
    return snap_ ? snapped(y + lift) - lift : y;
  }

  PostScriptWriter ps_;
  bool snap_;
};

// Hands every event to both writers.
class Tee : public DocumentWriter {
 public:
  Tee(DocumentWriter& a, DocumentWriter& b) : a_(a), b_(b) {}
  void begin_document() override {
    both([](DocumentWriter& w) { w.begin_document(); });
  }
  void define_glyph(const GlyphRef& g, const GlyphBitmap& bitmap) override {
    both([&](DocumentWriter& w) { w.define_glyph(g, bitmap); });
  }
  void end_prolog() override {
    both([](DocumentWriter& w) { w.end_prolog(); });
  }
  void begin_page(int64_t n, double width, double height) override {
    both([&](DocumentWriter& w) { w.begin_page(n, width, height); });
  }
  void set_char_size(double width, double height) override {
    both([&](DocumentWriter& w) { w.set_char_size(width, height); });
  }
  void set_gray(double gray) override {
    both([&](DocumentWriter& w) { w.set_gray(gray); });
  }
  void open_text(double x, double y, double width, double height) override {
    both([&](DocumentWriter& w) { w.open_text(x, y, width, height); });
  }
  void text_byte(int byte) override {
    both([&](DocumentWriter& w) { w.text_byte(byte); });
  }
  void close_text() override {
    both([](DocumentWriter& w) { w.close_text(); });
  }
  void draw_glyph(double x, double y, double width, double height, const GlyphRef& g,
                  const GlyphBitmap& bitmap) override {
    both([&](DocumentWriter& w) { w.draw_glyph(x, y, width, height, g, bitmap); });
  }
  void call_glyph(double x, double y, double width, double height, const GlyphRef& g) override {
    both([&](DocumentWriter& w) { w.call_glyph(x, y, width, height, g); });
  }
  void page_number_mark(int n) override {
    both([&](DocumentWriter& w) { w.page_number_mark(n); });
  }
  void end_page() override {
    both([](DocumentWriter& w) { w.end_page(); });
  }
  void end_document(DocumentEnd how) override {
    both([&](DocumentWriter& w) { w.end_document(how); });
  }
  bool output_failed() const override { return a_.output_failed() || b_.output_failed(); }

 private:
  template <typename F>
  void both(F f) {
    f(a_);
    f(b_);
  }
  DocumentWriter& a_;
  DocumentWriter& b_;
};

// The bitmap of a glyph of a synthetic font, different for every record and slot.
GlyphBitmap bitmap_of(int slot, int index) {
  std::string bytes = testsupport::synthetic_glyph(index, slot);
  GlyphBitmap bitmap;
  for (int i = 0; i < fontfile::kGlyphBytes; ++i) {
    bitmap.bytes[static_cast<std::size_t>(i)] =
        static_cast<uint8_t>(bytes[static_cast<std::size_t>(i)]);
  }
  return bitmap;
}

// A document made by hand, event by event, the way the layout would make it:
// the pen moves on by the character box and spacing, lines wrap at the right
// limit, and pages are begun and ended around the text.
class Script {
 public:
  explicit Script(DocumentWriter& w) : w_(w) {}

  void begin_page() {
    w_.begin_page(++page_, width_, height_);
    x_ = 72;
    y_ = 720 - height_;
  }
  void end_page(bool numbered = false) {
    close_run();
    if (numbered) w_.page_number_mark(page_);
    w_.end_page();
  }
  void size(double width, double height) {
    close_run();
    width_ = width;
    height_ = height;
    w_.set_char_size(width, height);
  }
  void spacing(double spacing) { spacing_ = spacing; }
  void gray(double gray) {
    close_run();
    w_.set_gray(gray);
  }
  void move_to(double x, double y) {
    close_run();
    x_ = x;
    y_ = y;
  }
  void new_line() {
    close_run();
    x_ = 72;
    y_ -= height_ + 2;
  }
  // A GB 2312 character, drawn inline or called as a defined glyph.
  void hanzi(int lead, int trail, int slot = 0, bool call = false) {
    close_run();
    if (x_ + width_ > 540) new_line();
    GlyphRef g{static_cast<fontfile::FontSlot>(slot), index_of(lead, trail), lead, trail};
    if (call) {
      w_.call_glyph(x_, y_, width_, height_, g);
    } else {
      w_.draw_glyph(x_, y_, width_, height_, g, bitmap_of(slot, g.index));
    }
    x_ += width_ + spacing_;
  }
  void text(const std::string& bytes) {
    for (unsigned char c : bytes) {
      if (!run_open_) {
        w_.open_text(x_, y_ + 0.2 * height_, width_, height_);
        run_open_ = true;
      }
      w_.text_byte(c);
      x_ += (width_ + spacing_) * 0.5;
    }
  }
  void close_run() {
    if (run_open_) w_.close_text();
    run_open_ = false;
  }
  static fontfile::GlyphIndex index_of(int lead, int trail) {
    return (lead - 0xA1) * 94 + (trail - 0xA1);
  }

 private:
  DocumentWriter& w_;
  int page_ = 0;
  double width_ = 10, height_ = 10, spacing_ = 0;
  double x_ = 72, y_ = 710;
  bool run_open_ = false;
};

// "中文" and friends: hanzi of the first rows, as lead and trail bytes.
const int kHanzi[][2] = {{0xD6, 0xD0}, {0xCE, 0xC4}, {0xB0, 0xA1}, {0xBA, 0xBA},
                         {0xD7, 0xD6}, {0xC4, 0xE3}, {0xBA, 0xC3}, {0xCA, 0xC0}};

void some_hanzi(Script& s, int count, int slot = 0, int first = 0) {
  for (int i = 0; i < count; ++i) {
    const int* h = kHanzi[(first + i) % 8];
    s.hanzi(h[0], h[1], slot);
  }
}

// One page as Ghostscript renders it to raw PBM.
using Page = testsupport::PbmPage;

// Where two pages differ, as text; empty when they agree. With
// one_pixel_apart, a pixel inked on one page only passes when the other page
// has ink at most one pixel away, across, up or down, or diagonally.
std::string page_difference(const Page& a, const Page& b, bool one_pixel_apart) {
  if (a.width != b.width || a.height != b.height) return "pages of different sizes";
  if (a.bits == b.bits) return "";
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.ink(x, y) == b.ink(x, y)) continue;
      const Page& bare = a.ink(x, y) ? b : a;
      bool beside = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) beside = beside || bare.ink(x + dx, y + dy);
      }
      if (!one_pixel_apart || !beside) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs" +
               (one_pixel_apart ? " with no ink beside it" : "");
      }
    }
  }
  return "";
}

class PdfDocumentTest : public ::testing::Test {
 protected:
  static bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " > /dev/null 2>&1").c_str()) == 0;
  }

  // Writes the events of `events` as PostScript (out.ps) and as PDF (out.pdf).
  void make(const std::function<void(Script&)>& events, DocumentEnd how = DocumentEnd::kEndOfInput,
            const std::vector<std::pair<int, int>>& defined = {}, bool snap = false) {
    std::string ps, pdf;
    {
      platform::OutBuffer ps_out(&ps);
      platform::OutBuffer pdf_out(&pdf);
      PostScriptTwin twin(ps_out, snap);
      auto code_points = platform::gb2312_code_points();
      PdfDocument pdf_writer(pdf_out, "glyphset test", 1700000000,
                             code_points ? *code_points : std::vector<uint32_t>());
      Tee tee(twin, pdf_writer);
      tee.begin_document();
      for (auto [slot, index] : defined) {
        tee.define_glyph(GlyphRef{static_cast<fontfile::FontSlot>(slot), index, 0, 0},
                         bitmap_of(slot, index));
      }
      tee.end_prolog();
      Script script(tee);
      events(script);
      tee.end_document(how);
    }
    write_file(dir_.file("out.ps"), ps);
    write_file(dir_.file("out.pdf"), pdf);
    pdf_ = pdf;
  }

  // Every page of a document at 115.2 dpi, where a pixel of a 10-point glyph
  // is a device pixel, as PBM.
  //
  // The PDF is rendered with Ghostscript's glyph cache off, so that every
  // Type 3 glyph is drawn from its procedure where it stands rather than
  // copied from a bitmap made at another fraction of a pixel. The PostScript
  // has no such glyphs (its image masks never go through the cache) and is
  // rendered with the cache on: with the cache off, Ghostscript's PostScript
  // interpreter fills Courier's outlines by itself and drops stems thinner
  // than a pixel, where its PDF interpreter, cache or not, and its
  // PostScript interpreter with the cache both have FreeType render them
  // (the "+" of a 10-point Courier loses its upright stroke, for one). So
  // Courier is compared as Ghostscript draws it with the cache, both ways.
  // At 115.2 dpi unless told: a 10-point glyph of 16 dots is then 16 device
  // pixels (one of 24 dots at 172.8 dpi, of 32 at 230.4).
  std::vector<Page> render(const std::string& file, bool glyph_cache,
                           const std::string& resolution = "-r115.2") {
    std::vector<std::string> args = {"env", "gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE"};
    if (!glyph_cache) args.push_back("-dNOCACHE");
    for (const std::string& arg :
         {std::string("-sPAPERSIZE=letter"), std::string("-dFIXEDMEDIA"),
          std::string("-sDEVICE=pbmraw"), resolution, std::string("-sOutputFile=page-%03d.pbm")}) {
      args.push_back(arg);
    }
    args.push_back(file);
    auto gs = run_program("/usr/bin/env", args, dir_.path());
    EXPECT_EQ(gs.status, 0) << gs.out << gs.err;
    EXPECT_EQ(gs.out, "");
    EXPECT_EQ(gs.err, "");
    std::vector<Page> pages;
    for (int n = 1;; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "page-%03d.pbm", n);
      std::string path = dir_.file(name);
      if (std::system(("test -f " + path).c_str()) != 0) break;
      std::vector<Page> read = testsupport::read_pbm(read_file(path));
      EXPECT_EQ(read.size(), 1u) << path;
      if (!read.empty()) pages.push_back(read[0]);
      std::remove(path.c_str());
    }
    return pages;
  }

  // qpdf's verdict on out.pdf: empty when it finds nothing wrong.
  std::string qpdf_complaints() {
    auto qpdf = run_program("/usr/bin/env", {"env", "qpdf", "--check", "out.pdf"}, dir_.path());
    if (qpdf.status == 0 && qpdf.err.empty() &&
        qpdf.out.find("No syntax or stream encoding errors found") != std::string::npos &&
        qpdf.out.find("WARNING") == std::string::npos) {
      return "";
    }
    return "status " + std::to_string(qpdf.status) + "\n" + qpdf.out + qpdf.err;
  }

  testsupport::ScratchDir dir_;
  std::string pdf_;
};

// Every cross-reference entry points at its own object, and startxref at the table.
TEST_F(PdfDocumentTest, CrossReferenceOffsetsAreExact) {
  make([](Script& s) {
    s.begin_page();
    some_hanzi(s, 300);
    s.text("abc");
    s.end_page(true);
    s.begin_page();
    some_hanzi(s, 3, 2);
    s.end_page(true);
  });
  const std::size_t startxref = pdf_.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  const std::size_t xref = std::stoul(pdf_.substr(startxref + 10));
  ASSERT_EQ(pdf_.compare(xref, 5, "xref\n"), 0);
  std::size_t at = pdf_.find('\n', xref + 5) + 1;
  const int size = std::stoi(pdf_.substr(pdf_.find(' ', xref) + 1));
  ASSERT_GT(size, 10);
  EXPECT_EQ(pdf_.substr(at, 20), "0000000000 65535 f \n");
  for (int object = 1; object < size; ++object) {
    SCOPED_TRACE(object);
    const std::string entry = pdf_.substr(at + 20 * static_cast<std::size_t>(object), 20);
    ASSERT_EQ(entry.substr(10), " 00000 n \n");
    const std::size_t offset = std::stoul(entry.substr(0, 10));
    const std::string head = std::to_string(object) + " 0 obj\n";
    EXPECT_EQ(pdf_.compare(offset, head.size(), head), 0);
  }
  EXPECT_NE(pdf_.find("/Size " + std::to_string(size) + "/"), std::string::npos);
}

TEST_F(PdfDocumentTest, InformationAndLanguage) {
  make([](Script& s) {
    s.begin_page();
    s.end_page();
  });
  EXPECT_EQ(pdf_.compare(0, 9, "%PDF-1.4\n"), 0);
  EXPECT_NE(pdf_.find("/Lang(zh-CN)"), std::string::npos);
  EXPECT_NE(pdf_.find("<</Producer(glyphset test)/CreationDate(D:20231114221320Z)>>"),
            std::string::npos);
  EXPECT_EQ(pdf_.substr(pdf_.size() - 6), "%%EOF\n");
}

// Each glyph's bitmap is stored once, however often it is drawn or called;
// fonts hold 256 glyphs each, per slot.
TEST_F(PdfDocumentTest, EachGlyphStoredOnce) {
  make(
      [](Script& s) {
        s.begin_page();
        for (int round = 0; round < 3; ++round) {
          for (int i = 0; i < 300; ++i) s.hanzi(0xB0 + i / 94, 0xA1 + i % 94);
          s.hanzi(0xB0, 0xA1, 1, true);
        }
        s.end_page();
      },
      DocumentEnd::kEndOfInput, {{1, Script::index_of(0xB0, 0xA1)}});
  auto count = [&](const std::string& what) {
    int n = 0;
    for (std::size_t at = pdf_.find(what); at != std::string::npos; at = pdf_.find(what, at + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(count(" d1\n"), 301);
  EXPECT_EQ(count("/Subtype/Type3"), 3);
  EXPECT_EQ(count("/LastChar 255/"), 1);
  EXPECT_EQ(count("/LastChar 43/"), 1);
  EXPECT_EQ(count("/LastChar 0/"), 1);
}

// A reader loads every font that a page's resources name before drawing the
// page, so each page names the fonts it selects and no other: here the
// second group of 256 glyphs of slot 0 is font b, slot 1's first is font c.
TEST_F(PdfDocumentTest, EachPageNamesTheFontsItSelects) {
  make(
      [](Script& s) {
        s.begin_page();  // a
        some_hanzi(s, 3);
        s.end_page();
        s.begin_page();  // a and b, and Courier
        for (int i = 0; i < 300; ++i) s.hanzi(0xB0 + i / 94, 0xA1 + i % 94);
        s.text("abc");
        s.end_page();
        s.begin_page();  // Courier only, for the page number
        s.end_page(true);
        s.begin_page();  // c, then b
        s.hanzi(0xB0, 0xA1, 1);
        s.hanzi(0xB0 + 299 / 94, 0xA1 + 299 % 94);
        s.end_page();
      },
      DocumentEnd::kEndOfInput, {});
  const std::regex page_fonts("/Type/Page/Parent 2 0 R/Resources<</Font<<([^>]*)>>>>");
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(pdf_.begin(), pdf_.end(), page_fonts);
       it != std::sregex_iterator(); ++it) {
    names.push_back(std::regex_replace((*it)[1].str(), std::regex(" [0-9]+ 0 R"), ""));
  }
  const std::vector<std::string> kWant = {"/a", "/C/a/b", "/C", "/c/b"};
  EXPECT_EQ(names, kWant);
  EXPECT_EQ(qpdf_complaints(), "");
}

// The layout places a glyph with call_glyph, without reading its bitmap,
// once the writer says it keeps it: only after a draw_glyph of the same slot
// and record, odd records (outside the full file) too.
TEST(PdfDocumentKeepsGlyph, AfterItsFirstDraw) {
  std::string pdf;
  platform::OutBuffer out(&pdf);
  PdfDocument doc(out, "glyphset test", 0, {});
  doc.begin_document();
  doc.end_prolog();
  doc.begin_page(1, 10, 10);
  const struct {
    const char* name;
    GlyphRef drawn;
    GlyphRef asked;
    bool kept;
  } kCases[] = {
      {"same glyph", {0, 1410, 0xB0, 0xA1}, {0, 1410, 0xB0, 0xA1}, true},
      {"other record", {0, 1411, 0xB0, 0xA2}, {0, 1412, 0xB0, 0xA3}, false},
      {"other slot", {0, 1413, 0xB0, 0xA4}, {1, 1413, 0xB0, 0xA4}, false},
      {"odd record", {2, 9000, 0xFF, 0xFF}, {2, 9000, 0xFF, 0xFF}, true},
      {"odd record not drawn", {2, 9001, 0xFF, 0xFE}, {2, 9002, 0xFF, 0xFD}, false},
      {"slot out of range",
       {fontfile::kFontSlots, 5, 0xA1, 0xA6},
       {fontfile::kFontSlots, 5, 0xA1, 0xA6},
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(doc.keeps_glyph(c.asked));
    doc.draw_glyph(72, 700, 10, 10, c.drawn, GlyphBitmap{});
    EXPECT_EQ(doc.keeps_glyph(c.asked), c.kept);
  }
}

// The cache of number texts hands back a text only for the very pair it was
// kept for: never the text of another pair that shares its slot, whatever
// the number of pairs kept (far more than its entries here).
TEST(NumberTextCache, GivesBackOnlyWhatWasKeptForThePair) {
  NumberTextCache cache;
  const struct {
    const char* name;
    double a, b;
  } kCases[] = {
      {"a line", 712.5, 10},
      {"same y, other height", 712.5, 12},
      {"same height, next line", 700.5, 10},
      {"heights swapped", 10, 712.5},
      {"a fraction", 0.1, 0.2},
      {"a tiny difference", 712.5000000000001, 10},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::size_t n = 0;
    const std::string text = format_pdf_number(c.a, 17) + "/" + format_pdf_number(c.b, 17);
    cache.keep(c.a, c.b, text.data(), text.size());
    const char* found = cache.find(c.a, c.b, n);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::string(found, n), text);
  }
  for (int i = 0; i < 5000; ++i) {
    const double y = 792 - 0.75 * i;
    const std::string text = format_pdf_number(y, 17);
    cache.keep(y, 10, text.data(), text.size());
  }
  int found_count = 0;
  for (int i = 0; i < 5000; ++i) {
    const double y = 792 - 0.75 * i;
    std::size_t n = 0;
    const char* found = cache.find(y, 10, n);
    if (found == nullptr) continue;
    ++found_count;
    EXPECT_EQ(std::string(found, n), format_pdf_number(y, 17)) << "y " << y;
  }
  EXPECT_GT(found_count, 0);
}

struct EquivalenceCase {
  const char* name;
  std::function<void(Script&)> events;
  DocumentEnd how;
  int pages;
  std::vector<std::pair<int, int>> defined = {};  // (slot, index) given to define_glyph
  // Glyph boxes that are no whole number of device pixels per bitmap column
  // or row: see the case "odd sizes and spacing".
  bool one_pixel_apart = false;
};

// Ghostscript renders the PostScript and the PDF of the same events to the
// same pixels, page for page, with its glyph cache off so that every glyph
// is drawn from its procedure.
TEST_F(PdfDocumentTest, RendersLikeThePostScript) {
  if (!have("gs") || !have("qpdf")) GTEST_SKIP() << "gs or qpdf not installed";
  const EquivalenceCase kCases[] = {
      {"empty page",
       [](Script& s) {
         s.begin_page();
         s.end_page();
       },
       DocumentEnd::kEndOfInput, 1},
      {"hanzi and text on lines",
       [](Script& s) {
         s.begin_page();
         some_hanzi(s, 60);
         s.text("Hello, (world) \\ {x} [y] <z> %/ ~'`");
         s.new_line();
         s.text("ab");
         some_hanzi(s, 5, 0, 3);
         s.text("c d");
         s.end_page(true);
       },
       DocumentEnd::kEndOfInput, 1},
      {"bytes Courier leaves undefined",
       [](Script& s) {
         s.begin_page();
         std::string all;
         for (int c = 32; c <= 160; ++c) all += static_cast<char>(c);
         s.text(all);
         s.new_line();
         s.text("\x7f\x80x\xa0y");
         s.end_page();
       },
       DocumentEnd::kEndOfInput, 1},
      {"every font slot and a called glyph",
       [](Script& s) {
         s.begin_page();
         for (int slot = 0; slot < 5; ++slot) some_hanzi(s, 4, slot, slot);
         s.hanzi(0xB0, 0xA1, 0, true);
         s.hanzi(0xB0, 0xA1, 3, true);
         s.hanzi(0xB0, 0xA1, 3);
         s.end_page();
       },
       DocumentEnd::kEndOfInput,
       1,
       {{0, 1410}, {3, 1410}}},
      {"gray levels",
       [](Script& s) {
         s.begin_page();
         s.gray(0.5);
         some_hanzi(s, 3);
         s.text("gray");
         s.gray(0.25);
         some_hanzi(s, 3);
         s.gray(1);
         s.hanzi(0xB0, 0xA1);
         s.gray(0);
         s.hanzi(0xB0, 0xA2);
         s.gray(0.75);
         s.end_page(true);
         s.begin_page();
         some_hanzi(s, 3);
         s.end_page(true);
       },
       DocumentEnd::kEndOfInput, 2},
      {"sizes and spacing changing on a page",
       [](Script& s) {
         s.begin_page();
         s.size(20, 20);
         some_hanzi(s, 5);
         s.text("big");
         s.size(30, 10);
         s.spacing(1);
         some_hanzi(s, 12);
         s.text("spaced");
         s.new_line();
         s.size(10, 20);
         s.spacing(-0.5);
         some_hanzi(s, 30);
         s.text("tight");
         s.spacing(0);
         s.size(10, 10);
         s.new_line();
         s.text("back");
         some_hanzi(s, 5);
         s.end_page(true);
       },
       DocumentEnd::kEndOfInput, 1},
      // Ghostscript's PDF interpreter starts a Type 3 glyph on a whole
      // device pixel: a glyph at x 202 in the PDF paints exactly what the
      // PostScript's glyph at x 201.875 (device x 323.0) paints. Where a
      // glyph's bitmap columns and rows are a whole number of device pixels
      // (W and H multiples of 10 at 115.2 dpi) that changes nothing, as the
      // cases above show. For other sizes the PostScript's glyphs are put on
      // whole device pixels as well; then what is left is the glyph advance,
      // which the interpreter adds up along a line in 1/256 of a pixel, so a
      // glyph far along a line can round to the pixel beside: one device
      // pixel apart. Below 10 points a bitmap row or column is less than a
      // pixel, and which of them vanish depends on the phase as well: not
      // compared.
      {"odd sizes and spacing",
       [](Script& s) {
         s.begin_page();
         s.size(12, 14);
         s.spacing(1);
         some_hanzi(s, 12);
         s.new_line();
         s.size(10, 8);
         some_hanzi(s, 12);
         s.new_line();
         s.size(7, 13);
         some_hanzi(s, 30);
         s.text("small");
         s.new_line();
         s.size(10.3, 9.7);
         s.spacing(0.35);
         some_hanzi(s, 40);
         s.text("odd sizes");
         s.size(13, 30.1);
         s.spacing(-0.5);
         some_hanzi(s, 20);
         s.end_page(true);
       },
       DocumentEnd::kEndOfInput,
       1,
       {},
       true},
      {"moves, several pages, page numbers",
       [](Script& s) {
         for (int page = 0; page < 3; ++page) {
           s.begin_page();
           some_hanzi(s, 10, page);
           s.move_to(300.5, 400.25);
           some_hanzi(s, 3);
           s.move_to(100, 100);
           s.text("moved");
           s.end_page(true);
         }
       },
       DocumentEnd::kEndOfInput, 3},
      {"page limit drops the page begun last",
       [](Script& s) {
         s.begin_page();
         some_hanzi(s, 10);
         s.end_page();
         s.begin_page();
         some_hanzi(s, 10);
         s.end_page();
         s.begin_page();
       },
       DocumentEnd::kPageLimit, 2},
      {"format error keeps the pages before",
       [](Script& s) {
         s.begin_page();
         some_hanzi(s, 10);
         s.end_page(true);
         s.begin_page();
         s.text("unfinished");
         s.close_run();
         some_hanzi(s, 4);
       },
       DocumentEnd::kFormatError, 1},
  };
  for (const EquivalenceCase& c : kCases) {
    SCOPED_TRACE(c.name);
    make(c.events, c.how, c.defined, c.one_pixel_apart);
    EXPECT_EQ(qpdf_complaints(), "");
    std::vector<Page> ps = render("out.ps", true);
    std::vector<Page> pdf = render("out.pdf", false);
    EXPECT_EQ(ps.size(), static_cast<std::size_t>(c.pages));
    ASSERT_EQ(pdf.size(), ps.size());
    for (std::size_t page = 0; page < ps.size(); ++page) {
      SCOPED_TRACE("page " + std::to_string(page + 1));
      EXPECT_EQ(page_difference(ps[page], pdf[page], c.one_pixel_apart), "");
    }
  }
}

std::string utf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | cp >> 12);
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// pdftotext gives the characters back, in order, through the fonts'
// ToUnicode maps: hanzi of several fonts and slots, and Courier text.
TEST_F(PdfDocumentTest, TextComesBackOut) {
  if (!have("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  auto code_points = platform::gb2312_code_points();
  ASSERT_TRUE(code_points);
  std::vector<std::pair<int, int>> codes;
  for (const int* h : kHanzi) codes.emplace_back(h[0], h[1]);
  // Enough hanzi for a second font of the slot, on several lines.
  for (int i = 0; i < 260; ++i) codes.emplace_back(0xB1 + i / 94, 0xA1 + i % 94);
  std::string want;
  for (auto [lead, trail] : codes)
    want += utf8((*code_points)[static_cast<std::size_t>(Script::index_of(lead, trail))]);
  want += "GB2312";
  want += utf8(0x4E2D);  // 中 of another slot
  make([&](Script& s) {
    s.begin_page();
    for (auto [lead, trail] : codes) s.hanzi(lead, trail);
    s.new_line();
    s.text("GB 2312");
    s.new_line();
    s.hanzi(0xD6, 0xD0, 4);
    s.end_page();
  });
  auto text = run_program("/usr/bin/env", {"env", "pdftotext", "out.pdf", "-"}, dir_.path());
  ASSERT_EQ(text.status, 0) << text.err;
  std::string got;
  for (char c : text.out) {
    if (c != ' ' && c != '\n' && c != '\f') got += c;
  }
  EXPECT_EQ(got, want);
}

// The program itself: the PostScript and the PDF of the same command line,
// with fonts made in code, render alike. Sizes here are multiples of 10
// points, where both interpreters' pixels agree exactly; the writer's test
// above covers other sizes.
class PdfProgramTest : public PdfDocumentTest {
 protected:
  void SetUp() override {
    for (int slot = 0; slot < fontfile::kFontSlots; ++slot) {
      write_file(dir_.file(fontfile::font_names[slot]),
                 testsupport::synthetic_font(fontfile::kFullGlyphs, slot));
    }
  }
  testsupport::RunResult glyphset(std::vector<std::string> args) {
    args.insert(args.begin(), "glyphset");
    return run_program(
        "/usr/bin/env",
        [&] {
          std::vector<std::string> env = {"env", "SOURCE_DATE_EPOCH=1700000000",
                                          testsupport::program_path("glyphset")};
          env.insert(env.end(), args.begin() + 1, args.end());
          return env;
        }(),
        dir_.path());
  }
};

// A page whose text never fills it (characters of size 0) is written as
// several content streams of bounded size; it reads as sound and renders as
// the same page with little text does.
TEST_F(PdfProgramTest, PageOfEndlessTextIsWrittenInPieces) {
  if (!have("gs") || !have("qpdf")) GTEST_SKIP() << "gs or qpdf not installed";
  const std::string tail = "<OZ 10 10>Xy\xB0\xA2 (z)\n";
  const struct {
    const char* name;
    std::string unit;
    int big;
  } kCases[] = {
      {"Courier text", "a", 3 << 20},
      {"text with gaps", "a\x01(", 1 << 20},
      {"blanks", " ", 3 << 20},
      {"glyphs", "\xB0\xA1", 3 << 19},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    write_file(dir_.file("in.txt"), "<OZ 0 0>" + testsupport::repeat(c.unit, 10) + tail);
    ASSERT_EQ(glyphset({"--pdf", "in.txt", "out.pdf"}).status, 0);
    EXPECT_EQ(read_file(dir_.file("out.pdf")).find("/Contents ["), std::string::npos);
    std::vector<Page> small = render("out.pdf", false);
    write_file(dir_.file("in.txt"), "<OZ 0 0>" + testsupport::repeat(c.unit, c.big) + tail);
    ASSERT_EQ(glyphset({"--pdf", "in.txt", "out.pdf"}).status, 0);
    EXPECT_NE(read_file(dir_.file("out.pdf")).find("/Contents ["), std::string::npos);
    EXPECT_EQ(qpdf_complaints(), "");
    std::vector<Page> big = render("out.pdf", false);
    ASSERT_EQ(big.size(), 1u);
    ASSERT_EQ(small.size(), 1u);
    EXPECT_FALSE(small[0].ink_points().empty());
    EXPECT_TRUE(big[0].bits == small[0].bits);
  }
}

TEST_F(PdfProgramTest, SameCommandLineRendersAlike) {
  if (!have("gs") || !have("qpdf")) GTEST_SKIP() << "gs or qpdf not installed";
  std::string lines;
  for (int i = 0; i < 70; ++i) lines += "\xB0\xA1 line " + std::to_string(i) + "\n";
  std::string every_statement =
      "<MI 20 OC 1 OL 3 OP 4 ML 80 MR 80 MT 90 MB 90>Ab (c) \\d {e} [f] %/ <<g>\n"
      "\xB0\xA1\xB0\xA2\xB0\xA1<FK>\xB0\xA1\xB0\xA1<FF>\xB0\xA1<FH>\xB0\xA1<FA>\xB0\xA1<FS>"
      "\xB0\xA1\n<OZ 20 20>\xB0\xA1\xB0\xA1 big <OZ 10 10><OG 0.5>\xB0\xA1 gray<OG 0>\n"
      "<OM 300 400>\xB0\xA1<OX 100>\xB0\xA1<OR 20 30>\xB0\xA1<OE>\xB0\xA1 p2\f\xB0\xA1\n" +
      lines;
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> options;
    int pages;
    bool missing_kai = false;
  } kCases[] = {
      {"every statement, both font switches, page numbers, several pages",
       every_statement,
       {"-p"},
       5},
      {"reuse procedures in the PostScript", every_statement, {"-c2", "-p"}, 5},
      {"page limit", every_statement, {"-e2"}, 2},
      {"format statements off", every_statement, {"-f"}, 3},
      // The PDF runs no reuse prescan: with -c2 and up the PostScript's
      // prescan meets a missing font, or a bad statement, before page 1, and
      // its warning or report comes before the progress text; -c0 compares
      // the same messages in the same order.
      {"a missing font", "\xB0\xA1<FK>\xB0\xA1\xB0\xA2<FS>\xB0\xA1", {"-c0"}, 1, true},
      {"a format error on page 2", "\xB0\xA1<OE>\xB0\xA1<FX>cd", {"-c0"}, 1},
      {"bytes above 126",
       "a\x7f\x80\xa0"
       "b\n\xa1",
       {},
       1},
      {"an empty text", "", {}, 1},
      {"header, word wrapping, tabs and A4 paper",
       "The quick brown fox\tjumps over the lazy dog, again and again and again and again.\n"
       "\xB0\xA1\xB0\xA2\xA1\xA3\xB0\xA1\t\xA3\xAC<OE>" +
           lines,
       {"--header=\xB0\xA1 notes", "--wrap=words", "--tab-size=8", "--paper=a4", "-p"},
       3},
      // Every x a whole number of device pixels (a multiple of 5 points):
      // columns 330 points wide with a gutter of 40 from x 50.
      {"landscape, margins, size, columns, line numbers, pages, header and footer texts",
       "The quick brown fox\tjumps over the lazy dog, again and again and again and again.\n" +
           every_statement + lines,
       {"--landscape", "--margins=50,42,50,50", "--gutter=40", "--columns=2", "--size=20",
        "--line-numbers=3", "--header", "--footer-center=- {page} -", "--wrap=words",
        "--tab-size=8", "--pages=1,3-", "-p"},
       4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    write_file(dir_.file("in.txt"), c.text);
    if (c.missing_kai) std::remove(dir_.file("kai16.fon").c_str());
    std::vector<std::string> ps_args = c.options;
    ps_args.insert(ps_args.end(), {"in.txt", "out.ps"});
    std::vector<std::string> pdf_args = {"--pdf"};
    pdf_args.insert(pdf_args.end(), c.options.begin(), c.options.end());
    pdf_args.insert(pdf_args.end(), {"in.txt", "out.pdf"});
    auto ps_run = glyphset(ps_args);
    auto pdf_run = glyphset(pdf_args);
    EXPECT_EQ(pdf_run.status, ps_run.status);
    EXPECT_EQ(pdf_run.err, ps_run.err);
    EXPECT_EQ(qpdf_complaints(), "");
    std::vector<Page> ps = render("out.ps", true);
    std::vector<Page> pdf = render("out.pdf", false);
    EXPECT_EQ(ps.size(), static_cast<std::size_t>(c.pages));
    ASSERT_EQ(pdf.size(), ps.size());
    for (std::size_t page = 0; page < ps.size(); ++page) {
      SCOPED_TRACE("page " + std::to_string(page + 1));
      EXPECT_EQ(page_difference(ps[page], pdf[page], false), "");
    }
    if (c.missing_kai) SetUp();
  }
}

// Glyphs of 24 and 32 dots: the PostScript and the PDF of the same command
// line render alike, a face without a file of that size falls back to its
// 16-dot file with the usual warning, and a glyph's ink fills the same box
// at every size.
TEST_F(PdfProgramTest, DotsRenderAlikeAndFillTheSameBox) {
  if (!have("gs") || !have("qpdf")) GTEST_SKIP() << "gs or qpdf not installed";
  const std::string text =
      "<MI 20 OC 1 OL 3>Ab \xB0\xA1\xB0\xA2<FK>\xB0\xA1\xB0\xA3<FF>\xB0\xA1<FH>\xB0\xA1<FA>\xB0\xA1"
      "<FS>\xB0\xA1\n<OZ 20 20>\xB0\xA1\xB0\xA1 big <OZ 10 10><OG 0.5>\xB0\xA1\xB0\xA4 gray<OG 0>\n"
      "<OZ 10 10><OM 300 400>\xB0\xA1<OE>\xB0\xA1\xB0\xA2 p2\n";
  for (int dots : {24, 32}) {
    for (int slot = 0; slot < fontfile::kFontSlots; ++slot) {
      // The hei face has no file of this size.
      if (slot == 3) continue;
      write_file(dir_.file(fontfile::font_name(static_cast<fontfile::FontSlot>(slot), dots)),
                 testsupport::synthetic_font(fontfile::kFullGlyphs, slot, dots));
    }
    for (const char* reuse : {"-c0", "-c2"}) {
      SCOPED_TRACE(std::to_string(dots) + " dots " + reuse);
      write_file(dir_.file("in.txt"), text);
      const std::string option = "--dots=" + std::to_string(dots);
      auto ps_run = glyphset({option, reuse, "in.txt", "out.ps"});
      auto pdf_run = glyphset({"--pdf", option, "in.txt", "out.pdf"});
      EXPECT_EQ(ps_run.status, 0);
      EXPECT_EQ(pdf_run.status, 0);
      const std::string warning = "\nCan't find fontfile hei" + std::to_string(dots) + ".fon\n";
      EXPECT_NE(ps_run.err.find(warning), std::string::npos) << ps_run.err;
      EXPECT_EQ(pdf_run.err, std::string(reuse) == "-c0" ? ps_run.err : pdf_run.err);
      EXPECT_EQ(qpdf_complaints(), "");
      // Each glyph pixel on whole device pixels, as for 16 dots at 115.2 dpi.
      const std::string resolution = dots == 24 ? "-r172.8" : "-r230.4";
      std::vector<Page> ps = render("out.ps", true, resolution);
      std::vector<Page> pdf = render("out.pdf", false, resolution);
      ASSERT_EQ(ps.size(), 2u);
      ASSERT_EQ(pdf.size(), ps.size());
      for (std::size_t page = 0; page < ps.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        // At 24 dots Ghostscript's image mask and its Type 3 glyph may round
        // an edge pixel of a glyph each its own way, at any resolution: such
        // a pixel always has ink beside it.
        EXPECT_EQ(page_difference(ps[page], pdf[page], dots == 24), "");
      }
    }
  }

  // A glyph of full ink, at 16, 24 and 32 dots and at two sizes: its ink
  // covers the same device pixels whatever its dots.
  for (const char* size : {"", "<OZ 13 7>"}) {
    SCOPED_TRACE(size);
    std::vector<std::vector<std::pair<int, int>>> ink;
    for (int dots : {16, 24, 32}) {
      std::string font = std::string(
          static_cast<size_t>(fontfile::kFullGlyphs) * fontfile::glyph_bytes(dots), '\0');
      std::fill_n(font.begin() + fontfile::kFirstHanziRecord * fontfile::glyph_bytes(dots),
                  fontfile::glyph_bytes(dots), '\xFF');
      write_file(dir_.file(fontfile::font_name(0, dots)), font);
      write_file(dir_.file("in.txt"), std::string(size) + "\xB0\xA1");
      for (const char* format : {"ps", "pdf"}) {
        const std::string out = std::string("out.") + format;
        std::vector<std::string> args = {"--dots=" + std::to_string(dots), "in.txt", out};
        if (out == "out.pdf") args.insert(args.begin(), "--pdf");
        EXPECT_EQ(glyphset(args).status, 0);
        std::vector<Page> pages = render(out, out == "out.ps");
        ASSERT_EQ(pages.size(), 1u);
        ink.push_back(pages[0].ink_points());
      }
    }
    for (std::size_t i = 1; i < ink.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_FALSE(ink[i].empty());
      EXPECT_EQ(ink[i], ink[0]);
    }
  }
  for (int dots : {16, 24, 32}) {
    for (int slot = 0; slot < fontfile::kFontSlots; ++slot) {
      std::remove(
          dir_.file(fontfile::font_name(static_cast<fontfile::FontSlot>(slot), dots)).c_str());
    }
  }
  SetUp();
}

// A second, independent reader: poppler's pdftoppm opens the PDF of the
// README's sample without a word and shows the same pages as Ghostscript.
// Their pixels are not compared one by one: the two place a glyph's bitmap
// on the device grid each in its own way (poppler's page is 980 x 1268
// pixels here, Ghostscript's 979 x 1267), so the check is the ink of each
// page and where it lies.
TEST_F(PdfProgramTest, SecondReaderShowsTheSamePages) {
  if (!have("gs") || !have("pdftoppm")) GTEST_SKIP() << "gs or pdftoppm not installed";
  write_file(dir_.file("sample.gb"), read_file(EXAMPLES_DIR "/sample.gb"));
  auto run = glyphset({"--pdf", "sample.gb", "out.pdf"});
  ASSERT_EQ(run.status, 0) << run.err;
  auto poppler =
      run_program("/usr/bin/env", {"env", "pdftoppm", "-r", "115.2", "-mono", "out.pdf", "poppler"},
                  dir_.path());
  EXPECT_EQ(poppler.status, 0);
  EXPECT_EQ(poppler.out + poppler.err, "");
  std::vector<Page> gs = render("out.pdf", false);
  ASSERT_GE(gs.size(), 2u);
  for (std::size_t n = 0; n < gs.size(); ++n) {
    SCOPED_TRACE("page " + std::to_string(n + 1));
    const std::string name = dir_.file("poppler-" + std::to_string(n + 1) + ".pbm");
    std::vector<Page> pages = testsupport::read_pbm(read_file(name));
    ASSERT_EQ(pages.size(), 1u);
    const Page& other = pages[0];
    ASSERT_LE(std::abs(other.width - gs[n].width), 1);
    ASSERT_LE(std::abs(other.height - gs[n].height), 1);
    auto ink = [](const Page& page, int* left, int* top, int* right, int* bottom) {
      long count = 0;
      *left = page.width, *top = page.height, *right = -1, *bottom = -1;
      for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
          if (!page.ink(x, y)) continue;
          ++count;
          *left = std::min(*left, x), *right = std::max(*right, x);
          *top = std::min(*top, y), *bottom = std::max(*bottom, y);
        }
      }
      return count;
    };
    int l1, t1, r1, b1, l2, t2, r2, b2;
    const long ink1 = ink(gs[n], &l1, &t1, &r1, &b1);
    const long ink2 = ink(other, &l2, &t2, &r2, &b2);
    EXPECT_GT(ink1, 10000);
    EXPECT_LE(std::labs(ink1 - ink2), ink1 / 10);
    EXPECT_LE(std::abs(l1 - l2), 2);
    EXPECT_LE(std::abs(t1 - t2), 2);
    EXPECT_LE(std::abs(r1 - r2), 2);
    EXPECT_LE(std::abs(b1 - b2), 2);
  }
  EXPECT_NE(
      std::system(
          ("test -f " + dir_.file("poppler-" + std::to_string(gs.size() + 1) + ".pbm")).c_str()),
      0);
}

// The fields of the header and footer texts, as pdftotext gives them back.
TEST_F(PdfProgramTest, HeaderAndFooterFieldsComeBackOut) {
  if (!have("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  ASSERT_EQ(std::system(("mkdir -p " + dir_.file("sub")).c_str()), 0);
  std::string text;
  for (int i = 0; i < 80; ++i) text += "line " + std::to_string(i) + "\n";
  write_file(dir_.file("sub/in.txt"), text);
  // 1971-01-01 00:00:00 UTC.
  ASSERT_EQ(std::system(("touch -d @31536000 " + dir_.file("sub/in.txt")).c_str()), 0);
  const struct {
    const char* option;
    const char* want;  // on the first page
  } kCases[] = {
      {"--header-left={file}", "sub/in.txt"},
      {"--header-center={base}", "in.txt"},
      {"--header-right={title}", "sub/in.txt"},
      {"--footer-left={page} / {pages}", "1 / 2"},
      {"--footer-center=Page {page} of {pages}", "Page 1 of 2"},
      {"--footer-right={date}", "2023-11-14"},
      {"--header-left={mtime}", "1971-01-01"},
      {"--header-left={{page}} {{", "{page}} {"},
      {"--footer-left=printed {date}, changed {mtime}", "printed 2023-11-14, changed 1971-01-01"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.option);
    ASSERT_EQ(glyphset({"--pdf", c.option, "sub/in.txt", "out.pdf"}).status, 0);
    auto out =
        run_program("/usr/bin/env", {"env", "pdftotext", "-l", "1", "out.pdf", "-"}, dir_.path());
    ASSERT_EQ(out.status, 0);
    EXPECT_NE(out.out.find(std::string(c.want) + "\n"), std::string::npos) << out.out;
  }
}

// Under SOURCE_DATE_EPOCH a text with the day of the run gives the same
// bytes at any time; the day is that of the variable.
TEST_F(PdfProgramTest, SourceDateEpochFixesTheDay) {
  write_file(dir_.file("in.txt"), "\xB0\xA1 ab\n");
  for (const char* format : {"ps", "pdf"}) {
    SCOPED_TRACE(format);
    std::vector<std::string> args = {"--footer-center={date}", "--header-left={mtime}"};
    if (std::string(format) == "pdf") args.push_back("--pdf");
    std::vector<std::string> first = args, second = args;
    first.insert(first.end(), {"in.txt", "a.out"});
    second.insert(second.end(), {"in.txt", "b.out"});
    ASSERT_EQ(glyphset(first).status, 0);
    ASSERT_EQ(std::system("sleep 1"), 0);
    ASSERT_EQ(glyphset(second).status, 0);
    const std::string a = read_file(dir_.file("a.out"));
    EXPECT_EQ(a, read_file(dir_.file("b.out")));
    if (std::string(format) == "ps") EXPECT_NE(a.find("(2023-11-14) s"), std::string::npos);
  }
}

// A list of pages that names none of the document's is refused, and no
// output file is left.
TEST_F(PdfProgramTest, PagesThatNameNoneAreRefused) {
  write_file(dir_.file("in.txt"), "one page\n");
  for (const char* format : {"ps", "pdf"}) {
    SCOPED_TRACE(format);
    std::vector<std::string> args = {"--pages=2-"};
    if (std::string(format) == "pdf") args.push_back("--pdf");
    args.insert(args.end(), {"in.txt", "out.doc"});
    auto run = glyphset(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Page: 1\n--pages=2-: lists none of the 1 pages of the document\n");
    EXPECT_NE(std::system(("test -e " + dir_.file("out.doc")).c_str()), 0);
  }
}

// Two runs give the same bytes, -c changes nothing, and a malformed
// SOURCE_DATE_EPOCH is refused.
// What a reader copies out of the PDF is what was written: the bytes of the
// Courier runs as they are, and a line that mixes Latin and Chinese in its
// order, line after line, by pdftotext as it reads and as it lays out.
TEST_F(PdfProgramTest, TextComesBackAsWritten) {
  if (!have("pdftotext") || !have("qpdf")) GTEST_SKIP() << "pdftotext or qpdf not installed";
  const struct {
    const char* name;
    std::string gb;
    std::vector<std::string> lines;  // as UTF-8, blanks left out
  } kCases[] = {
      {"quotes", "echo 'x' \"y\" `z`\n", {"echo'x'\"y\"`z`"}},
      {"mixed lines",
       "ls \xB0\xA1\xB0\xA2 -l \xB0\xA3 end\n"
       "\xB0\xA1 --all (\xB0\xA2)\n"
       "a\xB0\xA1"
       "b\xB0\xA2"
       "c\xB0\xA3 <me@example.org>\n",
       {"ls\u554a\u963f-l\u57c3end", "\u554a--all(\u963f)",
        "a\u554ab\u963fc\u57c3<me@example.org>"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    write_file(dir_.file("in.txt"), c.gb);
    auto run = glyphset({"--pdf", "-f", "in.txt", "out.pdf"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(qpdf_complaints(), "");
    // As a reader reads the page, as it is laid out, and in the content's order.
    for (const std::string mode : {"", "-layout", "-raw"}) {
      SCOPED_TRACE(mode);
      std::vector<std::string> args = {"env", "pdftotext", "-enc", "UTF-8", "out.pdf", "-"};
      if (!mode.empty()) args.insert(args.begin() + 2, mode);
      auto text = run_program("/usr/bin/env", args, dir_.path());
      ASSERT_EQ(text.status, 0);
      EXPECT_EQ(text.err, "");
      std::vector<std::string> got;
      std::string line;
      for (char ch : text.out) {
        if (ch == '\n' || ch == '\f') {
          if (!line.empty()) got.push_back(line);
          line.clear();
        } else if (ch != ' ') {
          line += ch;
        }
      }
      EXPECT_EQ(got, c.lines);
    }
  }
}

// The title and the fonts' names, as pdfinfo and pdffonts show them.
TEST_F(PdfProgramTest, TitleAndFontNames) {
  if (!have("pdfinfo") || !have("pdffonts")) GTEST_SKIP() << "pdfinfo or pdffonts not installed";
  std::string text = "\xB0\xA1<FK>\xB0\xA1<FS>";
  for (int i = 0; i < 300; ++i)
    text += static_cast<char>(0xB0 + i / 94), text += static_cast<char>(0xA1 + i % 94);
  write_file(dir_.file("in.txt"), text);
  const struct {
    std::vector<std::string> args;
    const char* title;
  } kCases[] = {
      {{"--pdf", "in.txt", "out.pdf"}, "in.txt"},
      {{"--pdf", "./in.txt", "out.pdf"}, "./in.txt"},
      {{"--pdf", "--title=Notes (draft)", "in.txt", "out.pdf"}, "Notes (draft)"},
      {{"--pdf", "--title=\xD6\xD0\xCE\xC4", "in.txt", "out.pdf"}, "\u4e2d\u6587"},
      {{"--pdf", "--encoding=utf-8", "--title=\u4e2d\u6587 1", "in.txt", "out.pdf"},
       "\u4e2d\u6587 1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    auto run = glyphset(c.args);
    ASSERT_EQ(run.status, 0) << run.err;
    auto info =
        run_program("/usr/bin/env", {"env", "pdfinfo", "-enc", "UTF-8", "out.pdf"}, dir_.path());
    EXPECT_EQ(info.err, "");
    EXPECT_NE(info.out.find(std::string("Title:           ") + c.title + "\n"), std::string::npos)
        << info.out;
  }
  ASSERT_EQ(glyphset({"--pdf", "in.txt", "out.pdf"}).status, 0);
  auto fonts = run_program("/usr/bin/env", {"env", "pdffonts", "out.pdf"}, dir_.path());
  EXPECT_EQ(fonts.err, "");
  std::vector<std::string> names;
  std::size_t at = fonts.out.find("---\n");
  for (at = fonts.out.find('\n', at) + 1; at < fonts.out.size();) {
    std::size_t end = fonts.out.find('\n', at);
    names.push_back(fonts.out.substr(at, fonts.out.find(' ', at) - at));
    at = end + 1;
  }
  // The song glyphs are 301, in two groups of 256; the kai glyph one. A page
  // names only the fonts it uses, and this text has no Courier.
  EXPECT_EQ(names, (std::vector<std::string>{"Song16-1", "Kai16-1", "Song16-2"}));
}

TEST_F(PdfProgramTest, SameBytesEveryRun) {
  write_file(dir_.file("in.txt"), "\xB0\xA1\xB0\xA2 ab\n\xB0\xA1");
  auto first = glyphset({"--pdf", "-c0", "in.txt", "a.pdf"});
  auto second = glyphset({"-c2", "--pdf", "in.txt", "b.pdf"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.err, "Page: 1\n");
  EXPECT_EQ(second.err, "Page: 1\n");
  const std::string a = read_file(dir_.file("a.pdf"));
  EXPECT_EQ(a, read_file(dir_.file("b.pdf")));
  EXPECT_NE(a.find("/CreationDate(D:20231114221320Z)"), std::string::npos);
  auto to_stdout = glyphset({"--pdf", "in.txt"});
  EXPECT_EQ(to_stdout.out, a);

  auto bad = run_program("/usr/bin/env",
                         {"env", "SOURCE_DATE_EPOCH=12x", testsupport::program_path("glyphset"),
                          "--pdf", "in.txt", "c.pdf"},
                         dir_.path());
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "SOURCE_DATE_EPOCH: Invalid argument\n");

  // A whole number past the year 9999 is held there, whatever its length.
  for (const std::string epoch : {"253402300799", "1000000000000000", "99999999999999999999999"}) {
    SCOPED_TRACE(epoch);
    auto late = run_program("/usr/bin/env",
                            {"env", "SOURCE_DATE_EPOCH=" + epoch,
                             testsupport::program_path("glyphset"), "--pdf", "in.txt", "d.pdf"},
                            dir_.path());
    EXPECT_EQ(late.status, 0);
    EXPECT_NE(read_file(dir_.file("d.pdf")).find("/CreationDate(D:99991231235959Z)"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace glyphset

// Vertical setting: where the layout puts the characters of columns, and the
// glyphs of the marks that stand differently in a column.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fontfile/font_search.h"
#include "fontfile/unicode_font.h"
#include "glyphset/job.h"
#include "glyphset/vertical_layout.h"
#include "testsupport/testsupport.h"

namespace glyphset {
namespace {

using fontfile::GlyphBitmap;

std::string point_text(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, "%g,%g", x, y);
  return text;
}

// The events of a document as short words: "page 1 10x10", "G 530,710"
// (a glyph's box corner), "T 532,702 (3)" (an upright run), "R 532,710
// (hello)" (a run along the column), "end".
class Recorder : public DocumentWriter {
 public:
  std::vector<std::string> events;
  // The glyphs drawn, in their order, with the keys they were drawn under.
  std::vector<GlyphRef> glyphs;
  std::vector<GlyphBitmap> bitmaps;

  void begin_document() override {}
  void define_glyph(const GlyphRef&, const GlyphBitmap&) override {}
  void end_prolog() override {}
  void begin_page(int64_t n, double width, double height) override {
    events.push_back("page " + std::to_string(n) + " " + point_text(width, height));
  }
  void set_char_size(double width, double height) override {
    events.push_back("size " + point_text(width, height));
  }
  void set_gray(double) override {}
  void open_text(double x, double y, double, double) override {
    events.push_back("T " + point_text(x, y) + " (");
  }
  void open_turned_text(double x, double y, double, double) override {
    events.push_back("R " + point_text(x, y) + " (");
  }
  void text_byte(int byte) override { events.back() += static_cast<char>(byte); }
  void close_text() override { events.back() += ")"; }
  void draw_glyph(double x, double y, double width, double height, const GlyphRef& glyph,
                  const GlyphBitmap& bitmap) override {
    glyph_event(x, y, width, height, glyph);
    bitmaps.push_back(bitmap);
  }
  void call_glyph(double x, double y, double width, double height, const GlyphRef& glyph) override {
    glyph_event(x, y, width, height, glyph);
    bitmaps.push_back(GlyphBitmap());
  }
  void page_number_mark(int) override {}
  void end_page() override { events.push_back("end"); }
  void end_document(DocumentEnd) override {}
  bool output_failed() const override { return false; }

 private:
  void glyph_event(double x, double y, double width, double height, const GlyphRef& glyph) {
    std::string text = "G " + point_text(x, y);
    if (width != 10 || height != 10) text += " " + point_text(width, height);
    events.push_back(text);
    glyphs.push_back(glyph);
  }
};

const std::string kA = "\xB0\xA1";  // 啊, record 1410

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class VerticalLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string bytes = testsupport::synthetic_font(fontfile::kFullGlyphs, 0);
    fonts_.add("song16.fon", std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }

  Recorder typeset(const std::string& text, Options options = Options()) {
    options.vertical = true;
    options.reuse_threshold = 0;
    Recorder recorder;
    platform::TextInput in(text);
    std::string messages;
    MessagesToString sink(&messages);
    typeset_job(options, in, fonts_, recorder, sink);
    return recorder;
  }

  // The horizontal glyph of a GB 2312 code in the synthetic song font.
  static GlyphBitmap song_glyph(int lead, int trail) {
    const std::string bytes =
        testsupport::synthetic_glyph((lead - 0xA1) * fontfile::kGlyphsPerRow + (trail - 0xA1), 0);
    GlyphBitmap g;
    for (int i = 0; i < fontfile::kGlyphBytes; ++i) g.bytes[i] = static_cast<uint8_t>(bytes[i]);
    return g;
  }

  fontfile::FontsInMemory fonts_;
};

// The first column's first box touches the right and top margins (612 - 72,
// 792 - 72); a column is a line of the turned page, so the next one stands
// H + 2 points of line spacing to the left.
TEST_F(VerticalLayoutTest, Positions) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> events;
  } kCases[] = {
      {"first characters of the first three columns",
       kA + kA + "\n" + kA + "\n" + kA,
       {"page 1 10,10", "G 530,710", "G 530,700", "G 518,710", "G 506,710", "end"}},
      {"two digits stand upright in one cell",
       kA + "12" + kA,
       {"page 1 10,10", "G 530,710", "T 530,702 (12)", "G 530,690", "end"}},
      {"one digit stands in the middle of a whole cell",
       kA + "3" + kA,
       {"page 1 10,10", "G 530,710", "T 532.5,702 (3)", "G 530,690", "end"}},
      {"a digit between blanks stands upright over the blank after it",
       kA + " 3 " + kA,
       {"page 1 10,10", "G 530,710", "T 532.5,697 (3)", "G 530,685", "end"}},
      {"a digit after a blank takes the cell it needs",
       kA + " 3" + kA,
       {"page 1 10,10", "G 530,710", "T 532.5,697 (3)", "G 530,685", "end"}},
      {"a longer run lies along the column, half a cell a letter",
       kA + "hello" + kA,
       {"page 1 10,10", "G 530,710", "R 532,710 (hello)", "G 530,675", "end"}},
      {"OZ 20 10: boxes 20 wide and 10 high, the column's right edge kept",
       "<OZ 20 10>" + kA + kA,
       {"page 1 10,10", "size 20,10", "G 520,710 20,10", "G 520,700 20,10", "end"}},
      {"a run of two that is no word of letters lies along the column",
       kA + "a," + kA,
       {"page 1 10,10", "G 530,710", "R 532,710 (a,)", "G 530,690", "end"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(typeset(c.text).events, c.events);
  }
}

TEST_F(VerticalLayoutTest, ColumnAndPageBreaks) {
  {
    SCOPED_TRACE("the 65th box begins the next column at the top");
    Recorder r = typeset(repeat(kA, 65));
    ASSERT_EQ(r.events.size(), 67u);
    EXPECT_EQ(r.events[64], "G 530,80");
    EXPECT_EQ(r.events[65], "G 518,710");
  }
  {
    // A column fits while its box, less H, stays right of the left margin
    // (as a line must stay H above the bottom one): 38 columns, the last at
    // x 86.
    SCOPED_TRACE("the 39th column begins page 2 at the right margin");
    Recorder r = typeset(repeat(kA + "\n", 39));
    ASSERT_EQ(r.events.size(), 43u);
    EXPECT_EQ(r.events[38], "G 86,710");
    EXPECT_EQ(r.events[39], "end");
    EXPECT_EQ(r.events[40], "page 2 10,10");
    EXPECT_EQ(r.events[41], "G 530,710");
    EXPECT_EQ(r.events[42], "end");
  }
  {
    SCOPED_TRACE("--wrap=words: no comma at the top of a column");
    Options options;
    options.wrap_words = true;
    Recorder r = typeset(repeat(kA, 64) + "\xA3\xAC", options);
    ASSERT_EQ(r.events.size(), 67u);
    EXPECT_EQ(r.events[63], "G 530,90");
    EXPECT_EQ(r.events[64], "G 518,710");
    EXPECT_EQ(r.events[65], "G 518,700");
  }
  {
    SCOPED_TRACE("--wrap=words: no opening bracket at the foot of a column");
    Options options;
    options.wrap_words = true;
    Recorder r = typeset(repeat(kA, 63) + "\xA3\xA8" + kA, options);
    ASSERT_EQ(r.events.size(), 67u);
    EXPECT_EQ(r.events[63], "G 530,90");
    EXPECT_EQ(r.events[64], "G 518,710");
    EXPECT_EQ(r.events[65], "G 518,700");
  }
}

// Without the face's Unicode file the marks' vertical forms are made from
// their horizontal glyphs; each stands for the character of the text.
TEST_F(VerticalLayoutTest, MarksDerivedFromTheHorizontalGlyph) {
  const struct {
    const char* name;
    int lead, trail;
    uint32_t text;
    int source_lead, source_trail;
    bool turned;
  } kCases[] = {
      {"comma, to the upper right", 0xA3, 0xAC, 0xFF0C, 0xA3, 0xAC, false},
      {"enumeration comma", 0xA1, 0xA2, 0x3001, 0xA1, 0xA2, false},
      {"full stop", 0xA1, 0xA3, 0x3002, 0xA1, 0xA3, false},
      {"question mark", 0xA3, 0xBF, 0xFF1F, 0xA3, 0xBF, false},
      {"parenthesis, turned", 0xA3, 0xA8, 0xFF08, 0xA3, 0xA8, true},
      {"book-title mark", 0xA1, 0xB6, 0x300A, 0xA1, 0xB6, true},
      {"corner bracket", 0xA1, 0xB8, 0x300C, 0xA1, 0xB8, true},
      {"double quotation mark as a white corner bracket", 0xA1, 0xB0, 0x201C, 0xA1, 0xBA, true},
      {"single quotation mark as a corner bracket", 0xA1, 0xAF, 0x2019, 0xA1, 0xB9, true},
      {"dash along the column", 0xA1, 0xAA, 0x2015, 0xA1, 0xAA, true},
      {"ellipsis along the column", 0xA1, 0xAD, 0x2026, 0xA1, 0xAD, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Recorder r = typeset(std::string{static_cast<char>(c.lead), static_cast<char>(c.trail)});
    ASSERT_EQ(r.glyphs.size(), 1u);
    EXPECT_EQ(r.events[1], "G 530,710");
    EXPECT_EQ(r.glyphs[0].text_code_point, c.text);
    const GlyphBitmap source = song_glyph(c.source_lead, c.source_trail);
    const GlyphBitmap expected = c.turned ? turned_clockwise(source) : moved_to_upper_right(source);
    EXPECT_EQ(r.bitmaps[0].bytes, expected.bytes);
  }
  // A character that is no mark keeps its glyph.
  Recorder r = typeset(kA);
  ASSERT_EQ(r.glyphs.size(), 1u);
  EXPECT_EQ(r.bitmaps[0].bytes, song_glyph(0xB0, 0xA1).bytes);
}

// With the face's Unicode file the form is the file's.
TEST_F(VerticalLayoutTest, MarksFromTheFacesUnicodeFile) {
  std::string uni = fontfile::unicode_header(16);
  uni.resize(fontfile::kUnicodeRecordsAt + (0xFE44 + 1) * 32, '\0');
  const uint32_t forms[] = {0xFE10, 0xFE35, 0xFE43};
  for (uint32_t f : forms) {
    uni[fontfile::kUnicodeHeaderBytes + f] = 2;
    for (int i = 0; i < 32; ++i) {
      uni[fontfile::kUnicodeRecordsAt + f * 32 + i] = static_cast<char>(f + i);
    }
  }
  fonts_.add("song16.uni", std::vector<uint8_t>(uni.begin(), uni.end()));
  const struct {
    const char* name;
    std::string text;
    uint32_t form;
  } kCases[] = {
      {"comma", "\xA3\xAC", 0xFE10},
      {"parenthesis", "\xA3\xA8", 0xFE35},
      {"double quotation mark", "\xA1\xB0", 0xFE43},
      {"white corner bracket", "\xA1\xBA", 0xFE43},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Recorder r = typeset(c.text);
    ASSERT_EQ(r.bitmaps.size(), 1u);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(r.bitmaps[0].bytes[i], (c.form + i) & 0xFF);
  }
  Recorder r = typeset("\xA1\xB0\xA1\xBA");
  ASSERT_EQ(r.glyphs.size(), 2u);
  EXPECT_NE(r.glyphs[0].code_point, r.glyphs[1].code_point)
      << "“ and 『 share a form on the page, not in a copied text";
}

TEST(VerticalGlyphs, TurnedAndMoved) {
  GlyphBitmap g{};
  g.bytes[0] = 0x80;   // row 0, column 0
  g.bytes[31] = 0x03;  // row 15, columns 14 and 15
  const GlyphBitmap turned = turned_clockwise(g);
  // Row 0 becomes column 15; row 15 becomes column 0, read downwards.
  EXPECT_EQ(turned.bytes[1], 0x01);       // row 0, column 15
  EXPECT_EQ(turned.bytes[2 * 14], 0x80);  // row 14, column 0
  EXPECT_EQ(turned.bytes[2 * 15], 0x80);  // row 15, column 0
  int ink = 0;
  for (uint8_t b : turned.bytes) ink += __builtin_popcount(b);
  EXPECT_EQ(ink, 3);
  GlyphBitmap once = g;
  for (int i = 0; i < 4; ++i) once = turned_clockwise(once);
  EXPECT_EQ(once.bytes, g.bytes) << "four turns are none";

  GlyphBitmap comma{};
  comma.bytes[2 * 12] = 0x60;  // row 12, columns 1 and 2
  comma.bytes[2 * 13] = 0x20;  // row 13, column 2
  const GlyphBitmap moved = moved_to_upper_right(comma);
  // 2 rows below, 1 column left: now 2 rows above, 1 column right.
  EXPECT_EQ(moved.bytes[2 * 2 + 1], 0x06);
  EXPECT_EQ(moved.bytes[2 * 3 + 1], 0x02);
  EXPECT_EQ(moved_to_upper_right(GlyphBitmap{}).bytes, GlyphBitmap{}.bytes);
}

TEST(VerticalGlyphs, UprightRuns) {
  const struct {
    const char* run;
    bool upright;
  } kCases[] = {{"1", true},   {"12", true}, {"Ab", true}, {"123", false},
                {"a,", false}, {" ", false}, {"", false},  {"\x80", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.run);
    EXPECT_EQ(stands_upright(c.run), c.upright);
  }
}

// Unifont's glyphs of the code points asked for, 16 columns wide (a narrow
// glyph in the left half); empty when Unifont is not installed.
std::map<uint32_t, GlyphBitmap> unifont_glyphs(const std::vector<uint32_t>& wanted) {
  std::map<uint32_t, GlyphBitmap> glyphs;
  std::ifstream in("/usr/share/unifont/unifont.hex");
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const uint32_t code_point =
        static_cast<uint32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
    bool want = false;
    for (uint32_t w : wanted) want = want || w == code_point;
    if (!want) continue;
    const std::string hex = line.substr(colon + 1);
    const std::size_t row_digits = hex.size() / 16;  // 2 narrow, 4 wide
    GlyphBitmap g{};
    for (int row = 0; row < 16; ++row) {
      const unsigned long bits = std::stoul(hex.substr(row * row_digits, row_digits), nullptr, 16);
      const unsigned long wide = row_digits == 2 ? bits << 8 : bits;
      g.bytes[2 * row] = static_cast<uint8_t>(wide >> 8);
      g.bytes[2 * row + 1] = static_cast<uint8_t>(wide & 0xFF);
    }
    glyphs[code_point] = g;
  }
  return glyphs;
}

GlyphBitmap moved_one_column_right(const GlyphBitmap& g) {
  GlyphBitmap out{};
  for (int row = 0; row < 16; ++row) {
    const unsigned bits = (g.bytes[2 * row] << 8 | g.bytes[2 * row + 1]) >> 1;
    out.bytes[2 * row] = static_cast<uint8_t>(bits >> 8);
    out.bytes[2 * row + 1] = static_cast<uint8_t>(bits & 0xFF);
  }
  return out;
}

// The rows that hold ink, from the first to the last; -1, -1 when blank.
std::pair<int, int> ink_rows(const GlyphBitmap& g) {
  int first = -1, last = -1;
  for (int row = 0; row < 16; ++row) {
    if (g.bytes[2 * row] == 0 && g.bytes[2 * row + 1] == 0) continue;
    if (first < 0) first = row;
    last = row;
  }
  return {first, last};
}

// The forms made from Unifont's horizontal glyphs against Unifont's own
// vertical forms. Unifont turned its closing corner brackets as we do, and
// its opening ones too but one column further left (its vertical forms keep
// to columns 1..14); its other vertical forms are drawn anew, smaller than
// its horizontal marks, so they only stand where ours do: across the column
// for a turned bracket, at the same height for a mark moved up. Unifont's
// horizontal marks stand in the middle of the cell, not in its lower left as
// in the GB 2312 faces, so those moved keep to the middle (the faces' own
// forms are drawn, not these). Its braces stand in the middle of their
// cell, so turned they lie across the middle, where its vertical braces lean
// towards the text they enclose. Its dash and ellipsis are half-width, so
// they are left out.
TEST(VerticalGlyphs, DerivedFormsAgainstUnifont) {
  enum Match { kSame, kUnifontOneColumnLeft, kDrawnAnew, kAcrossTheMiddle };
  const struct {
    uint32_t text;
    Match match;
  } kCases[] = {
      {0x300D, kSame},
      {0x300F, kSame},
      {0x2019, kSame},
      {0x201D, kSame},
      {0x300C, kUnifontOneColumnLeft},
      {0x300E, kUnifontOneColumnLeft},
      {0x2018, kUnifontOneColumnLeft},
      {0x201C, kUnifontOneColumnLeft},
      {0x3008, kDrawnAnew},
      {0x3009, kDrawnAnew},
      {0x300A, kDrawnAnew},
      {0x300B, kDrawnAnew},
      {0x3010, kDrawnAnew},
      {0x3011, kDrawnAnew},
      {0x3014, kDrawnAnew},
      {0x3015, kDrawnAnew},
      {0x3016, kDrawnAnew},
      {0x3017, kDrawnAnew},
      {0xFF08, kDrawnAnew},
      {0xFF09, kDrawnAnew},
      {0xFF3B, kDrawnAnew},
      {0xFF3D, kDrawnAnew},
      {0xFF5B, kAcrossTheMiddle},
      {0xFF5D, kAcrossTheMiddle},
      {0xFF0C, kDrawnAnew},
      {0x3001, kDrawnAnew},
      {0x3002, kDrawnAnew},
      {0xFF1A, kDrawnAnew},
      {0xFF1B, kDrawnAnew},
      {0xFF01, kDrawnAnew},
      {0xFF1F, kDrawnAnew},
  };
  std::vector<uint32_t> wanted;
  for (const auto& c : kCases) {
    const VerticalForm* form = vertical_form_of(c.text);
    ASSERT_NE(form, nullptr);
    wanted.push_back(form->source);
    wanted.push_back(form->vertical);
  }
  const std::map<uint32_t, GlyphBitmap> unifont = unifont_glyphs(wanted);
  if (unifont.empty()) GTEST_SKIP() << "unifont.hex not installed";
  for (const auto& c : kCases) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c.text));
    SCOPED_TRACE(name);
    const VerticalForm& form = *vertical_form_of(c.text);
    ASSERT_EQ(unifont.count(form.source), 1u);
    ASSERT_EQ(unifont.count(form.vertical), 1u);
    const GlyphBitmap derived = derived_vertical_glyph(form, unifont.at(form.source));
    const GlyphBitmap& theirs = unifont.at(form.vertical);
    switch (c.match) {
    case kSame:
      EXPECT_EQ(derived.bytes, theirs.bytes);
      break;
    case kUnifontOneColumnLeft:
      EXPECT_NE(derived.bytes, theirs.bytes);
      EXPECT_EQ(derived.bytes, moved_one_column_right(theirs).bytes);
      break;
    case kAcrossTheMiddle: {
      EXPECT_NE(derived.bytes, theirs.bytes);
      const auto ours = ink_rows(derived);
      EXPECT_LE(ours.first, 7);
      EXPECT_GE(ours.second, 8);
      break;
    }
    case kDrawnAnew: {
      EXPECT_NE(derived.bytes, theirs.bytes);
      const auto ours = ink_rows(derived);
      const auto unifonts = ink_rows(theirs);
      if (form.how == VerticalDerivation::kTurned) {
        // Across the column: few rows, their middle on the same side of the
        // cell's middle (an opening mark low, next to what it opens).
        EXPECT_LE(ours.second - ours.first, 8);
        EXPECT_EQ(ours.first + ours.second > 15, unifonts.first + unifonts.second > 15);
      } else {
        // Overlapping rows in the cell's upper part.
        EXPECT_LE(ours.first, unifonts.second);
        EXPECT_GE(ours.second, unifonts.first);
        EXPECT_LT(ours.first, 8);
      }
      break;
    }
    }
  }
}

// The program itself, with fonts made in code.
class VerticalDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int slot = 0; slot < fontfile::kFontSlots; ++slot) {
      testsupport::write_file(dir_.file(fontfile::font_names[slot]),
                              testsupport::synthetic_font(fontfile::kFullGlyphs, slot));
    }
  }
  static bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " > /dev/null 2>&1").c_str()) == 0;
  }
  testsupport::RunResult glyphset(std::vector<std::string> args) {
    std::vector<std::string> argv = {"env", "SOURCE_DATE_EPOCH=1700000000",
                                     testsupport::program_path("glyphset")};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::run_program("/usr/bin/env", argv, dir_.path());
  }
  // Every page at 115.2 dpi, where a pixel of a 10-point glyph is a device
  // pixel. The PDF without the glyph cache, so that each Type 3 glyph is
  // drawn where it stands; the PostScript with it, so that Courier is drawn
  // alike both ways (see the PDF document tests).
  std::vector<testsupport::PbmPage> render(const std::string& file, bool glyph_cache) {
    std::vector<std::string> args = {"env",
                                     "gs",
                                     "-q",
                                     "-dSAFER",
                                     "-dBATCH",
                                     "-dNOPAUSE",
                                     "-sPAPERSIZE=letter",
                                     "-dFIXEDMEDIA",
                                     "-sDEVICE=pbmraw",
                                     "-r115.2",
                                     "-sOutputFile=pages.pbm"};
    if (!glyph_cache) args.push_back("-dNOCACHE");
    args.push_back(file);
    auto gs = testsupport::run_program("/usr/bin/env", args, dir_.path());
    EXPECT_EQ(gs.status, 0) << gs.out << gs.err;
    EXPECT_EQ(gs.out + gs.err, "");
    return testsupport::read_pbm(testsupport::read_file(dir_.file("pages.pbm")));
  }
  testsupport::ScratchDir dir_;
};

// 静夜思, its title and author, in GB 2312.
const char kPoem[] =
    "\xA1\xB6\xBE\xB2\xD2\xB9\xCB\xBC\xA1\xB7\n"
    "\xD7\xF7\xD5\xDF\xA3\xBA\xC0\xEE\xB0\xD7\n"
    "\xB4\xB2\xC7\xB0\xC3\xF7\xD4\xC2\xB9\xE2\xA3\xAC\xD2\xC9\xCA\xC7\xB5\xD8\xC9\xCF\xCB\xAA\xA1"
    "\xA3\n"
    "\xBE\xD9\xCD\xB7\xCD\xFB\xC3\xF7\xD4\xC2\xA3\xAC\xB5\xCD\xCD\xB7\xCB\xBC\xB9\xCA\xCF\xE7\xA1"
    "\xA3\n";

// The PostScript and the PDF of the same vertical text render alike: glyphs,
// vertical forms, Courier upright and turned, header and page numbers.
TEST_F(VerticalDocumentTest, PostScriptAndPdfRenderAlike) {
  if (!have("gs")) GTEST_SKIP() << "gs not installed";
  std::string text = kPoem;
  text += "\xA1\xB0\xB0\xA1\xA1\xB1\xA3\xA8\xB0\xA1\xA3\xA9\xA1\xAA\xA1\xAA\xA1\xAD\xA1\xAD\n";
  text +=
      "\xB0\xA1"
      "12\xB0\xA1"
      "3\xB0\xA1"
      "hello world\xB0\xA1\n";
  for (int i = 0; i < 60; ++i) text += "\xB0\xA1\xB0\xA2 line " + std::to_string(i) + "\n";
  const struct {
    const char* name;
    std::vector<std::string> options;
    int pages;
  } kCases[] = {
      {"plain", {}, 2},
      {"marks and glyphs defined once in the PostScript", {"-c2"}, 2},
      {"header, page numbers, words kept whole", {"--header=x", "-p", "--wrap=words"}, 2},
      {"size 20, two blocks", {"--size=20", "--columns=2", "--gutter=40"}, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::write_file(dir_.file("in.txt"), text);
    std::vector<std::string> ps_args = {"--vertical"};
    ps_args.insert(ps_args.end(), c.options.begin(), c.options.end());
    std::vector<std::string> pdf_args = ps_args;
    pdf_args.push_back("--pdf");
    ps_args.insert(ps_args.end(), {"in.txt", "out.ps"});
    pdf_args.insert(pdf_args.end(), {"in.txt", "out.pdf"});
    auto ps_run = glyphset(ps_args);
    auto pdf_run = glyphset(pdf_args);
    ASSERT_EQ(ps_run.status, 0) << ps_run.err;
    ASSERT_EQ(pdf_run.status, 0) << pdf_run.err;
    const auto ps = render("out.ps", true);
    const auto pdf = render("out.pdf", false);
    ASSERT_EQ(ps.size(), static_cast<std::size_t>(c.pages));
    ASSERT_EQ(pdf.size(), ps.size());
    for (std::size_t page = 0; page < ps.size(); ++page) {
      SCOPED_TRACE("page " + std::to_string(page + 1));
      EXPECT_FALSE(ps[page].ink_points().empty());
      EXPECT_TRUE(ps[page].bits == pdf[page].bits);
    }
  }
}

// A reader takes the columns in the order they are read.
TEST_F(VerticalDocumentTest, PdfTextComesBackInOrder) {
  if (!have("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  testsupport::write_file(dir_.file("in.txt"), kPoem);
  ASSERT_EQ(glyphset({"--vertical", "--pdf", "in.txt", "out.pdf"}).status, 0);
  auto text = testsupport::run_program("/usr/bin/env", {"env", "pdftotext", "-raw", "out.pdf", "-"},
                                       dir_.path());
  ASSERT_EQ(text.status, 0);
  std::string chars;
  for (char c : text.out) {
    if (c != '\n' && c != ' ' && c != '\f') chars += c;
  }
  EXPECT_EQ(chars,
            "\u300A\u9759\u591C\u601D\u300B\u4F5C\u8005\uFF1A\u674E\u767D"
            "\u5E8A\u524D\u660E\u6708\u5149\uFF0C\u7591\u662F\u5730\u4E0A\u971C\u3002"
            "\u4E3E\u5934\u671B\u660E\u6708\uFF0C\u4F4E\u5934\u601D\u6545\u4E61\u3002");
}

// Without --vertical nothing of it shows: the same bytes as before it was there.
TEST_F(VerticalDocumentTest, WithoutTheOptionNothingTurns) {
  testsupport::write_file(dir_.file("in.txt"), std::string(kPoem) + "ab 12\n");
  ASSERT_EQ(glyphset({"in.txt", "out.ps"}).status, 0);
  const std::string ps = testsupport::read_file(dir_.file("out.ps"));
  EXPECT_EQ(ps.find("rotate"), std::string::npos);
  EXPECT_NE(ps.find("\n72 710 d{<"), std::string::npos);
}

}  // namespace
}  // namespace glyphset

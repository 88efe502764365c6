/*
 * Drives PostScriptWriter through its DocumentWriter events and compares the text it leaves in a
 * string with the exact lines the header spells out. Each case builds a fresh writer over its own
 * OutBuffer through written, so output starts empty and no cached x, y or page count carries from
 * one case to the next. Where the framing matters, the events come in the order a run sends them:
 * begin_document, define_glyph, end_prolog, then the pages and end_document. The cases cover
 * escaping, glyph and procedure lines, the fixed lines, the DSC framing and the sizing of GBdict.
 */
#include "glyphset/postscript_writer.h"

#include <gtest/gtest.h>

#include <functional>

namespace glyphset {
namespace {

// What the writer writes for the events `events` sends it.
std::string written(const std::function<void(PostScriptWriter&)>& events,
                    PostScriptForm form = PostScriptForm()) {
  std::string text;
  {
    platform::OutBuffer out(&text);
    PostScriptWriter writer(out, form);
    events(writer);
    // Only end_document flushes on its own, and most cases never send it, so the buffer is flushed
    // here before the scope ends and the text is returned.
    out.flush();
  }
  return text;
}

// Only slot and index are set, and the tests expect the c<slot><index> procedure name for such a
// reference.
GlyphRef glyph(fontfile::FontSlot slot, fontfile::GlyphIndex index) {
  GlyphRef ref;
  ref.slot = slot;
  ref.index = index;
  return ref;
}

TEST(PostScriptWriterTest, RunCharacters) {
  std::string text = written([](PostScriptWriter& w) {
    // This range holds every printable ASCII byte and the 34 bytes from 127 to 160, so each escape
    // class appears at least once.
    for (int b = 32; b <= 160; ++b) w.text_byte(b);
  });
  std::string expected;
  for (int b = 32; b <= 160; ++b) {
    // The expectation is rebuilt independently: the same eleven specials and every byte above 126
    // become a backslash and three octal digits, so 160 gives \240.
    if (std::string("{}/%()<>[]\\").find(static_cast<char>(b)) != std::string::npos || b > 126) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\%03o", b);
      expected += esc;
    } else {
      expected += static_cast<char>(b);
    }
  }
  EXPECT_EQ(text, expected);
  EXPECT_NE(text.find("\\134"), std::string::npos);  // the backslash itself
  // 128, the first byte past 126, is octal 200.
  EXPECT_NE(text.find("\\200"), std::string::npos);
}

TEST(PostScriptWriterTest, GlyphLines) {
  fontfile::GlyphBitmap bitmap;
  // Byte i is i*8+10 kept to eight bits, so the hex runs 0a, 12, 1a and so on, and the last,
  // 31*8+10 = 258, wraps to 02.
  for (int i = 0; i < 32; ++i) bitmap.bytes[i] = static_cast<uint8_t>(i * 8 + 0x0A);
  const std::string hex = "0a121a222a323a424a525a626a727a828a929aa2aab2bac2cad2dae2eaf2fa02";
  std::string text = written([&](PostScriptWriter& w) {
    w.draw_glyph(82, 710, 10, 10, glyph(0, 1410), bitmap);
    // A new x and a new y force put_glyph_point to format both numbers again instead of reusing
    // the cached text from the draw line.
    w.call_glyph(712.5, -0.25, 10, 10, glyph(0, 1410));
    // %g keeps six significant digits, so 1234567 is written as 1234570; slot 4 with index 7 gives
    // the name c40007.
    w.call_glyph(1e-05, 1234567, 10, 10, glyph(4, 7));
    w.set_char_size(20, 12.5);
    w.set_gray(0.5);
    w.page_number_mark(12);
  });
  EXPECT_EQ(text, "82 710 d{<" + hex + ">}i\n" +
                      "712.5 -0.25 c01410\n"
                      "1e-05 1234570 c40007\n"
                      "/W 20 def /H 12.5 def f\n"
                      "0.5 setgray\n"
                      "p (12) s ");
  // A definition is held until end_prolog, so here it is the last line before %%EndProlog.
  std::string prolog = written([&](PostScriptWriter& w) {
    w.begin_document();
    w.define_glyph(glyph(3, 0), bitmap);
    w.end_prolog();
  });
  EXPECT_NE(prolog.find("\n/c30000 {d{<" + hex + ">}i} def\n%%EndProlog\n"), std::string::npos);
}

TEST(PostScriptWriterTest, FixedLines) {
  EXPECT_EQ(written([](PostScriptWriter& w) { w.end_document(DocumentEnd::kEndOfInput); }),
            std::string("end\n\x04"));
  EXPECT_EQ(written([](PostScriptWriter& w) { w.end_document(DocumentEnd::kPageLimit); }),
            std::string("end\n\x04"));
  // Without DSC, a format error writes no trailer at all, so this document is empty.
  EXPECT_EQ(written([](PostScriptWriter& w) { w.end_document(DocumentEnd::kFormatError); }), "");
  // The page number argument does not reach the output: only the W and H line follows b.
  EXPECT_EQ(written([](PostScriptWriter& w) { w.begin_page(3, 12, 7.5); }),
            "b /W 12 def /H 7.5 def f\n");
  // One byte between open_text and close_text makes one run line, and without DSC end_page adds
  // only e.
  EXPECT_EQ(written([](PostScriptWriter& w) {
              w.open_text(72, 712, 10, 10);
              w.text_byte('a');
              w.close_text();
              w.end_page();
            }),
            "72 712 m (a) s\ne\n");
  std::string head = written([](PostScriptWriter& w) {
    w.begin_document();
    w.end_prolog();
  });
  // This is the header without the DSC version, because form.dsc is false.
  EXPECT_EQ(head.substr(0, 15), "%!PS-Adobe 2.0\n");
  EXPECT_NE(head.find("\n/d {moveto gsave currentpoint translate W H scale 16 16 true "
                      "[16 0 0 -16 0 16]} def\n/i {imagemask grestore} def\n"),
            std::string::npos);
  // 38 is the length of the last two lines: with no definitions, %%EndProlog follows the Courier
  // line directly.
  EXPECT_EQ(head.substr(head.size() - 38), "/F1 /Courier findfont def\n%%EndProlog\n");
}

// With --dsc: the structure comments, a prolog that only defines, a setup
// that opens GBdict, each page behind its %%Page comment, and a trailer
// that closes GBdict and counts the pages that print, however the run ended.
TEST(PostScriptWriterTest, StructuredDocument) {
  PostScriptForm dsc;
  dsc.dsc = true;
  // Two pages end and a third is left open, then the document ends as how says, so a page that
  // never ended can be checked to be missing.
  auto two_pages_and_a_begun_one = [](DocumentEnd how) {
    return [how](PostScriptWriter& w) {
      w.begin_document();
      w.end_prolog();
      for (int page = 1; page <= 3; ++page) {
        w.begin_page(page, 10, 10);
        w.open_text(72, 712, 10, 10);
        w.text_byte('0' + page);
        w.close_text();
        if (page < 3) w.end_page();
      }
      w.end_document(how);
    };
  };
  // Each ended page comes out behind its %%Page n n line, and the trailer counts 2, not 3.
  const std::string pages =
      "%%Page: 1 1\nb /W 10 def /H 10 def f\n72 712 m (1) s\ne\n"
      "%%Page: 2 2\nb /W 10 def /H 10 def f\n72 712 m (2) s\ne\n"
      "%%Trailer\nend\n%%Pages: 2\n%%EOF\n";
  // Under DSC a format error and the page limit give the same trailer, unlike the plain form.
  for (DocumentEnd how : {DocumentEnd::kPageLimit, DocumentEnd::kFormatError}) {
    std::string doc = written(two_pages_and_a_begun_one(how), dsc);
    // With no paper given, the bounding box comes from the default PaperSize: 612 by 792.
    EXPECT_EQ(doc.substr(0, 93),
              "%!PS-Adobe-3.0\n%%Creator: Quorvane\n%%BoundingBox: 0 0 612 792\n"
              "%%Pages: (atend)\n%%EndComments\n");
    EXPECT_NE(doc.find("%%EndComments\n%%BeginProlog\n/GBdict 800 dict def\nGBdict begin\n"),
              std::string::npos);
    EXPECT_NE(doc.find("/F1 /Courier findfont def\nend\n%%EndProlog\n%%BeginSetup\n"
                       "GBdict begin\n%%EndSetup\n" +
                       pages),
              std::string::npos);
    // The third page's text lived only in the held buffer and was dropped with it.
    EXPECT_EQ(doc.find("(3)"), std::string::npos);
  }
  dsc.paper = PaperSize{595, 842};
  std::string a4 = written(two_pages_and_a_begun_one(DocumentEnd::kEndOfInput), dsc);
  EXPECT_NE(a4.find("%%BoundingBox: 0 0 595 842\n%%Pages: (atend)\n"), std::string::npos);
  EXPECT_NE(a4.find("%%BeginSetup\n/setpagedevice where {pop 1 dict dup /PageSize [595 842] put "
                    "setpagedevice} if\nGBdict begin\n%%EndSetup\n"),
            std::string::npos);
  // The request appears once: under DSC it is written only in the setup, not after the header as
  // in the plain form.
  EXPECT_EQ(a4.find("PageSize"), a4.rfind("PageSize"));
}

// GBdict has room for 800 entries, or for every definition and the prolog's
// own 16 entries when that is more; the definitions close the prolog.
TEST(PostScriptWriterTest, DictionaryHoldsEveryDefinition) {
  // Each count plus the 16 prolog entries is compared with the floor of 800: 784+16 = 800 stays at
  // 800, 785+16 = 801 grows it, and 5*8178+16 = 40906.
  const struct {
    int definitions;
    const char* line;
  } kCases[] = {
      {0, "/GBdict 800 dict def\n"},          {784, "/GBdict 800 dict def\n"},
      {785, "/GBdict 801 dict def\n"},        {3521, "/GBdict 3537 dict def\n"},
      {5 * 8178, "/GBdict 40906 dict def\n"},
  };
  fontfile::GlyphBitmap bitmap;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.definitions);
    std::string prolog = written([&](PostScriptWriter& w) {
      w.begin_document();
      for (int i = 0; i < c.definitions; ++i) {
        // Slot i/8178 and index i%8178 keep every name distinct and fill slots 0 to 4 in the
        // largest case.
        w.define_glyph(glyph(static_cast<fontfile::FontSlot>(i / 8178), i % 8178), bitmap);
      }
      w.end_prolog();
    });
    EXPECT_NE(prolog.find(c.line), std::string::npos);
    if (c.definitions > 0) {
      // The first definition follows the Courier line directly, because form.vertical is off and t
      // and r are not defined.
      EXPECT_NE(prolog.find("findfont def\n/c00000 {d{<"), std::string::npos);
      // The last 21 characters are the end of the last definition and %%EndProlog.
      EXPECT_EQ(prolog.substr(prolog.size() - 21), ">}i} def\n%%EndProlog\n");
    }
  }
}

}  // namespace
}  // namespace glyphset

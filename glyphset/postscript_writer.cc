#include "glyphset/postscript_writer.h"

#include <cstring>

#include "platform/number_text.h"

namespace glyphset {
namespace {

// Two lower-case hexadecimal digits per byte value.
struct HexTable {
  char pairs[512];
  HexTable() {
    static const char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < 256; ++i) {
      pairs[2 * i] = kDigits[i >> 4];
      pairs[2 * i + 1] = kDigits[i & 15];
    }
  }
};
const HexTable kHex;

// The longest "x y" text.
constexpr std::size_t kMaxPointText = 2 * platform::kMaxNumberText + 1;
constexpr std::size_t kHexText = 2 * fontfile::kMaxGlyphBytes;
constexpr std::size_t kProcedureName = 6;
// "d", or "d24" and "d32": the procedure that draws a glyph of its size.
constexpr std::size_t kDrawName = 3;

// The put_ helpers write straight into room reserved in the output buffer and
// return the end of what they wrote: a glyph line is made without a copy.

// Unrolled whole for 16 dots: a glyph line is mostly these 64 digits, and
// each byte is then one table load and one two-byte store.
[[gnu::always_inline]] inline char* put_bitmap_hex(char* p, const fontfile::GlyphBitmap& bitmap) {
  if (bitmap.dots == 16) {
#pragma GCC unroll 32
    for (int i = 0; i < fontfile::kGlyphBytes; ++i) {
      std::memcpy(p + 2 * i, kHex.pairs + 2 * bitmap.bytes[i], 2);
    }
    return p + 2 * fontfile::kGlyphBytes;
  }
  const int n = bitmap.byte_count();
  for (int i = 0; i < n; ++i) std::memcpy(p + 2 * i, kHex.pairs + 2 * bitmap.bytes[i], 2);
  return p + 2 * n;
}

// The name of the procedure that draws the bitmap: d, d24 or d32.
char* put_draw_name(char* p, const fontfile::GlyphBitmap& bitmap) {
  *p++ = 'd';
  if (bitmap.dots == 16) return p;
  *p++ = static_cast<char>('0' + bitmap.dots / 10);
  *p++ = static_cast<char>('0' + bitmap.dots % 10);
  return p;
}

char* put_point(char* p, double x, double y) {
  p += platform::format_g(x, p);
  *p++ = ' ';
  return p + platform::format_g(y, p);
}

template <std::size_t N>
char* put_literal(char* p, const char (&text)[N]) {
  std::memcpy(p, text, N - 1);
  return p + (N - 1);
}

// The name of a reuse procedure: c, the slot digit, the index in four digits
// (callers pass a slot 0..4 and an index 0..8177).
char* put_procedure_name(char* p, fontfile::FontSlot slot, fontfile::GlyphIndex g) {
  p[0] = 'c';
  p[1] = static_cast<char>('0' + slot);
  if (g >= 0 && g < 10000) {
    const unsigned u = static_cast<unsigned>(g);
    std::memcpy(p + 2, platform::kDigitPairs.pairs + 2 * (u / 100), 2);
    std::memcpy(p + 4, platform::kDigitPairs.pairs + 2 * (u % 100), 2);
    return p + kProcedureName;
  }
  p[2] = static_cast<char>('0' + g / 1000 % 10);
  p[3] = static_cast<char>('0' + g / 100 % 10);
  p[4] = static_cast<char>('0' + g / 10 % 10);
  p[5] = static_cast<char>('0' + g % 10);
  return p + kProcedureName;
}

// The name of the reuse procedure of a glyph: that of its record, or for a
// glyph of a Unicode file u, the slot digit and the code point in four hex
// digits, as long as the other. The keys of vertical setting's glyphs, code
// points plus 0x110000, 0x220000 or 0x330000, are named v, w and t instead.
char* put_glyph_name(char* p, const GlyphRef& glyph) {
  if (!glyph.from_unicode_file()) return put_procedure_name(p, glyph.slot, glyph.index);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  static constexpr char kLetters[] = "uvwtuuuuuuuuuuuu";
  p[0] = kLetters[glyph.code_point >> 20 & 0xF];
  p[1] = static_cast<char>('0' + glyph.slot);
  for (int i = 0; i < 4; ++i) p[2 + i] = kDigits[glyph.code_point >> (12 - 4 * i) & 0xF];
  return p + kProcedureName;
}

bool needs_escape(int byte) {
  switch (byte) {
  case '{':
  case '}':
  case '/':
  case '%':
  case '(':
  case ')':
  case '<':
  case '>':
  case '[':
  case ']':
  case '\\':
    return true;
  default:
    return byte > 126;
  }
}

// Room in GBdict: the prolog's own 16 entries (18 with t and r) and every
// definition.
std::size_t dictionary_size(std::size_t definitions, bool vertical) {
  const std::size_t kPrologEntries = vertical ? 18 : 16;
  constexpr std::size_t kMinimum = 800;
  return definitions + kPrologEntries > kMinimum ? definitions + kPrologEntries : kMinimum;
}

}  // namespace

PostScriptWriter::PostScriptWriter(platform::OutBuffer& out, PostScriptForm form)
    : out_(out), form_(form), page_out_(&out) {
  if (form_.dsc) {
    held_page_out_ = std::make_unique<platform::OutBuffer>(&held_page_);
    page_out_ = held_page_out_.get();
  }
}

void PostScriptWriter::begin_document() {
  definitions_.clear();
  definition_count_ = 0;
}

// The definitions wait for end_prolog: the prolog's first lines size GBdict
// for all of them.
void PostScriptWriter::define_glyph(const GlyphRef& glyph, const fontfile::GlyphBitmap& bitmap) {
  char line[1 + kProcedureName + 2 + kDrawName + 2 + kHexText + 9];
  char* p = line;
  *p++ = '/';
  p = put_glyph_name(p, glyph);
  p = put_literal(p, " {");
  p = put_draw_name(p, bitmap);
  p = put_literal(p, "{<");
  p = put_bitmap_hex(p, bitmap);
  p = put_literal(p, ">}i} def\n");
  definitions_.append(line, static_cast<std::size_t>(p - line));
  ++definition_count_;
}

void PostScriptWriter::end_prolog() {
  const PaperSize paper = form_.paper.value_or(PaperSize());
  if (form_.dsc) {
    out_.write_literal(
        "%!PS-Adobe-3.0\n"
        "%%Creator: Quorvane\n"
        "%%BoundingBox: 0 0 ");
    write_paper_size(paper);
    out_.write_literal(
        "\n%%Pages: (atend)\n"
        "%%EndComments\n"
        "%%BeginProlog\n");
  } else {
    out_.write_literal(
        "%!PS-Adobe 2.0\n"
        "%%Creator: Quorvane\n"
        "%%BoundingBox: 0 0 ");
    write_paper_size(paper);
    out_.put('\n');
    if (form_.paper) write_page_size_request(paper);
  }
  out_.write_literal("/GBdict ");
  out_.write_int(
      static_cast<long>(dictionary_size(definition_count_ + (form_.dots != 16), form_.vertical)));
  out_.write_literal(
      " dict def\n"
      "GBdict begin\n"
      "/b {/DD save def} def\n"
      "/e {DD restore showpage} def\n"
      "/m {moveto} def /s {show} def\n"
      "/p {F1 14 scalefont setfont ");
  out_.write_g(page_number_x(paper));
  out_.write_literal(
      " 48 m} def\n"
      "/f {F1 [0.837 W mul 0 0 1.42 H mul 0 0] makefont setfont} def\n"
      "/d {moveto gsave currentpoint translate W H scale 16 16 true [16 0 0 -16 0 16]} def\n");
  if (form_.dots == 24) {
    out_.write_literal(
        "/d24 {moveto gsave currentpoint translate W H scale 24 24 true [24 0 0 -24 0 24]} def\n");
  } else if (form_.dots == 32) {
    out_.write_literal(
        "/d32 {moveto gsave currentpoint translate W H scale 32 32 true [32 0 0 -32 0 32]} def\n");
  }
  out_.write_literal(
      "/i {imagemask grestore} def\n"
      "/F1 /Courier findfont def\n");
  if (form_.vertical) {
    out_.write_literal(
        "/t {gsave translate -90 rotate F1 [0.837 H mul 0 0 1.42 W mul 0 0] makefont setfont"
        " 0 0 m} def\n"
        "/r {s grestore} def\n");
  }
  out_.write(definitions_);
  definitions_ = std::string();
  if (form_.dsc) {
    // A page tool copies the prolog and the setup once and then the pages
    // it picks: the prolog only defines, the setup opens the dictionary
    // every page works in, and the trailer closes it.
    out_.write_literal(
        "end\n"
        "%%EndProlog\n"
        "%%BeginSetup\n");
    if (form_.paper) write_page_size_request(paper);
    out_.write_literal(
        "GBdict begin\n"
        "%%EndSetup\n");
  } else {
    out_.write_literal("%%EndProlog\n");
  }
}

// Level 1 has no setpagedevice, and no << >> either: the request is made only
// where it can be, and spelled so that a level-1 scanner reads it.
void PostScriptWriter::write_page_size_request(const PaperSize& paper) {
  out_.write_literal("/setpagedevice where {pop 1 dict dup /PageSize [");
  write_paper_size(paper);
  out_.write_literal("] put setpagedevice} if\n");
}

void PostScriptWriter::write_paper_size(const PaperSize& paper) {
  out_.write_int(paper.width);
  out_.put(' ');
  out_.write_int(paper.height);
}

void PostScriptWriter::begin_page(int64_t, double width, double height) {
  page_out_->write_literal("b ");
  write_size(width, height);
}

void PostScriptWriter::set_char_size(double width, double height) { write_size(width, height); }

void PostScriptWriter::write_size(double width, double height) {
  size_width_ = width;
  size_height_ = height;
  page_out_->write_literal("/W ");
  page_out_->write_g(width);
  page_out_->write_literal(" def /H ");
  page_out_->write_g(height);
  page_out_->write_literal(" def f\n");
}

void PostScriptWriter::set_gray(double gray) {
  page_out_->write_g(gray);
  page_out_->write_literal(" setgray\n");
}

void PostScriptWriter::open_text(double x, double y, double, double) {
  char* start = page_out_->reserve(kMaxPointText + 4);
  char* p = put_point(start, x, y);
  p = put_literal(p, " m (");
  page_out_->commit(static_cast<std::size_t>(p - start));
}

void PostScriptWriter::text_byte(int byte) {
  if (!needs_escape(byte)) {
    page_out_->put(static_cast<char>(byte));
    return;
  }
  char text[4] = {'\\', static_cast<char>('0' + ((byte >> 6) & 7)),
                  static_cast<char>('0' + ((byte >> 3) & 7)), static_cast<char>('0' + (byte & 7))};
  page_out_->write(text, 4);
}

void PostScriptWriter::open_turned_text(double x, double y, double along, double across) {
  turned_run_ = true;
  turned_by_procedure_ = form_.vertical && along == size_height_ && across == size_width_;
  if (turned_by_procedure_) {
    char* start = page_out_->reserve(kMaxPointText + 4);
    char* p = put_point(start, x, y);
    p = put_literal(p, " t (");
    page_out_->commit(static_cast<std::size_t>(p - start));
    return;
  }
  page_out_->write_literal("gsave ");
  page_out_->write_g(x);
  page_out_->put(' ');
  page_out_->write_g(y);
  page_out_->write_literal(" translate -90 rotate F1 [0.837 ");
  page_out_->write_g(along);
  page_out_->write_literal(" mul 0 0 1.42 ");
  page_out_->write_g(across);
  page_out_->write_literal(" mul 0 0] makefont setfont 0 0 m (");
}

void PostScriptWriter::close_text() {
  if (turned_run_) {
    if (turned_by_procedure_) {
      page_out_->write_literal(") r\n");
    } else {
      page_out_->write_literal(") s grestore\n");
    }
    turned_run_ = false;
    return;
  }
  page_out_->write_literal(") s\n");
}

void PostScriptWriter::draw_glyph(double x, double y, double, double, const GlyphRef&,
                                  const fontfile::GlyphBitmap& bitmap) {
  char* start = page_out_->reserve(kMaxPointText + 1 + kDrawName + 2 + kHexText + 4);
  char* p = put_glyph_point(start, x, y);
  *p++ = ' ';
  p = put_draw_name(p, bitmap);
  p = put_literal(p, "{<");
  p = put_bitmap_hex(p, bitmap);
  p = put_literal(p, ">}i\n");
  page_out_->commit(static_cast<std::size_t>(p - start));
}

char* PostScriptWriter::put_glyph_point(char* p, double x, double y) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  if (bits == x_bits_ && x_known_) {
    // A column of vertical text.
    std::memcpy(p, x_text_, sizeof x_text_);
    p += x_size_;
  } else {
    const std::size_t n = platform::format_g(x, p);
    std::memcpy(x_text_, p, n);
    x_size_ = n;
    x_bits_ = bits;
    x_known_ = true;
    p += n;
  }
  *p++ = ' ';
  std::memcpy(&bits, &y, sizeof bits);
  if (!y_known_ || bits != y_bits_) {
    y_size_ = platform::format_g(y, y_text_);
    y_bits_ = bits;
    y_known_ = true;
  }
  std::memcpy(p, y_text_, sizeof y_text_);
  return p + y_size_;
}

void PostScriptWriter::call_glyph(double x, double y, double, double, const GlyphRef& glyph) {
  char* start = page_out_->reserve(kMaxPointText + 1 + kProcedureName + 1);
  char* p = put_glyph_point(start, x, y);
  *p++ = ' ';
  p = put_glyph_name(p, glyph);
  *p++ = '\n';
  page_out_->commit(static_cast<std::size_t>(p - start));
}

void PostScriptWriter::page_number_mark(int page_number) {
  page_out_->write_literal("p (");
  page_out_->write_int(page_number);
  page_out_->write_literal(") s ");
}

void PostScriptWriter::end_page() {
  page_out_->write_literal("e\n");
  ++pages_ended_;
  if (!form_.dsc) return;
  held_page_out_->flush();
  out_.write_literal("%%Page: ");
  out_.write_int(pages_ended_);
  out_.put(' ');
  out_.write_int(pages_ended_);
  out_.put('\n');
  out_.write(held_page_);
  held_page_.clear();
}

void PostScriptWriter::end_document(DocumentEnd how) {
  // A format error leaves the document as far as it got: no trailer.
  if (form_.dsc) {
    // Whatever stopped the run, the document stays whole: a page left open
    // is dropped with what it holds.
    held_page_out_->flush();
    held_page_.clear();
    out_.write_literal("%%Trailer\nend\n%%Pages: ");
    out_.write_int(pages_ended_);
    out_.write_literal("\n%%EOF\n");
  } else if (how != DocumentEnd::kFormatError) {
    out_.write_literal("end\n\x04");
  }
  out_.flush();
}

}  // namespace glyphset

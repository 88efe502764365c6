// The PDF document: the same pages as the PostScript document, written as a
// PDF file. Every PDF byte glyphset writes is spelled here.
//
// Chinese characters are glyphs of Type 3 fonts: one font per font slot and
// group of 256 glyphs, in the order the glyphs are first used, each glyph's
// 16x16 bitmap stored once as an image mask in its glyph procedure, with a
// ToUnicode map so that readers can search and copy the text; each font is
// named after its face and group (Song16-1, Song16-2, ...). Single-byte
// text is set in the standard Courier font, stretched as the PostScript
// stretches it, with a ToUnicode map that gives back the bytes as written.
// Glyph space is text space (font matrix identity, font size 1), and each
// glyph procedure draws its bitmap in the unit square moved down by a
// quarter: the text matrix [W 0 0 H x y+H/4] puts a glyph in the box (x, y)
// to (x + W, y + H), as the PostScript's translate and scale do, with its
// origin near the baseline of the line's Courier.
//
// Objects, in the order they are written:
//   1 catalog, 3 Courier and its ToUnicode map, 4 information
//                                           at begin_document
//   content stream and page of each page    at end_page, memory kept flat;
//                                           a page names only the fonts it uses
//   per Type 3 font: font, ToUnicode map, glyph procedures, descriptor
//   2 page tree, cross-reference table, trailer
//                                           at end_document
// Only the page list, the object offsets and the bitmaps of the glyphs in use
// are kept until the end.
#ifndef GLYPHSET_PDF_DOCUMENT_H_
#define GLYPHSET_PDF_DOCUMENT_H_

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "fontfile/fontfile.h"
#include "glyphset/document_writer.h"
#include "glyphset/object_table.h"
#include "glyphset/paper.h"
#include "glyphset/pdf_syntax.h"
#include "platform/out_buffer.h"

namespace glyphset {

// A few bytes written often, such as the operation that selects a font:
// copied whole, in one move of fixed size, whatever their length.
struct ShortText {
  static constexpr std::size_t kRoom = 16;
  char text[kRoom] = {};
  std::size_t size = 0;  // at most kRoom
};

// A page's content as it grows: bytes appended, or now and then inserted a
// little way back, without the checks of a string on every byte.
class PageText {
 public:
  void put(char c) {
    if (size_ == capacity_) grow(1);
    data_[size_++] = c;
  }
  void put(const char* p, std::size_t n) {
    if (capacity_ - size_ < n) grow(n);
    std::memcpy(data_.get() + size_, p, n);
    size_ += n;
  }
  void put(const std::string& s) { put(s.data(), s.size()); }
  void put(const ShortText& s) {
    if (capacity_ - size_ < ShortText::kRoom) grow(ShortText::kRoom);
    std::memcpy(data_.get() + size_, s.text, ShortText::kRoom);
    size_ += s.size;
  }
  template <std::size_t N>
  void put_literal(const char (&text)[N]) {
    put(text, N - 1);
  }
  // Room for n bytes at the end, to be written in place; commit(k) then keeps
  // the first k of them (k <= n).
  char* reserve(std::size_t n) {
    if (capacity_ - size_ < n) grow(n);
    return data_.get() + size_;
  }
  void commit(std::size_t k) { size_ += k; }
  void insert(std::size_t at, const std::string& s);
  void clear() { size_ = 0; }
  const char* data() const { return data_.get(); }
  std::size_t size() const { return size_; }

 private:
  void grow(std::size_t n);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// The texts of numbers that take a costly conversion (17 significant
// digits), by the pair of values they were made from: every page repeats
// the line positions of the one before, so a few hundred entries serve a
// whole document. Direct-mapped: a new pair takes the place of the old one.
class NumberTextCache {
 public:
  static constexpr std::size_t kRoom = 48;
  // The text kept for (a, b), or nullptr; size then holds its length.
  const char* find(double a, double b, std::size_t& size) const {
    const Entry& e = entries_[slot(a, b)];
    if (!e.used || e.a != a || e.b != b) return nullptr;
    size = e.size;
    return e.text;
  }
  // Keeps text (at most kRoom bytes) for (a, b).
  void keep(double a, double b, const char* text, std::size_t size) {
    Entry& e = entries_[slot(a, b)];
    e.used = true;
    e.a = a;
    e.b = b;
    e.size = size < kRoom ? size : kRoom;
    std::memcpy(e.text, text, e.size);
  }

 private:
  static constexpr std::size_t kEntries = 256;
  struct Entry {
    bool used = false;
    double a = 0, b = 0;
    std::size_t size = 0;
    char text[kRoom] = {};
  };
  static std::size_t slot(double a, double b) {
    uint64_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return static_cast<std::size_t>(((x ^ (y * 0x9E3779B97F4A7C15u)) * 0xFF51AFD7ED558CCDu) >> 56);
  }
  Entry entries_[kEntries];
};

class PdfDocument : public DocumentWriter {
 public:
  // A PDF 1.4 reader need take no more than 8,388,607 objects. A page takes
  // two, the fonts at most 41,300 (five slots of 8178 glyphs, each group of
  // 256 with its font and character map); the rest is room to spare.
  static constexpr int64_t kMostPages = 4000000;

  // How far the Type 3 glyphs' origin stands above the bottom of their box,
  // in glyph space: near the fifth of the box where the Courier of the same
  // line has its baseline, so that a text extractor finds one line where the
  // page shows one. Each glyph procedure draws its bitmap that far below the
  // origin, so the box is where it always was. A quarter, not a fifth: the
  // reader's arithmetic stays exact, and at 115.2 dpi, where Ghostscript
  // puts a Type 3 glyph's origin on a whole device pixel, a 10-point glyph's
  // quarter is 4 pixels, so the glyph lands where it did with the origin at
  // its bottom.
  static constexpr double kGlyphBaseline = 0.25;

  // The glyphs of a Type 3 font.
  static constexpr int kGlyphsPerFont = 256;

  // The document goes to out (which tracks no positions: the writer counts
  // its own bytes for the cross-reference table). producer and creation_time
  // (seconds since 1970, universal time) fill the information dictionary;
  // code_points maps GB 2312 records to Unicode (platform/gb_unicode.h) for
  // the ToUnicode maps, and may be empty, which leaves the fonts without them.
  PdfDocument(platform::OutBuffer& out, std::string producer, int64_t creation_time,
              std::vector<uint32_t> code_points);
  ~PdfDocument() override;
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  void begin_document() override;
  void define_glyph(const GlyphRef& glyph, const fontfile::GlyphBitmap& bitmap) override;
  void end_prolog() override;
  void begin_page(int64_t page_number, double width, double height) override;
  void set_char_size(double width, double height) override;
  void set_gray(double gray) override;
  void open_text(double x, double y, double width, double height) override;
  // The same run with its text matrix turned: [0 -a b 0 x y], a and b the
  // Courier stretch along and across the line.
  void open_turned_text(double x, double y, double along, double across) override;
  void text_byte(int byte) override;
  void close_text() override;
  void draw_glyph(double x, double y, double width, double height, const GlyphRef& glyph,
                  const fontfile::GlyphBitmap& bitmap) override;
  void call_glyph(double x, double y, double width, double height, const GlyphRef& glyph) override;
  // Every glyph once drawn: its bitmap is stored at first use.
  bool keeps_glyph(const GlyphRef& glyph) const override;
  void page_number_mark(int page_number) override;
  void end_page() override;
  // Writes the fonts, the page tree and the cross-reference table. A page
  // left open is dropped unless the input ended normally: neither the page
  // limit nor a format error leaves a page that the PostScript would print.
  // A document left without any page gets one empty page.
  void end_document(DocumentEnd how) override;
  bool output_failed() const override { return out_.failed(); }

  // The paper of every page (US Letter unless set), before begin_document.
  void set_paper(const PaperSize& paper) { paper_ = paper; }
  // The title of the information dictionary, a PDF string as pdf_text_string
  // writes it; none when empty. Before begin_document.
  void set_title(std::string title) { title_ = std::move(title); }

  // --vertical: a glyph right under the last one, a whole number of boxes
  // lower (a column's next), moves by Td rather than a whole text matrix.
  // Before begin_document.
  void set_columns_down(bool on) { columns_down_ = on; }
  // Pages written so far.
  int page_count() const { return static_cast<int>(objects_.pages()); }

 private:
  struct StoredGlyph {
    fontfile::GlyphBitmap bitmap;
    uint32_t code_point = 0;
  };
  // The glyphs of one font slot, numbered in the order of first use; glyph n
  // is code n % 256 of the slot's font number n / 256.
  struct SlotGlyphs {
    std::vector<int32_t> by_index;                          // full-file records; -1 while unused
    std::unordered_map<fontfile::GlyphIndex, int32_t> odd;  // records outside a full file
    // Glyphs of the Unicode file, by code point (of the basic plane, as the
    // files hold); -1 while unused, empty until the first.
    std::vector<int32_t> unicode;
    // The glyphs that vertical setting makes, keyed above U+10FFFF.
    std::unordered_map<uint32_t, int32_t> beyond;
    // Records read from a character that shares their code, by that character.
    std::unordered_map<uint32_t, int32_t> aliased;
    std::unordered_map<fontfile::GlyphIndex, fontfile::GlyphBitmap> defined;
    std::vector<StoredGlyph> glyphs;
    std::vector<int> font_resources;  // resource number of each group of 256
  };
  struct Type3Font {
    int object = 0;
    int slot = 0;
    int group = 0;
    ShortText selection;     // the Tf operation that selects it
    int64_t page_mark = -1;  // the last page whose resources name it
  };
  // What the string being collected holds: nothing, glyph codes, Courier
  // text, or a Courier run that has had only blanks so far (and is not yet
  // written).
  enum class Pending { kNone, kGlyphs, kText, kBlankText };

  int new_object();
  void start_object(int number);
  void emit(const char* p, std::size_t n);
  void emit(const std::string& s) { emit(s.data(), s.size()); }
  template <std::size_t N>
  void emit_literal(const char (&text)[N]) {
    emit(text, N - 1);
  }
  void emit_stream(int number, const char* data, std::size_t size, bool compress);
  void emit_stream(int number, const std::string& data, bool compress) {
    emit_stream(number, data.data(), data.size(), compress);
  }

  void put(const char* p, std::size_t n) { content_.put(p, n); }
  template <std::size_t N>
  void put_literal(const char (&text)[N]) {
    content_.put(text, N - 1);
  }
  // Operators end without white space; a number or operator that follows one
  // gets a line end first.
  void separate();
  void put_number(double v, int digits = 6);
  void put_font(int resource);
  void note_page_font(int resource);
  void put_char_spacing(double tc);
  // Opens a string on the page; its codes follow straight in content_.
  void start_string(Pending kind);
  void flush_string();
  void start_text_run();
  void put_text_byte(int byte);
  // Writes the page's content so far as a stream of its own, closing the
  // string being collected and opening it again after.
  [[gnu::noinline]] void split_content();

  // The glyph number of a glyph within its slot, storing its bitmap at first use.
  int32_t glyph_number(const GlyphRef& glyph, const fontfile::GlyphBitmap* bitmap);
  void place_glyph(double x, double y, double width, double height, fontfile::FontSlot slot,
                   int32_t number);
  // Sets the text matrix for a glyph that does not follow on from the last.
  [[gnu::noinline]] void start_glyph_line(double x, double y, double width, double height);
  void write_fonts();

  platform::OutBuffer& out_;
  std::string producer_;
  int64_t creation_time_;
  std::vector<uint32_t> code_points_;
  PaperSize paper_;
  std::string title_;

  uint64_t offset_ = 0;
  ObjectTable objects_;  // object 0 unused
  SlotGlyphs slots_[fontfile::kFontSlots];
  std::vector<Type3Font> fonts_;  // by resource number

  // The page being made.
  bool page_open_ = false;
  PageText content_;
  std::vector<int> content_pieces_;  // the streams of the page written so far
  // The Courier run opened last: where, and the blanks it began with.
  double run_x_ = 0, run_y_ = 0, run_width_ = 0, run_height_ = 0;
  std::string run_blanks_;
  bool run_turned_ = false;
  bool columns_down_ = false;
  // The Courier text matrix's stretch for the last box, as written.
  double courier_width_ = 0, courier_height_ = 0;
  std::string courier_matrix_;
  // The same for a run turned along a column, "0 -a b 0 ".
  double turned_width_ = 0, turned_height_ = 0;
  std::string turned_matrix_;
  // The same for glyph lines: "W 0 0 H " of the last glyph box.
  double glyph_width_ = 0, glyph_height_ = 0;
  std::string glyph_matrix_;
  int font_ = -1;  // resource in force: -1 none, kCourier, or a Type 3 font
  // The fonts the page selects, for its resources: a reader loads every font
  // a page's resources name before it draws the page.
  int64_t page_serial_ = 0;
  bool page_uses_courier_ = false;
  std::vector<int> page_fonts_;
  double char_spacing_ = 0;  // Tc, in units of the text matrix
  // The last spacing asked for and the spacing written for it: the same
  // distance between glyphs comes back on every line.
  double spacing_asked_ = 0, spacing_read_ = 0;
  std::string spacing_text_;
  NumberTextCache line_y_texts_;  // the Tm y of a glyph line, by its y and height
  Pending pending_ = Pending::kNone;
  std::size_t string_start_ = 0;  // where the string being collected begins in content_
  bool text_gaps_ = false;        // the text string holds gaps, so it is shown by TJ
  // The line of glyphs that the text matrix last set: where its next glyph
  // goes and how far each glyph moves it on.
  bool line_open_ = false;
  double line_x_ = 0, line_y_ = 0, line_width_ = 0, line_height_ = 0;
  int line_glyphs_ = 0;
  bool first_glyph_pending_ = false;  // the line's first glyph is in the unshown string

  // Each glyph code as a string holds it (pdf_string_byte), made once.
  struct CodeText {
    char text[kMaxPdfStringByte] = {};
    std::size_t size = 0;
  };
  CodeText code_texts_[kGlyphsPerFont];

  // The glyph keeps_glyph found last and where its number is kept: the
  // layout asks keeps_glyph and then places that very glyph with call_glyph.
  mutable GlyphRef kept_glyph_;
  mutable const int32_t* kept_number_ = nullptr;

  class Deflater;
  std::unique_ptr<Deflater> deflater_;
};

}  // namespace glyphset

#endif  // GLYPHSET_PDF_DOCUMENT_H_

#include "glyphset/pdf_document.h"

#include <libdeflate.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "fontfile/unicode_font.h"
#include "glyphset/pdf_syntax.h"

namespace glyphset {
namespace {

constexpr int kCatalogObject = 1;
constexpr int kPagesObject = 2;
constexpr int kCourierObject = 3;
constexpr int kInfoObject = 4;
constexpr int kFirstFreeObject = 5;
// A page's content past this size goes out as a stream of its own, and the
// page's content is the list of them, so that a page of any text (one that
// never fills a page, as with <OZ 0 0>) holds a few megabytes of memory.
constexpr std::size_t kContentPiece = std::size_t{1} << 20;

// Resource number of the Courier font; Type 3 fonts count from 0.
constexpr int kCourier = -2;
constexpr int kNoFont = -1;

// Courier's advance, in thousandths of its size: what a byte that Courier's
// standard encoding leaves undefined (127..160) moves the text on by. Such a
// byte shows nothing, so the PDF moves by the width instead of naming a glyph
// that some readers would draw as a box.
constexpr int kCourierWidth = 600;

// The Courier font matrix of the PostScript is [0.837 W 0 0 1.42 H 0 0],
// worked out by the interpreter in single precision from the W and H it read.
// The PDF gives that single-precision product in the fewest digits that read
// back as it (nine always do).
std::string stretched(double factor, double size) {
  const float read = static_cast<float>(std::strtod(format_pdf_number(size).c_str(), nullptr));
  const float product = static_cast<float>(static_cast<double>(static_cast<float>(factor)) * read);
  std::string text;
  for (int digits = 6; digits <= 9; ++digits) {
    text = format_pdf_number(product, digits);
    if (static_cast<float>(std::strtod(text.c_str(), nullptr)) == product) break;
  }
  return text;
}

// The resource name of Type 3 font n: a, b, ..., z, aa, ab, ... (Courier is C).
std::string font_name(int n) {
  std::string name;
  for (;;) {
    name.insert(name.begin(), static_cast<char>('a' + n % 26));
    if (n < 26) break;
    n = n / 26 - 1;
  }
  return name;
}

// text is at most ShortText::kRoom bytes. A font selection is: each slot has
// at most 256 * 257 glyphs (a lead byte and a trail byte or none), so 1285
// fonts in all, whose names have at most three letters.
ShortText short_text(const std::string& text) {
  ShortText s;
  s.size = std::min(text.size(), ShortText::kRoom);
  std::memcpy(s.text, text.data(), s.size);
  return s;
}

// The face of each font slot as a font name shows it: Song16 for song16.fon.
std::string face_name(int slot) {
  std::string name = fontfile::font_names[slot];
  name = name.substr(0, name.find('.'));
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

// Courier's codes as the text has them: the standard encoding draws ' and `
// as quotes that lean, but a reader copying the text gets the bytes written.
std::vector<uint32_t> courier_code_points() {
  std::vector<uint32_t> code_points(127, 0);
  for (uint32_t code = 32; code < 127; ++code) code_points[code] = code;
  return code_points;
}

}  // namespace

// Flate compression of page contents and ToUnicode maps. libdeflate, not
// zlib: compression is most of the writer's time, and libdeflate, which packs
// a whole page from one buffer to another, takes half the time of zlib's
// fastest level on page contents and packs them a little tighter. zlib's
// other strategies do no better (Huffman only and run lengths are as slow and
// twice the size).
class PdfDocument::Deflater {
 public:
  // The fastest level: a page's content is mostly font changes and glyph
  // codes, which it already packs to about a quarter.
  Deflater() : compressor_(libdeflate_alloc_compressor(1)) {}
  ~Deflater() {
    if (compressor_ != nullptr) libdeflate_free_compressor(compressor_);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Compresses data into a zlib stream, which packed() then holds; false when
  // compression failed (the caller then stores the data as it is).
  bool compress(const char* data, std::size_t size) {
    if (compressor_ == nullptr) return false;
    // The buffer is kept from page to page and never cleared: libdeflate
    // writes every byte it hands back.
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor_, size);
    if (bound > capacity_) {
      buffer_.reset(new char[bound]);
      capacity_ = bound;
    }
    size_ = libdeflate_zlib_compress(compressor_, data, size, buffer_.get(), capacity_);
    return size_ != 0;
  }
  const char* packed() const { return buffer_.get(); }
  std::size_t packed_size() const { return size_; }

 private:
  libdeflate_compressor* compressor_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

void PageText::grow(std::size_t n) {
  std::size_t capacity = capacity_ == 0 ? 1 << 16 : capacity_;
  while (capacity - size_ < n) capacity *= 2;
  std::unique_ptr<char[]> data(new char[capacity]);
  if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

void PageText::insert(std::size_t at, const std::string& s) {
  if (capacity_ - size_ < s.size()) grow(s.size());
  std::memmove(data_.get() + at + s.size(), data_.get() + at, size_ - at);
  std::memcpy(data_.get() + at, s.data(), s.size());
  size_ += s.size();
}

PdfDocument::PdfDocument(platform::OutBuffer& out, std::string producer, int64_t creation_time,
                         std::vector<uint32_t> code_points)
    : out_(out),
      producer_(std::move(producer)),
      creation_time_(creation_time),
      code_points_(std::move(code_points)),
      objects_(kFirstFreeObject),
      deflater_(new Deflater) {
  for (SlotGlyphs& slot : slots_) slot.by_index.assign(fontfile::kFullGlyphs, -1);
  for (int code = 0; code < kGlyphsPerFont; ++code) {
    code_texts_[code].size = pdf_string_byte(code, code_texts_[code].text);
  }
}

PdfDocument::~PdfDocument() = default;

int PdfDocument::new_object() { return objects_.add(); }

void PdfDocument::emit(const char* p, std::size_t n) {
  out_.write(p, n);
  offset_ += n;
}

void PdfDocument::start_object(int number) {
  objects_.set_offset(number, offset_);
  emit(std::to_string(number));
  emit_literal(" 0 obj\n");
}

void PdfDocument::emit_stream(int number, const char* data, std::size_t size, bool compress) {
  const bool flate = compress && deflater_->compress(data, size);
  start_object(number);
  emit_literal("<</Length ");
  emit(std::to_string(flate ? deflater_->packed_size() : size));
  if (flate) emit_literal("/Filter/FlateDecode");
  emit_literal(">>stream\n");
  if (flate) {
    emit(deflater_->packed(), deflater_->packed_size());
  } else {
    emit(data, size);
  }
  emit_literal("\nendstream\nendobj\n");
}

void PdfDocument::begin_document() {
  // The comment of high bytes tells file-transfer programs the file is binary.
  emit_literal("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
  start_object(kCatalogObject);
  emit_literal("<</Type/Catalog/Pages 2 0 R/Lang(zh-CN)>>\nendobj\n");
  const int courier_map = new_object();
  start_object(kCourierObject);
  emit("<</Type/Font/Subtype/Type1/BaseFont/Courier/ToUnicode " + std::to_string(courier_map) +
       " 0 R>>\nendobj\n");
  emit_stream(courier_map, to_unicode_cmap(courier_code_points()), true);
  start_object(kInfoObject);
  emit_literal("<<");
  if (!title_.empty()) emit("/Title" + title_);
  emit_literal("/Producer(");
  emit(pdf_string_text(producer_));
  emit_literal(")/CreationDate(");
  emit(pdf_date(creation_time_));
  emit_literal(")>>\nendobj\n");
}

void PdfDocument::define_glyph(const GlyphRef& glyph, const fontfile::GlyphBitmap& bitmap) {
  if (glyph.slot >= fontfile::kFontSlots) return;
  slots_[glyph.slot].defined[glyph.index] = bitmap;
}

void PdfDocument::end_prolog() {}

void PdfDocument::begin_page(int64_t, double, double) {
  if (page_open_) end_page();
  page_open_ = true;
  content_.clear();
  // A white square painted first, outside any saved state: poppler builds
  // its black-and-white halftone screen (from 300 dpi up, a costly one) the
  // first time something is painted, and does so again for each Type 3
  // glyph, drawn in a saved state, as long as the page itself has painted
  // nothing. White on the white page changes no pixel.
  put_literal("1 g 0 0 1 1 re f 0 g\nBT\n");
  font_ = kNoFont;
  ++page_serial_;
  page_uses_courier_ = false;
  page_fonts_.clear();
  char_spacing_ = 0;
  pending_ = Pending::kNone;
  line_open_ = false;
  first_glyph_pending_ = false;
}

// Each glyph and run carries its own box, so a new size needs no word here.
void PdfDocument::set_char_size(double, double) {}

void PdfDocument::set_gray(double gray) {
  flush_string();
  // setgray takes any number and keeps it within 0..1; PDF asks for 0..1.
  if (!(gray > 0)) gray = 0;
  if (gray > 1) gray = 1;
  put_number(gray);
  put_literal(" g");
}

void PdfDocument::separate() {
  if (content_.size() == 0) return;
  const unsigned char last = static_cast<unsigned char>(content_.data()[content_.size() - 1]);
  if (std::isalnum(last) || last == '.') content_.put('\n');
}

void PdfDocument::put_number(double v, int digits) {
  separate();
  content_.commit(format_pdf_number(v, content_.reserve(kMaxPdfNumberText), digits));
}

void PdfDocument::put_font(int resource) {
  if (font_ == resource) return;
  flush_string();
  if (resource == kCourier) {
    put_literal("/C 1 Tf");
  } else {
    content_.put(fonts_[static_cast<std::size_t>(resource)].selection);
  }
  note_page_font(resource);
  font_ = resource;
}

void PdfDocument::note_page_font(int resource) {
  if (resource == kCourier) {
    page_uses_courier_ = true;
    return;
  }
  Type3Font& font = fonts_[static_cast<std::size_t>(resource)];
  if (font.page_mark == page_serial_) return;
  font.page_mark = page_serial_;
  page_fonts_.push_back(resource);
}

void PdfDocument::put_char_spacing(double tc) {
  if (tc == char_spacing_) return;
  if (tc != spacing_asked_ || spacing_text_.empty()) {
    char text[kMaxPdfNumberText];
    const std::size_t n = format_pdf_number(tc, text, 9);
    spacing_asked_ = tc;
    spacing_text_.assign(text, n);
    // The reader works with the number as written, and so does the line test.
    spacing_read_ = std::strtod(spacing_text_.c_str(), nullptr);
  }
  tc = spacing_read_;
  if (tc == char_spacing_) return;
  char_spacing_ = tc;
  std::string op = spacing_text_ + " Tc";
  if (pending_ == Pending::kNone) {
    separate();
    content_.put(op);
  } else {
    // Before the string being collected, whose glyphs it spaces.
    op.insert(0, "\n");
    content_.insert(string_start_, op);
    string_start_ += op.size();
  }
}

void PdfDocument::start_string(Pending kind) {
  string_start_ = content_.size();
  content_.put('(');
  pending_ = kind;
}

void PdfDocument::flush_string() {
  first_glyph_pending_ = false;
  if (pending_ == Pending::kBlankText) pending_ = Pending::kNone;
  if (pending_ == Pending::kNone) return;
  if (pending_ == Pending::kText && text_gaps_) {
    content_.insert(string_start_, "[");
    put_literal(")]TJ");
  } else {
    put_literal(")Tj");
  }
  text_gaps_ = false;
  pending_ = Pending::kNone;
}

// A run is written from its first byte that has ink: a run of blanks (and of
// bytes that show nothing) paints nothing and is left out.
void PdfDocument::open_text(double x, double y, double width, double height) {
  flush_string();
  line_open_ = false;
  run_x_ = x;
  run_y_ = y;
  run_width_ = width;
  run_height_ = height;
  run_blanks_.clear();
  run_turned_ = false;
  pending_ = Pending::kBlankText;
}

void PdfDocument::open_turned_text(double x, double y, double along, double across) {
  open_text(x, y, along, across);
  run_turned_ = true;
}

void PdfDocument::start_text_run() {
  pending_ = Pending::kNone;
  put_font(kCourier);
  put_char_spacing(0);
  if (run_turned_) {
    if (run_width_ != turned_width_ || run_height_ != turned_height_ || turned_matrix_.empty()) {
      turned_width_ = run_width_;
      turned_height_ = run_height_;
      turned_matrix_ =
          "0 -" + stretched(0.837, run_width_) + " " + stretched(1.42, run_height_) + " 0 ";
    }
    separate();
    content_.put(turned_matrix_);
  } else if (run_width_ != courier_width_ || run_height_ != courier_height_ ||
             courier_matrix_.empty()) {
    courier_width_ = run_width_;
    courier_height_ = run_height_;
    courier_matrix_ = stretched(0.837, run_width_) + " 0 0 " + stretched(1.42, run_height_) + " ";
  }
  if (!run_turned_) {
    separate();
    content_.put(courier_matrix_);
  }
  put_number(run_x_);
  put_literal(" ");
  put_number(run_y_);
  put_literal(" Tm");
  start_string(Pending::kText);
  for (char blank : run_blanks_) put_text_byte(static_cast<unsigned char>(blank));
}

void PdfDocument::text_byte(int byte) {
  if (pending_ == Pending::kBlankText) {
    // Blanks beyond a piece's worth are written like any text, so that they
    // are held no longer.
    if ((byte == ' ' || byte < 32 || byte > 126) && run_blanks_.size() < kContentPiece) {
      run_blanks_ += static_cast<char>(byte);
      return;
    }
    start_text_run();
  }
  if (content_.size() > kContentPiece) split_content();
  if (pending_ == Pending::kText) put_text_byte(byte);
}

void PdfDocument::put_text_byte(int byte) {
  if (byte < 32 || byte > 126) {
    text_gaps_ = true;
    content_.put(")-" + std::to_string(kCourierWidth) + "(");
    return;
  }
  const CodeText& code = code_texts_[byte];
  std::memcpy(content_.reserve(kMaxPdfStringByte), code.text, kMaxPdfStringByte);
  content_.commit(code.size);
}

void PdfDocument::close_text() { flush_string(); }

int32_t PdfDocument::glyph_number(const GlyphRef& glyph, const fontfile::GlyphBitmap* bitmap) {
  SlotGlyphs& slot = slots_[glyph.slot];
  int32_t* number;
  if (glyph.from_unicode_file() && glyph.code_point < fontfile::kUnicodeCodePoints) {
    if (slot.unicode.empty()) slot.unicode.assign(fontfile::kUnicodeCodePoints, -1);
    number = &slot.unicode[glyph.code_point];
  } else if (glyph.from_unicode_file()) {
    auto found = slot.beyond.find(glyph.code_point);
    if (found == slot.beyond.end()) found = slot.beyond.emplace(glyph.code_point, -1).first;
    number = &found->second;
  } else if (glyph.text_code_point != 0) {
    auto found = slot.aliased.find(glyph.text_code_point);
    if (found == slot.aliased.end()) found = slot.aliased.emplace(glyph.text_code_point, -1).first;
    number = &found->second;
  } else if (fontfile::is_full_file_index(glyph.index)) {
    number = &slot.by_index[static_cast<std::size_t>(glyph.index)];
  } else {
    number = &slot.odd.emplace(glyph.index, -1).first->second;
  }
  if (*number >= 0) return *number;

  StoredGlyph stored;
  if (bitmap != nullptr) {
    stored.bitmap = *bitmap;
  } else {
    auto defined = slot.defined.find(glyph.index);
    if (defined != slot.defined.end()) stored.bitmap = defined->second;
  }
  const int lead = glyph.lead - 0xA1;
  const int trail = glyph.trail - 0xA1;
  if (glyph.from_unicode_file()) {
    // A vertical form, or a glyph turned, stands for the character of the text.
    stored.code_point = glyph.text_code_point != 0 ? glyph.text_code_point : glyph.code_point;
  } else if (glyph.text_code_point != 0) {
    stored.code_point = glyph.text_code_point;
  } else if (lead >= 0 && lead < fontfile::kFullRows && trail >= 0 &&
             trail < fontfile::kGlyphsPerRow) {
    const std::size_t record = static_cast<std::size_t>(lead * fontfile::kGlyphsPerRow + trail);
    if (record < code_points_.size()) stored.code_point = code_points_[record];
  }
  *number = static_cast<int32_t>(slot.glyphs.size());
  slot.glyphs.push_back(stored);
  if (*number % kGlyphsPerFont == 0) {
    const int resource = static_cast<int>(fonts_.size());
    slot.font_resources.push_back(resource);
    fonts_.push_back(Type3Font{new_object(), glyph.slot, *number / kGlyphsPerFont,
                               short_text("/" + font_name(resource) + " 1 Tf")});
  }
  return *number;
}

bool PdfDocument::keeps_glyph(const GlyphRef& glyph) const {
  kept_number_ = nullptr;
  if (glyph.slot >= fontfile::kFontSlots) return false;
  const SlotGlyphs& slot = slots_[glyph.slot];
  const int32_t* number = nullptr;
  if (glyph.from_unicode_file()) {
    if (glyph.code_point < slot.unicode.size()) {
      number = &slot.unicode[glyph.code_point];
    } else {
      const auto found = slot.beyond.find(glyph.code_point);
      if (found != slot.beyond.end()) number = &found->second;
    }
  } else if (glyph.text_code_point != 0) {
    const auto found = slot.aliased.find(glyph.text_code_point);
    if (found != slot.aliased.end()) number = &found->second;
  } else if (fontfile::is_full_file_index(glyph.index)) {
    number = &slot.by_index[static_cast<std::size_t>(glyph.index)];
  } else {
    const auto odd = slot.odd.find(glyph.index);
    if (odd != slot.odd.end()) number = &odd->second;
  }
  if (number == nullptr || *number < 0) return false;
  // The maps hold their entries in place as they grow, and by_index never
  // grows: the pointer stays good until the glyph is asked for again.
  kept_glyph_ = glyph;
  kept_number_ = number;
  return true;
}

void PdfDocument::draw_glyph(double x, double y, double width, double height, const GlyphRef& glyph,
                             const fontfile::GlyphBitmap& bitmap) {
  if (!page_open_ || glyph.slot >= fontfile::kFontSlots) return;
  place_glyph(x, y, width, height, glyph.slot, glyph_number(glyph, &bitmap));
}

void PdfDocument::call_glyph(double x, double y, double width, double height,
                             const GlyphRef& glyph) {
  if (!page_open_ || glyph.slot >= fontfile::kFontSlots) return;
  const bool kept = kept_number_ != nullptr && glyph.slot == kept_glyph_.slot &&
                    glyph.index == kept_glyph_.index &&
                    glyph.code_point == kept_glyph_.code_point &&
                    glyph.text_code_point == kept_glyph_.text_code_point;
  place_glyph(x, y, width, height, glyph.slot, kept ? *kept_number_ : glyph_number(glyph, nullptr));
}

// A glyph that stands where the text matrix has moved to after the glyphs
// before it on the line joins their string; any other starts a new line of
// the text matrix. The second glyph of a line sets the character spacing
// from the distance between the two, while the first is still unshown.
void PdfDocument::place_glyph(double x, double y, double width, double height,
                              fontfile::FontSlot slot, int32_t number) {
  if (pending_ == Pending::kText || pending_ == Pending::kBlankText) flush_string();
  if (content_.size() > kContentPiece) split_content();
  const int resource =
      slots_[slot].font_resources[static_cast<std::size_t>(number / kGlyphsPerFont)];
  bool continues = false;
  if (line_open_ && y == line_y_ && width == line_width_ && height == line_height_) {
    auto near = [](double a, double b) {
      return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
    };
    const double advance = width * (1 + char_spacing_);
    if (near(x, line_x_ + line_glyphs_ * advance)) {
      continues = true;
    } else if (line_glyphs_ == 1 && first_glyph_pending_ && width != 0 && std::isfinite(width)) {
      put_char_spacing((x - line_x_) / width - 1);
      continues = near(x, line_x_ + width * (1 + char_spacing_));
    }
  }
  if (!continues) start_glyph_line(x, y, width, height);
  // What follows a glyph on the hot path, written in place: at most ")Tj", a
  // font selection, "(" and an escaped code.
  char* const start = content_.reserve(3 + ShortText::kRoom + 1 + kMaxPdfStringByte);
  char* at = start;
  if (font_ != resource) {
    if (pending_ == Pending::kGlyphs) {
      std::memcpy(at, ")Tj", 3);
      at += 3;
      pending_ = Pending::kNone;
      text_gaps_ = false;
    }
    first_glyph_pending_ = false;
    const ShortText& selection = fonts_[static_cast<std::size_t>(resource)].selection;
    std::memcpy(at, selection.text, ShortText::kRoom);
    at += selection.size;
    note_page_font(resource);
    font_ = resource;
  }
  if (pending_ == Pending::kNone) {
    string_start_ = content_.size() + static_cast<std::size_t>(at - start);
    *at++ = '(';
    pending_ = Pending::kGlyphs;
  }
  const CodeText& code = code_texts_[number % kGlyphsPerFont];
  std::memcpy(at, code.text, kMaxPdfStringByte);
  at += code.size;
  content_.commit(static_cast<std::size_t>(at - start));
  if (!continues) first_glyph_pending_ = true;
  ++line_glyphs_;
}

// Kept out of line: a new line of glyphs is rare beside the glyphs on it.
void PdfDocument::start_glyph_line(double x, double y, double width, double height) {
  flush_string();
  if (columns_down_ && line_open_ && x == line_x_ && width == line_width_ &&
      height == line_height_ && height > 0) {
    // As exact as the matrix it spares: 1 to 9 boxes, the bottom reached
    // exactly by the subtraction a reader makes.
    const double boxes = (line_y_ - y) / height;
    if (boxes >= 1 && boxes <= 9 && boxes == std::floor(boxes) && line_y_ - boxes * height == y) {
      separate();
      const char move[] = {'0', ' ', '-', static_cast<char>('0' + static_cast<int>(boxes)),
                           ' ', 'T', 'd'};
      content_.put(move, sizeof move);
      line_y_ = y;
      line_glyphs_ = 0;
      return;
    }
  }
  if (width != glyph_width_ || height != glyph_height_ || glyph_matrix_.empty()) {
    glyph_width_ = width;
    glyph_height_ = height;
    glyph_matrix_ = format_pdf_number(width) + " 0 0 " + format_pdf_number(height) + " ";
  }
  separate();
  content_.put(glyph_matrix_);
  put_number(x);
  put_literal(" ");
  // The bottom and the height as the reader takes them, and the origin above
  // the bottom written in full, so that the font matrix brings the reader
  // back to the very bottom the PostScript names.
  std::size_t n = 0;
  if (const char* known = line_y_texts_.find(y, height, n)) {
    content_.put(known, n);
  } else {
    const double bottom = std::strtod(format_pdf_number(y).c_str(), nullptr);
    const double size = std::strtod(format_pdf_number(height).c_str(), nullptr);
    char* const at = content_.reserve(kMaxPdfNumberText);
    n = format_pdf_number(bottom + kGlyphBaseline * size, at, 17);
    line_y_texts_.keep(y, height, at, n);
    content_.commit(n);
  }
  put_literal(" Tm");
  line_open_ = true;
  line_x_ = x;
  line_y_ = y;
  line_width_ = width;
  line_height_ = height;
  line_glyphs_ = 0;
}

void PdfDocument::page_number_mark(int page_number) {
  if (!page_open_) return;
  flush_string();
  put_font(kCourier);
  put_char_spacing(0);
  separate();
  put_literal("14 0 0 14 ");
  put_number(page_number_x(paper_));
  put_literal(" 48 Tm(");
  content_.put(std::to_string(page_number));
  put_literal(")Tj");
  line_open_ = false;
}

void PdfDocument::split_content() {
  const Pending open = pending_;
  if (open == Pending::kText || open == Pending::kGlyphs) flush_string();
  // A reader joins the streams of a page into one content: the text object
  // and the text state carry over; only a string may not be cut.
  const int piece = new_object();
  emit_stream(piece, content_.data(), content_.size(), true);
  content_pieces_.push_back(piece);
  content_.clear();
  if (open == Pending::kText) start_string(Pending::kText);
}

void PdfDocument::end_page() {
  if (!page_open_) return;
  flush_string();
  separate();
  put_literal("ET\n");
  page_open_ = false;
  const int contents = new_object();
  emit_stream(contents, content_.data(), content_.size(), true);
  const int page = new_object();
  start_object(page);
  emit_literal("<</Type/Page/Parent 2 0 R/Resources<</Font<<");
  if (page_uses_courier_) emit_literal("/C 3 0 R");
  for (int resource : page_fonts_) {
    const Type3Font& font = fonts_[static_cast<std::size_t>(resource)];
    emit(font.selection.text, font.selection.size - 5);  // "/name", less " 1 Tf"
    emit(" " + std::to_string(font.object) + " 0 R");
  }
  emit_literal(">>>>/Contents ");
  if (content_pieces_.empty()) {
    emit(std::to_string(contents));
    emit_literal(" 0 R>>\nendobj\n");
  } else {
    emit_literal("[");
    for (int piece : content_pieces_) emit(std::to_string(piece) + " 0 R ");
    emit(std::to_string(contents));
    emit_literal(" 0 R]>>\nendobj\n");
    content_pieces_.clear();
  }
  objects_.mark_page(page);
}

void PdfDocument::write_fonts() {
  for (const Type3Font& font : fonts_) {
    const SlotGlyphs& slot = slots_[font.slot];
    const std::size_t first = static_cast<std::size_t>(font.group) * kGlyphsPerFont;
    const std::size_t count = std::min<std::size_t>(kGlyphsPerFont, slot.glyphs.size() - first);
    std::vector<uint32_t> code_points(count);
    for (std::size_t i = 0; i < count; ++i) code_points[i] = slot.glyphs[first + i].code_point;
    const bool mapped = !code_points_.empty();
    const int to_unicode = mapped ? new_object() : 0;
    const int first_proc = new_object();
    for (std::size_t i = 1; i < count; ++i) new_object();
    const int descriptor = new_object();
    // Song16-1 for the first 256 glyphs of song16.fon, Song16-2 for the next.
    const std::string name = face_name(font.slot) + "-" + std::to_string(font.group + 1);

    // /BaseFont is no key of a Type 3 font, but font lists (pdffonts) show
    // that name and no other; readers pass it over.
    std::string dict = "<</Type/Font/Subtype/Type3/Name/" + name + "/BaseFont/" + name +
                       "/FontBBox[0 -" + format_pdf_number(kGlyphBaseline) + " 1 " +
                       format_pdf_number(1 - kGlyphBaseline) +
                       "]/FontMatrix[1 0 0 1 0 0]/FontDescriptor " + std::to_string(descriptor) +
                       " 0 R/Resources<<>>/FirstChar 0/LastChar ";
    dict += std::to_string(count - 1);
    dict += "/Widths[";
    for (std::size_t i = 0; i < count; ++i) dict += i == 0 ? "1" : " 1";
    dict += "]/Encoding<</Type/Encoding/Differences[0";
    for (std::size_t i = 0; i < count; ++i) dict += "/g" + std::to_string(i);
    dict += "]>>/CharProcs<<";
    for (std::size_t i = 0; i < count; ++i) {
      dict += "/g" + std::to_string(i) + " " + std::to_string(first_proc + static_cast<int>(i)) +
              " 0 R";
    }
    dict += ">>";
    if (mapped) dict += "/ToUnicode " + std::to_string(to_unicode) + " 0 R";
    dict += ">>\nendobj\n";
    start_object(font.object);
    emit(dict);
    if (mapped) emit_stream(to_unicode, to_unicode_cmap(code_points), true);

    // The glyph's box is the unit square of glyph space moved down to below
    // the origin, which the image mask fills: set bits painted, the first row
    // at the top.
    static const char kDigits[] = "0123456789abcdef";
    const std::string lift = format_pdf_number(kGlyphBaseline);
    const std::string head = "1 0 0 -" + lift + " 1 " + format_pdf_number(1 - kGlyphBaseline) +
                             " d1\n1 0 0 1 0 -" + lift +
                             " cm\nBI/IM true/W 16/H 16/D[1 0]/F/AHx ID\n";
    for (std::size_t i = 0; i < count; ++i) {
      const fontfile::GlyphBitmap& bitmap = slot.glyphs[first + i].bitmap;
      std::string proc = head;
      if (bitmap.dots != 16) {
        const std::string side = std::to_string(bitmap.dots);
        proc.replace(proc.find("/W 16/H 16"), 10, "/W " + side + "/H " + side);
      }
      for (int b = 0; b < bitmap.byte_count(); ++b) {
        proc += kDigits[bitmap.bytes[b] >> 4];
        proc += kDigits[bitmap.bytes[b] & 15];
      }
      proc += ">\nEI\n";
      emit_stream(first_proc + static_cast<int>(i), proc, false);
    }
    start_object(descriptor);
    emit("<</Type/FontDescriptor/FontName/" + name + "/Flags 4/FontBBox[0 -" + lift + " 1 " +
         format_pdf_number(1 - kGlyphBaseline) + "]/ItalicAngle 0/Ascent " +
         format_pdf_number(1 - kGlyphBaseline) + "/Descent -" + lift +
         "/CapHeight 1/StemV 0>>\nendobj\n");
  }
}

void PdfDocument::end_document(DocumentEnd how) {
  if (page_open_) {
    if (how == DocumentEnd::kEndOfInput) {
      end_page();
    } else {
      page_open_ = false;
    }
  }
  // Readers refuse a document without pages (poppler calls a count of 0 a
  // syntax error), so one that stopped before its first page was finished,
  // on the page limit -e0 or a format error, gets one empty page.
  if (objects_.pages() == 0) {
    begin_page(1, 10, 10);
    end_page();
  }
  write_fonts();

  // The page list and the cross-reference table go out piece by piece: for a
  // document of millions of pages, either would be hundreds of megabytes.
  start_object(kPagesObject);
  emit("<</Type/Pages/Count " + std::to_string(objects_.pages()) + "/Kids[");
  for (int page = objects_.next_page(-1); page >= 0;) {
    emit(std::to_string(page) + " 0 R");
    page = objects_.next_page(page);
    if (page >= 0) emit_literal(" ");
  }
  emit("]/MediaBox[0 0 " + std::to_string(paper_.width) + " " + std::to_string(paper_.height) +
       "]>>\nendobj\n");

  const uint64_t xref = offset_;
  emit("xref\n0 " + std::to_string(objects_.count()) + "\n");
  emit_literal("0000000000 65535 f \n");
  for (int i = 1; i < objects_.count(); ++i) {
    char entry[32];
    const int n = std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                                static_cast<unsigned long long>(objects_.offset(i)));
    emit(entry, static_cast<std::size_t>(n));
  }
  emit("trailer\n<</Size " + std::to_string(objects_.count()) +
       "/Root 1 0 R/Info 4 0 R>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
  out_.flush();
}

}  // namespace glyphset

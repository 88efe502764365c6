#include "glyphfont/freetype_source.h"

#include <ft2build.h>
#include <iconv.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_FONT_FORMATS_H

#include "glyphfont/cell.h"
#include "glyphfont/font_metrics.h"
#include "glyphfont/freetype_library.h"

namespace glyphfont {
namespace {

constexpr int kSuperScale = 4;

enum class Coding { kUnicode, kGb2312, kBig5 };

std::string freetype_message(FT_Error error) { return freetype_error_text(error); }

// True when the bytes begin as a font of a format that FreeType reads.
bool starts_like_a_font(const std::string& bytes) {
  // TrueType and OpenType, WOFF, PCF, BDF, Type 1 and Windows FNT.
  static const std::string kSignatures[] = {
      std::string("\0\1\0\0", 4),
      "true",
      "typ1",
      "OTTO",
      "ttcf",
      "wOFF",
      "wOF2",
      "\1fcp",
      "STARTFONT",
      "%!PS-AdobeFont",
      "%!FontType1",
      "\x80\x01",
      "MZ",
  };
  for (const std::string& signature : kSignatures) {
    if (bytes.compare(0, signature.size(), signature) == 0) return true;
  }
  return false;
}

bool starts_with_no_case(const char* text, const char* prefix) {
  return text != nullptr && strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

long bdf_integer(FT_Face face, const char* name, long fallback) {
  BDF_PropertyRec property;
  if (FT_Get_BDF_Property(face, name, &property) != 0) return fallback;
  if (property.type == BDF_PROPERTY_TYPE_INTEGER) return property.u.integer;
  if (property.type == BDF_PROPERTY_TYPE_CARDINAL) return static_cast<long>(property.u.cardinal);
  return fallback;
}

}  // namespace

struct FreeTypeSource::State {
  std::string bytes;        // a font opened from memory; FreeType reads it while the face lives
  FreeTypeLibrary library;  // outlives the face: members go after the body of ~State
  FT_Face face = nullptr;
  Coding coding = Coding::kUnicode;
  iconv_t to_charset = reinterpret_cast<iconv_t>(-1);
  Placement placement;
  FT_Int32 load_flags = FT_LOAD_DEFAULT;
  FT_Render_Mode render_mode = FT_RENDER_MODE_MONO;

  // The image FreeType draws for a character; nothing when the font has no
  // glyph for it or cannot draw it.
  std::optional<InkImage> ink_image(uint32_t code_point);
  // The baseline that centres these hanzi, whole pixels at scale; nothing
  // when the font has none of them.
  std::optional<int> centred_baseline(const std::vector<uint32_t>& hanzi);

  ~State() {
    if (to_charset != reinterpret_cast<iconv_t>(-1)) iconv_close(to_charset);
    if (face != nullptr) FT_Done_Face(face);
  }

  // The font's code of a character: the code point itself, or its two-byte
  // GB 2312 or Big5 code. 0 when the charset has no such character.
  std::vector<FT_ULong> char_codes(uint32_t code_point) {
    if (coding == Coding::kUnicode) return {code_point};
    unsigned char in[4] = {
        static_cast<unsigned char>(code_point >> 24), static_cast<unsigned char>(code_point >> 16),
        static_cast<unsigned char>(code_point >> 8), static_cast<unsigned char>(code_point)};
    unsigned char out[8] = {};
    char* in_at = reinterpret_cast<char*>(in);
    size_t in_left = sizeof in;
    char* out_at = reinterpret_cast<char*>(out);
    size_t out_left = sizeof out;
    iconv(to_charset, nullptr, nullptr, nullptr, nullptr);
    size_t done = iconv(to_charset, &in_at, &in_left, &out_at, &out_left);
    if (done == static_cast<size_t>(-1) || sizeof out - out_left != 2) return {};
    FT_ULong code = FT_ULong{out[0]} << 8 | out[1];
    if (coding == Coding::kBig5) return {code};
    // GB 2312 fonts are meant to use the 0x2121 form; some carry the
    // EUC-CN bytes instead.
    return {code & 0x7F7F, code};
  }
};

FreeTypeSource::FreeTypeSource(std::unique_ptr<State> state) : state_(std::move(state)) {}
FreeTypeSource::~FreeTypeSource() = default;

std::unique_ptr<FreeTypeSource> FreeTypeSource::open_bytes(std::string bytes,
                                                           const FreeTypeOptions& options,
                                                           std::string* error) {
  auto state = std::make_unique<State>();
  state->bytes = std::move(bytes);
  return open_face(std::move(state), options, error);
}

std::unique_ptr<FreeTypeSource> FreeTypeSource::open_face(std::unique_ptr<State> state,
                                                          const FreeTypeOptions& options,
                                                          std::string* error) {
  *error = bdf_metric_out_of_range(state->bytes);
  if (!error->empty()) return nullptr;
  if (options.dots < 1 || options.dots > 256) {
    *error = "a cell of " + std::to_string(options.dots) + " pixels";
    return nullptr;
  }
  state->placement.dots = options.dots;
  FT_Error status = state->library.open();
  if (status != 0) {
    *error = freetype_message(status);
    return nullptr;
  }
  status = FT_New_Memory_Face(
      state->library.get(), reinterpret_cast<const FT_Byte*>(state->bytes.data()),
      static_cast<FT_Long>(state->bytes.size()), options.face_index, &state->face);
  // A driver that reads past the end of the bytes fails with a stream error,
  // whether they are a font cut off or short bytes of no font at all.
  if ((status == FT_Err_Invalid_Stream_Operation || status == FT_Err_Invalid_Stream_Read) &&
      !starts_like_a_font(state->bytes)) {
    status = FT_Err_Unknown_File_Format;
  }
  if (status != 0) {
    *error = freetype_message(status);
    if (status == FT_Err_Invalid_Argument) {
      *error = "no face " + std::to_string(options.face_index) + " in this font";
    }
    return nullptr;
  }
  FT_Face face = state->face;
  std::string format = FT_Get_Font_Format(face) != nullptr ? FT_Get_Font_Format(face) : "font";
  std::string description = format;
  std::string warning;

  const char* charset_encoding = nullptr;
  const char* charset_registry = nullptr;
  const bool bdf_charset = FT_Get_BDF_Charset_ID(face, &charset_encoding, &charset_registry) == 0;
  if (bdf_charset) {
    std::string charset = std::string(charset_registry ? charset_registry : "") + "-" +
                          (charset_encoding ? charset_encoding : "");
    const char* iconv_name = nullptr;
    if (starts_with_no_case(charset_registry, "ISO10646")) {
      state->coding = Coding::kUnicode;
      description += ", Unicode";
    } else if (starts_with_no_case(charset_registry, "GB2312")) {
      state->coding = Coding::kGb2312;
      iconv_name = "GB2312";
      description += ", GB 2312";
    } else if (starts_with_no_case(charset_registry, "BIG5")) {
      state->coding = Coding::kBig5;
      iconv_name = "BIG5";
      description += ", Big5";
    } else {
      *error = "charset " + charset + " is not Unicode, GB 2312 or Big5";
      return nullptr;
    }
    if (iconv_name != nullptr) {
      state->to_charset = iconv_open(iconv_name, "UTF-32BE");
      if (state->to_charset == reinterpret_cast<iconv_t>(-1)) {
        *error = std::string("iconv to ") + iconv_name + ": " + std::strerror(errno);
        return nullptr;
      }
      // A font in a national charset has one character map, of that charset.
      if (face->charmap == nullptr && face->num_charmaps > 0) {
        FT_Set_Charmap(face, face->charmaps[0]);
      }
    }
  } else if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    *error = "no Unicode character map";
    return nullptr;
  } else {
    description += ", Unicode";
  }

  // A bitmap strike: exactly 16 pixels in an outline font; in a bitmap font
  // the one nearest 16, a smaller one before a larger. The size is the em
  // (pixel size), not the line height, which may add a few rows of leading.
  auto pixels_of = [face](int i) {
    const FT_Bitmap_Size& size = face->available_sizes[i];
    int pixels = static_cast<int>((size.y_ppem + 32) >> 6);
    return pixels != 0 ? pixels : size.height;
  };
  const int kCell = state->placement.dots;
  auto nearer = [kCell](int pixels, int than) {
    const int a = std::abs(pixels - kCell), b = std::abs(than - kCell);
    return a < b || (a == b && pixels < than);
  };
  int strike = -1;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    int pixels = pixels_of(i);
    if (FT_IS_SCALABLE(face)) {
      if (pixels == kCell) strike = i;
    } else if (strike < 0 || nearer(pixels, pixels_of(strike))) {
      strike = i;
    }
  }

  Placement& placement = state->placement;
  std::string rendering;
  if (strike >= 0) {
    status = FT_Select_Size(face, strike);
    if (status != 0) {
      *error = freetype_message(status);
      return nullptr;
    }
    const FT_Size_Metrics& metrics = face->size->metrics;
    long ascent = bdf_integer(face, "FONT_ASCENT", (metrics.ascender + 32) >> 6);
    long descent = bdf_integer(face, "FONT_DESCENT", (-metrics.descender + 32) >> 6);
    const struct {
      const char* name;
      long value;
    } kMetrics[] = {
        {"FONT_ASCENT", ascent}, {"FONT_DESCENT", descent}, {"pixel size", pixels_of(strike)}};
    for (const auto& metric : kMetrics) {
      if (!metric_in_range(metric.value)) {
        *error = std::string(metric.name) + " " + std::to_string(metric.value) + " is beyond " +
                 std::to_string(kMaxMetric) + " pixels";
        return nullptr;
      }
    }
    long height = ascent + descent;
    ascent = std::clamp(ascent, -4L * kCell, 4L * kCell);
    placement.baseline = static_cast<int>(height < kCell ? ascent + (kCell - height) / 2 : ascent);
    state->load_flags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO;
    state->render_mode = FT_RENDER_MODE_MONO;
    const int pixels = pixels_of(strike);
    rendering = std::to_string(pixels) + "-pixel strike";
    if (pixels != kCell) {
      warning = "a " + std::to_string(pixels) + "-pixel bitmap font, not " + std::to_string(kCell) +
                ": " +
                (pixels < kCell ? "its glyphs are smaller than the cell"
                                : "glyphs too big for the cell are left to the next source");
    }
  } else if (!FT_IS_SCALABLE(face)) {
    *error = "no bitmap strike in this font";
    return nullptr;
  } else {
    // The em box fills the cell; the baseline divides it as the face's
    // ascender and descender divide their sum, unless the hanzi say better.
    double ascender = face->ascender;
    double descender = face->descender;
    if (ascender - descender <= 0) {
      ascender = 0.88 * face->units_per_EM;
      descender = ascender - face->units_per_EM;
    }
    double baseline = kCell * ascender / (ascender - descender);
    if (options.rendering == FreeTypeOptions::kSupersampled) {
      placement.scale = kSuperScale;
      placement.threshold = options.threshold;
      status = FT_Set_Pixel_Sizes(face, kCell * kSuperScale, kCell * kSuperScale);
      // Hinting would snap stems to the 64-pixel grid, which then no longer
      // shares the 16-pixel one.
      state->load_flags = FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING;
      state->render_mode = FT_RENDER_MODE_NORMAL;
      char text[80];
      std::snprintf(text, sizeof text, "outlines supersampled 4x, ink from %.2f coverage",
                    options.threshold);
      rendering = text;
    } else if (options.rendering == FreeTypeOptions::kLight) {
      // Light hinting moves the outline only up and down, so that each
      // horizontal stroke covers whole rows and all of them come out of one
      // weight; the columns keep the design's proportions.
      placement.threshold = options.threshold;
      status = FT_Set_Pixel_Sizes(face, kCell, kCell);
      state->load_flags = FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;
      state->render_mode = FT_RENDER_MODE_LIGHT;
      char text[80];
      std::snprintf(text, sizeof text, "outlines hinted light, ink from %.2f coverage",
                    options.threshold);
      rendering = text;
    } else {
      status = FT_Set_Pixel_Sizes(face, kCell, kCell);
      state->load_flags = FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO;
      state->render_mode = FT_RENDER_MODE_MONO;
      rendering = "outlines hinted monochrome";
    }
    if (status != 0) {
      *error = freetype_message(status);
      return nullptr;
    }
    placement.baseline = static_cast<int>(std::lround(baseline * placement.scale));
  }
  std::optional<int> centred = state->centred_baseline(options.centre_on);
  if (centred) placement.baseline = *centred;
  if (options.baseline) placement.baseline = *options.baseline * std::max(placement.scale, 1);

  // A collection's faces differ in name only; a number alone says nothing.
  if (face->num_faces > 1) {
    description +=
        ", face " + std::to_string(options.face_index) + " of " + std::to_string(face->num_faces);
    if (face->family_name != nullptr) {
      description += std::string(": ") + face->family_name;
      if (face->style_name != nullptr) description += std::string(" ") + face->style_name;
    }
  }
  description += ", " + rendering;
  char baseline_text[64];
  std::snprintf(baseline_text, sizeof baseline_text, ", baseline %g%s",
                static_cast<double>(placement.baseline) / std::max(placement.scale, 1),
                centred ? " (hanzi centred)" : "");
  description += baseline_text;

  std::unique_ptr<FreeTypeSource> source(new FreeTypeSource(std::move(state)));
  source->description_ = description;
  source->warning_ = warning;
  source->outlines_ = strike < 0;
  return source;
}

std::optional<InkImage> FreeTypeSource::State::ink_image(uint32_t code_point) {
  FT_UInt index = 0;
  for (FT_ULong code : char_codes(code_point)) {
    index = FT_Get_Char_Index(face, code);
    if (index != 0) break;
  }
  if (index == 0) return std::nullopt;
  if (FT_Load_Glyph(face, index, load_flags) != 0) return std::nullopt;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, render_mode) != 0) {
    return std::nullopt;
  }

  const FT_Bitmap& bits = slot->bitmap;
  // A damaged BDF glyph can come with a box but no bits (no BITMAP line);
  // a glyph whose rows are shorter than its width is as unusable.
  if (bits.width > 0 && bits.rows > 0) {
    const unsigned row_bytes =
        bits.pixel_mode == FT_PIXEL_MODE_MONO ? (bits.width + 7) / 8 : bits.width;
    if (bits.buffer == nullptr || static_cast<unsigned>(std::abs(bits.pitch)) < row_bytes) {
      return std::nullopt;
    }
  }
  // Nor is an image four cells wide or high, or placed beyond any sane
  // range: no font for a 16-pixel cell has one, and a hostile one could
  // make each glyph cost megabytes.
  const unsigned most_pixels = 4 * static_cast<unsigned>(placement.dots) *
                               static_cast<unsigned>(std::max(placement.scale, 1));
  const long farthest = kMaxMetric * std::max(placement.scale, 1);
  if (bits.width > most_pixels || bits.rows > most_pixels ||
      std::labs(slot->bitmap_left) > farthest || std::labs(slot->bitmap_top) > farthest) {
    return std::nullopt;
  }
  InkImage image;
  image.width = static_cast<int>(bits.width);
  image.height = static_cast<int>(bits.rows);
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  image.coverage.assign(static_cast<size_t>(image.width) * image.height, 0);
  for (int y = 0; y < image.height; ++y) {
    // A negative pitch stores the bottom row first.
    const int pitch = std::abs(bits.pitch);
    const int stored = bits.pitch < 0 ? image.height - 1 - y : y;
    const unsigned char* row = bits.buffer + static_cast<ptrdiff_t>(stored) * pitch;
    for (int x = 0; x < image.width; ++x) {
      uint8_t value = 0;
      switch (bits.pixel_mode) {
      case FT_PIXEL_MODE_MONO:
        value = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
        break;
      case FT_PIXEL_MODE_GRAY:
        value = static_cast<uint8_t>(row[x] * 255 / std::max<int>(bits.num_grays - 1, 1));
        // A strike drawn in gray levels is still a bitmap: half is ink.
        if (placement.scale == 1 && render_mode != FT_RENDER_MODE_LIGHT) {
          value = value >= 128 ? 255 : 0;
        }
        break;
      default:
        return std::nullopt;
      }
      image.coverage[static_cast<size_t>(y) * image.width + x] = value;
    }
  }
  return image;
}

std::optional<int> FreeTypeSource::State::centred_baseline(const std::vector<uint32_t>& hanzi) {
  // The mean of the ink's vertical centres, in pixels (at scale) above the
  // baseline, over the hanzi the font has.
  double sum = 0;
  int measured = 0;
  for (uint32_t code_point : hanzi) {
    std::optional<InkImage> image = ink_image(code_point);
    if (!image) continue;
    int y0 = image->height, y1 = -1;
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        if (image->coverage[static_cast<size_t>(y) * image->width + x] == 0) continue;
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    if (y1 < 0) continue;
    sum += image->top - (y0 + y1 + 1) / 2.0;
    ++measured;
  }
  if (measured == 0) return std::nullopt;
  const int scale = std::max(placement.scale, 1);
  const double baseline = placement.dots * scale / 2.0 + sum / measured;
  return static_cast<int>(std::lround(baseline / scale)) * scale;
}

std::optional<fontfile::GlyphBitmap> FreeTypeSource::glyph(uint32_t code_point) {
  std::optional<InkImage> image = state_->ink_image(code_point);
  if (!image) return std::nullopt;
  return place_in_cell(*image, state_->placement);
}

std::optional<std::vector<uint8_t>> FreeTypeSource::coverage(uint32_t code_point) {
  std::optional<InkImage> image = state_->ink_image(code_point);
  if (!image) return std::nullopt;
  return cell_coverage(*image, state_->placement);
}

int FreeTypeSource::baseline() const {
  return state_->placement.baseline / std::max(state_->placement.scale, 1);
}

}  // namespace glyphfont

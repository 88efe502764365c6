/*
 * Turns one source request and the whole bytes of its file into an OpenedSource, picking the
 * reader by the path's ending: .hex or .hex.gz, .fon, .uni, or FreeType for anything else. Each
 * reader first checks the bytes; a refusal returns at once with only `error` set and `glyphs`
 * null. An accepted source may then be wrapped in a TraditionalSource and, around that, an
 * ExceptSource, always in this order. Last, the source is dropped unless it draws at least one GB
 * 2312 hanzi of `code_points`, the record table in which 0 marks a record with no character.
 */
#include "glyphfont/source_opener.h"

#include <unordered_set>

#include "glyphfont/font_builder.h"
#include "glyphfont/freetype_source.h"
#include "glyphfont/gb_unicode.h"
#include "glyphfont/hex_font.h"

namespace glyphfont {
namespace {

// A suffix longer than the text is false before `compare` is reached, so the offset never goes
// below zero.
bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every eighth hanzi of GB 2312: enough to find where a font's hanzi stand.
std::vector<uint32_t> hanzi_sample(const std::vector<uint32_t>& code_points) {
  std::vector<uint32_t> sample;
  // Starts at the first hanzi record and takes every eighth; records whose entry is 0 hold no
  // character and are left out.
  for (size_t g = fontfile::kFirstHanziRecord; g < code_points.size(); g += 8) {
    if (code_points[g] != 0) sample.push_back(code_points[g]);
  }
  return sample;
}

}  // namespace

OpenedSource open_source(const SourceRequest& request, std::string bytes,
                         const std::vector<uint32_t>& code_points,
                         const std::shared_ptr<const TraditionalForms>& forms) {
  OpenedSource opened;
  // The bytes come already inflated, so both endings are read alike.
  if (ends_with(request.path, ".hex") || ends_with(request.path, ".hex.gz")) {
    // Unifont only draws 16-dot glyphs, so any other size is refused before parsing.
    if (request.dots != 16) {
      opened.error = "a Unifont .hex draws 16 dots, not " + std::to_string(request.dots);
      return opened;
    }
    HexFont hex = parse_hex_font(bytes);
    // Refused only when nothing at all was read; malformed lines among good ones just give a
    // warning.
    if (hex.wide_glyphs.empty() && hex.narrow_bitmaps.empty()) {
      opened.error = "no glyphs: not a Unifont .hex file?";
      return opened;
    }
    if (hex.malformed_lines > 0) {
      opened.warning = "skipped " + std::to_string(hex.malformed_lines) + " malformed lines";
    }
    opened.description = "Unifont .hex";
    opened.glyphs = std::make_unique<HexSource>(std::move(hex));
  } else if (ends_with(request.path, ".fon")) {
    // Only the length is checked: the file must hold at least one glyph's bytes at the requested
    // size.
    if (bytes.size() < static_cast<size_t>(fontfile::glyph_bytes(request.dots))) {
      opened.error = "too short for a font file";
      return opened;
    }
    const std::string side = std::to_string(request.dots);
    opened.description = side + "x" + side + " font file";
    opened.glyphs = std::make_unique<FontFileSource>(std::move(bytes), code_points, request.dots);
  } else if (ends_with(request.path, ".uni")) {
    // The header names the dot size, so a Unicode file made for another size is refused here.
    if (bytes.compare(0, fontfile::kUnicodeHeaderBytes, fontfile::unicode_header(request.dots)) !=
        0) {
      opened.error =
          "not a " + std::to_string(request.dots) + "-dot Unicode glyph file (no GLYPHUNI header)";
      return opened;
    }
    opened.description = "Unicode glyph file";
    opened.glyphs = std::make_unique<UnicodeFileSource>(std::move(bytes), request.dots);
  } else {
    FreeTypeOptions options;
    options.face_index = request.face_index;
    // Monochrome takes precedence over light; with neither, glyphs are supersampled.
    options.rendering = request.monochrome ? FreeTypeOptions::kMonochrome
                        : request.light    ? FreeTypeOptions::kLight
                                           : FreeTypeOptions::kSupersampled;
    // A threshold of 0 or less keeps the default from FreeTypeOptions.
    if (request.threshold > 0) options.threshold = request.threshold;
    options.dots = request.dots;
    options.baseline = request.baseline;
    options.centre_on = hanzi_sample(code_points);
    std::unique_ptr<FreeTypeSource> font =
        FreeTypeSource::open_bytes(std::move(bytes), options, &opened.error);
    // On failure `open_bytes` has already written the reason into `opened.error`, and `glyphs`
    // stays null.
    if (!font) return opened;
    // Set only for fonts drawn from outlines, so bitmap-only faces leave `outline_baseline` empty.
    if (font->draws_outlines()) opened.outline_baseline = font->baseline();
    opened.description = font->description();
    opened.warning = font->warning();
    opened.glyphs = std::move(font);
  }
  if (request.traditional) {
    opened.glyphs = std::make_unique<TraditionalSource>(forms, std::move(opened.glyphs));
  }
  if (!request.except.empty()) {
    std::unordered_set<uint32_t> left_out;
    std::unordered_set<int> records;
    for (const auto& [first, last] : request.except) {
      // Ranges are inclusive and clipped at the end of the table; empty records are skipped.
      for (int g = first; g <= last && g < static_cast<int>(code_points.size()); ++g) {
        if (code_points[g] == 0) continue;
        records.insert(g);
        // Every code point that `code_points_for` gives for the record's character is left out,
        // while `records` counts each record once, so the description counts characters rather
        // than code points.
        for (uint32_t cp : code_points_for(code_points[g])) left_out.insert(cp);
      }
    }
    opened.description += ", except " + std::to_string(records.size()) + " characters";
    opened.glyphs = std::make_unique<ExceptSource>(std::move(opened.glyphs), std::move(left_out));
  }
  // Checked after the wrappers, so an exception list covering every hanzi also gets the source
  // refused.
  if (!draws_any_hanzi(*opened.glyphs, code_points)) {
    opened.glyphs.reset();
    opened.error = "no glyph for any GB 2312 hanzi";
  }
  return opened;
}

}  // namespace glyphfont

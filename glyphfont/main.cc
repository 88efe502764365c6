// glyphfont: writes a 16x16 GB 2312 font file from one or more source fonts,
// describes font files, and writes the specimen text.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "glyphfont/command_line.h"
#include "glyphfont/cell.h"
#include "glyphfont/coverage_report.h"
#include "glyphfont/font_builder.h"
#include "glyphfont/font_info.h"
#include "glyphfont/font_io.h"
#include "glyphfont/freetype_source.h"
#include "glyphfont/gb_unicode.h"
#include "glyphfont/glyph_source.h"
#include "glyphfont/hex_font.h"
#include "glyphfont/sample_sheet.h"
#include "glyphfont/traditional_forms.h"
#include "platform/error_report.h"

namespace {

using namespace glyphfont;

[[noreturn]] void fail(const std::string& subject, const std::string& description) {
  std::fprintf(stderr, "glyphfont: %s: %s\n", subject.c_str(), description.c_str());
  std::exit(1);
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What every source of a run shares.
struct Run {
  std::vector<uint32_t> code_points;
  std::shared_ptr<const TraditionalForms> forms;  // loaded on first use
};

// One source of the chain, opened; ends the run when it cannot be used.
std::unique_ptr<GlyphSource> open_source(Run& run, const SourceRequest& request, SourceLabel* label) {
  std::unique_ptr<GlyphSource> source;
  label->name = request.path;
  if (ends_with(request.path, ".hex") || ends_with(request.path, ".hex.gz")) {
    std::string text, error;
    if (!read_source(request.path, &text, &error)) fail(request.path, error);
    HexFont hex = parse_hex_font(text);
    if (hex.wide_glyphs.empty() && hex.narrow_bitmaps.empty()) {
      fail(request.path, "no glyphs: not a Unifont .hex file?");
    }
    if (hex.malformed_lines > 0) {
      std::fprintf(stderr, "glyphfont: %s: skipped %d malformed lines\n", request.path.c_str(),
                   hex.malformed_lines);
    }
    label->description = "Unifont .hex";
    source = std::make_unique<HexSource>(std::move(hex));
  } else if (ends_with(request.path, ".fon")) {
    std::string bytes, error;
    if (!read_source(request.path, &bytes, &error)) fail(request.path, error);
    if (bytes.size() < static_cast<size_t>(fontfile::kGlyphBytes)) {
      fail(request.path, "too short for a font file");
    }
    label->description = "16x16 font file";
    source = std::make_unique<FontFileSource>(std::move(bytes), run.code_points);
  } else {
    FreeTypeOptions options;
    options.face_index = request.face_index;
    options.rendering = request.monochrome ? FreeTypeOptions::kMonochrome
                                        : FreeTypeOptions::kSupersampled;
    std::string error;
    std::unique_ptr<FreeTypeSource> font = FreeTypeSource::open(request.path, options, &error);
    if (!font) fail(request.path, error);
    label->description = font->description();
    source = std::move(font);
  }
  if (request.traditional) {
    if (!run.forms) {
      std::string error;
      run.forms = TraditionalForms::open(&error);
      if (!run.forms) fail("traditional forms", error);
    }
    label->name = "traditional forms of " + request.path;
    source = std::make_unique<TraditionalSource>(run.forms, std::move(source));
  }

  // A font without hanzi (a Latin font, a file of symbols) is a mistake in
  // the chain, not a source that merely lacks a few characters.
  bool has_hanzi = false;
  for (size_t g = (0xB0 - 0xA1) * 94; g < run.code_points.size() && !has_hanzi; ++g) {
    if (run.code_points[g] == 0) continue;
    std::optional<fontfile::GlyphBitmap> glyph = source->glyph(run.code_points[g]);
    has_hanzi = glyph && !is_blank(*glyph);
  }
  if (!has_hanzi) fail(request.path, "no glyph for any GB 2312 hanzi");
  return source;
}

int describe_fonts(const std::vector<SourceRequest>& files, const std::vector<uint32_t>& code_points) {
  for (size_t i = 0; i < files.size(); ++i) {
    std::string bytes, error;
    if (!read_source(files[i].path, &bytes, &error)) fail(files[i].path, error);
    if (i > 0) std::fputs("\n", stdout);
    std::fputs(font_info_text(files[i].path, describe_font_file(bytes, code_points)).c_str(),
               stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (line.action == CommandLine::kHelp) {
    std::fputs(kUsageText, stdout);
    return 0;
  }
  if (line.action == CommandLine::kUsageError) {
    std::fprintf(stderr, "glyphfont: %s\nTry 'glyphfont --help' for more information.\n",
                 line.problem.c_str());
    return 2;
  }

  Run run;
  std::optional<std::vector<uint32_t>> code_points = gb2312_code_points();
  if (!code_points) platform::fail_with("glyphfont: iconv from GB2312", errno);
  run.code_points = std::move(*code_points);

  if (line.action == CommandLine::kInfo) return describe_fonts(line.sources, run.code_points);
  if (line.action == CommandLine::kSpecimen) {
    if (!write_file_atomically(line.specimen, specimen_text(run.code_points))) {
      platform::fail_with("glyphfont: " + line.specimen, errno);
    }
    return 0;
  }

  std::vector<std::unique_ptr<GlyphSource>> sources;
  std::vector<GlyphSource*> chain;
  std::vector<SourceLabel> labels;
  for (const SourceRequest& request : line.sources) {
    labels.emplace_back();
    sources.push_back(open_source(run, request, &labels.back()));
    chain.push_back(sources.back().get());
  }

  ChainedFont font = build_font(run.code_points, chain);
  if (!write_file_atomically(line.output, font.font.bytes)) {
    platform::fail_with("glyphfont: " + line.output, errno);
  }
  if (!line.report.empty() &&
      !write_file_atomically(line.report,
                             coverage_report(line.output, run.code_points, font, labels))) {
    platform::fail_with("glyphfont: " + line.report, errno);
  }
  std::fputs(coverage_summary(line.output, run.code_points, font, labels).c_str(), stdout);
  return 0;
}

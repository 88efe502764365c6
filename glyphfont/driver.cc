#include "glyphfont/driver.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fontfile/unicode_font.h"
#include "glyphfont/command_line.h"
#include "glyphfont/coverage_report.h"
#include "glyphfont/font_builder.h"
#include "glyphfont/font_info.h"
#include "glyphfont/font_io.h"
#include "glyphfont/gb_unicode.h"
#include "glyphfont/sample_sheet.h"
#include "glyphfont/source_opener.h"
#include "glyphfont/stroke_check.h"
#include "glyphfont/traditional_forms.h"
#include "glyphfont/unicode_builder.h"
#include "platform/error_report.h"
#include "platform/out_buffer.h"

namespace glyphfont {
namespace {

const char kVersionText[] = "glyphfont (glyphset) " GLYPHSET_VERSION "\n";

// Every message of glyphfont names the program first: it also runs inside
// builds, where its lines mix with those of other tools.
[[noreturn]] void fail(const std::string& subject, const std::string& description) {
  platform::fail_saying("glyphfont: " + subject, description);
}
[[noreturn]] void fail(const std::string& subject, int error_code) {
  platform::fail_with("glyphfont: " + subject, error_code);
}
void warn(const std::string& subject, const std::string& description) {
  const std::string text = platform::error_form("glyphfont: " + subject, description);
  platform::write_all(STDERR_FILENO, text.data(), text.size());
}

// What one run holds from its start to its end.
struct FontRun {
  CommandLine line;
  std::vector<uint32_t> code_points;              // gb2312_code_points()
  std::shared_ptr<const TraditionalForms> forms;  // loaded on first use
  platform::OutBuffer out{STDOUT_FILENO};
};

// Hands out everything written to standard output; a full disk or a reader
// that went away fails the run.
void finish_output(FontRun& run) {
  run.out.flush();
  if (run.out.failed()) fail("stdout", run.out.error());
}

// What standard output holds so far goes out first, so that an output named
// /dev/stdout comes after it.
void write_file_or_fail(FontRun& run, const std::string& path, const std::string& bytes) {
  run.out.flush();
  int error = write_output(path, bytes);
  if (error != 0) fail(path, error);
}

// Refuses a run that would write over one of the files it reads: an output
// (or standard output, when it is a regular file) that is one of the
// sources, and the report when it is the font itself.
void refuse_outputs_that_are_inputs(const FontRun& run) {
  const CommandLine& line = run.line;
  std::vector<std::pair<std::string, std::optional<FileIdentity>>> outputs;
  if (line.action == CommandLine::kRun) {
    outputs.emplace_back(line.output, identity_of(line.output));
    if (!line.report.empty()) {
      if (output_place(line.report) == output_place(line.output) &&
          !is_device_or_fifo(line.output)) {
        fail(line.report, "refused, it is also the font file written (-o " + line.output + ")");
      }
      outputs.emplace_back(line.report, identity_of(line.report));
    }
  }
  outputs.emplace_back("stdout", identity_of(STDOUT_FILENO));
  for (const SourceRequest& source : line.sources) {
    std::optional<FileIdentity> read = identity_of(source.path);
    if (!read) continue;
    for (const auto& [name, written] : outputs) {
      if (written && *written == *read) fail(name, "refused, it is also the source " + source.path);
    }
  }
}

void load_code_points(FontRun& run) {
  std::optional<std::vector<uint32_t>> code_points = gb2312_code_points();
  if (!code_points) fail("iconv from GB2312", errno);
  run.code_points = std::move(*code_points);
}

void describe_fonts(FontRun& run) {
  for (size_t i = 0; i < run.line.sources.size(); ++i) {
    const std::string& path = run.line.sources[i].path;
    std::string error;
    int64_t size = 0;
    int fd = open_regular_file(path, &size, &error);
    if (fd < 0) fail(path, error);
    if (i > 0) run.out.put('\n');
    // A Unicode glyph file is told by its header, whatever its name.
    std::string head(static_cast<size_t>(fontfile::kUnicodeRecordsAt), '\0');
    ssize_t got = ::pread(fd, head.data(), head.size(), 0);
    if (got < 0) fail(path, errno);
    head.resize(static_cast<size_t>(got));
    if (head.compare(0, fontfile::kUnicodeHeaderBytes, fontfile::unicode_header(16)) == 0) {
      ::close(fd);
      run.out.write(unicode_font_info_text(
          path, describe_unicode_widths(size, head.substr(fontfile::kUnicodeHeaderBytes))));
      continue;
    }
    FontInfo info;
    int read_error = describe_font_file(fd, size, run.code_points, &info);
    ::close(fd);
    if (read_error != 0) fail(path, read_error);
    run.out.write(font_info_text(path, info));
  }
}

// The next source of the chain, read and opened, with its label for the
// summary and the report in `label`. For an outline font, `reference` gets
// the same font drawn with anti-aliasing and no hinting, on the same
// baseline, for the stroke check.
std::unique_ptr<GlyphSource> open_next_source(FontRun& run, const SourceRequest& request,
                                              SourceLabel* label,
                                              std::unique_ptr<GlyphSource>* reference) {
  std::string bytes, error;
  if (!read_source(request.path, &bytes, &error)) fail(request.path, error);
  label->name = request.path;
  if (request.traditional) {
    if (!run.forms) {
      run.forms = TraditionalForms::open(&error);
      if (!run.forms) fail("traditional forms", error);
    }
    label->name = "traditional forms of " + request.path;
  }
  // Kept for a second opening; an outline is told only once it is opened.
  std::string reference_bytes;
  if (reference != nullptr) reference_bytes = bytes;
  OpenedSource source = open_source(request, std::move(bytes), run.code_points, run.forms);
  if (!source.glyphs) fail(request.path, source.error);
  if (!source.warning.empty()) warn(request.path, source.warning);
  label->description = source.description;
  if (reference != nullptr) reference->reset();
  if (source.outline_baseline && reference != nullptr) {
    SourceRequest drawn = request;
    drawn.monochrome = false;
    drawn.light = false;
    drawn.threshold = 0.5;
    drawn.baseline = source.outline_baseline;
    OpenedSource twin = open_source(drawn, std::move(reference_bytes), run.code_points, run.forms);
    *reference = std::move(twin.glyphs);
  }
  return std::move(source.glyphs);
}

// The records that `number`, an outline source, filled, checked against
// its anti-aliased drawing.
void check_source_strokes(const ChainedFont& font, int number,
                          const std::vector<uint32_t>& code_points, GlyphSource& reference,
                          std::vector<StrokeFault>* faults) {
  for (size_t g = 0; g < font.source_of.size() && g < code_points.size(); ++g) {
    if (font.source_of[g] != number) continue;
    fontfile::GlyphBitmap bitmap;
    bitmap.dots = font.dots;
    const int n = bitmap.byte_count();
    std::copy_n(font.bytes.begin() + static_cast<std::ptrdiff_t>(g * n), n, bitmap.bytes.begin());
    for (uint32_t asked : code_points_for(code_points[g])) {
      std::optional<std::vector<uint8_t>> coverage = reference.coverage(asked);
      if (!coverage) continue;
      StrokeCheck check = check_strokes(bitmap, *coverage);
      if (check.faulty()) faults->push_back({static_cast<int>(g), code_points[g], check});
      break;
    }
  }
}

void make_font(FontRun& run) {
  ChainedFont font = empty_font(run.code_points, run.line.dots);
  std::vector<SourceLabel> labels;
  std::vector<StrokeFault> faults;
  bool checked = false;
  for (const SourceRequest& request : run.line.sources) {
    labels.emplace_back();
    std::unique_ptr<GlyphSource> reference;
    std::unique_ptr<GlyphSource> source =
        open_next_source(run, request, &labels.back(), &reference);
    add_source(font, run.code_points, *source);
    if (reference) {
      checked = true;
      check_source_strokes(font, static_cast<int>(labels.size()) - 1, run.code_points, *reference,
                           &faults);
    }
  }
  const std::string& output = run.line.output;
  write_file_or_fail(run, output, font.bytes);
  const std::string strokes = checked ? stroke_report(faults, true) : std::string();
  if (!run.line.report.empty()) {
    write_file_or_fail(run, run.line.report,
                       coverage_report(output, run.code_points, font, labels) +
                           (checked ? "\n" + strokes : std::string()));
  }
  run.out.write(coverage_summary(output, run.code_points, font, labels));
  if (checked) run.out.write(output + ": " + strokes.substr(0, strokes.find('\n') + 1));
}

void make_unicode_font(FontRun& run) {
  UnicodeChainedFont font = empty_unicode_font(run.line.dots);
  std::vector<SourceLabel> labels;
  for (const SourceRequest& request : run.line.sources) {
    labels.emplace_back();
    std::unique_ptr<GlyphSource> source = open_next_source(run, request, &labels.back(), nullptr);
    add_unicode_source(font, *source);
  }
  const std::string& output = run.line.output;
  write_file_or_fail(run, output, font.bytes);
  if (!run.line.report.empty()) {
    write_file_or_fail(run, run.line.report, unicode_coverage_report(output, font, labels));
  }
  run.out.write(unicode_coverage_summary(output, font, labels));
}

}  // namespace

int run_glyphfont(int argc, const char* const* argv) {
  // A reader that goes away shows as a failed write ("stdout: Broken pipe"),
  // and a file size limit as one that fails with EFBIG, naming the file; a
  // death by signal would say nothing.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  remove_temporary_file_on_signals();

  FontRun run;
  run.line = parse_command_line(std::vector<std::string>(argv + (argc > 0), argv + argc));
  switch (run.line.action) {
  case CommandLine::kHelp:
    run.out.write(kUsageText, std::strlen(kUsageText));
    finish_output(run);
    return 0;
  case CommandLine::kVersion:
    run.out.write_literal(kVersionText);
    finish_output(run);
    return 0;
  case CommandLine::kUsageError: {
    const std::string text =
        "glyphfont: " + run.line.problem + "\nTry 'glyphfont --help' for more information.\n";
    platform::write_all(STDERR_FILENO, text.data(), text.size());
    return 2;
  }
  case CommandLine::kInfo:
  case CommandLine::kSpecimen:
  case CommandLine::kRun:
    break;
  }

  refuse_outputs_that_are_inputs(run);
  load_code_points(run);
  if (run.line.action == CommandLine::kInfo) {
    describe_fonts(run);
  } else if (run.line.action == CommandLine::kSpecimen) {
    write_file_or_fail(run, run.line.specimen, specimen_text(run.code_points));
  } else if (run.line.unicode) {
    make_unicode_font(run);
  } else {
    make_font(run);
  }
  finish_output(run);
  return 0;
}

}  // namespace glyphfont

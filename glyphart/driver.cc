#include "glyphart/driver.h"

#include <unistd.h>

#include <cerrno>

#include "fontfile/font_search.h"
#include "platform/error_report.h"

namespace glyphart {

namespace {

constexpr int kLineFeed = 10;
constexpr int kFirstLeadByte = 0xA1;

// Prints the block once its cells reach the limit. Signed on purpose: a
// negative limit prints every cell as a block of its own.
bool reached_limit(const ArtRun& run) { return run.line.column >= run.settings.max_columns; }

}  // namespace

void print_art(ArtRun& run, platform::TextInput& in, platform::OutBuffer& out) {
  out.put('\n');
  for (int b = in.get(); b != platform::TextInput::kEnd; b = in.get()) {
    if (b == kLineFeed) {
      flush_line(run.line, out);
    } else {
      if (b >= kFirstLeadByte) {
        int trail = in.get();
        fontfile::GlyphIndex g = fontfile::glyph_index_for(b, trail, run.row_gap);
        draw_glyph(run.line, fontfile::read_glyph_bitmap(run.font, g));
      } else {
        draw_ascii(run.line, b);
      }
      if (reached_limit(run)) flush_line(run.line, out);
    }
    // A closed pipe or full disk would otherwise go on eating the whole input.
    if (out.failed()) return;
  }
  if (in.error() != 0) return;
  if (run.line.column != 0) flush_line(run.line, out);
  out.put('\n');
}

int run_glyphart(int argc, const char* const* argv) {
  const CommandLine command = read_command_line(argc, argv);
  platform::OutBuffer out(STDOUT_FILENO);
  if (command.show_usage) {
    out.write(usage_text(argc > 0 ? argv[0] : ""));
    out.flush();
    if (out.failed()) platform::fail_with("stdout", out.error());
    return 0;
  }
  // No system call has failed yet, so these two report with code 0 ("Success").
  if (settings_refused(command.settings)) platform::fail_with("maxcol/maxrow", 0);
  if (!command.input_path) platform::fail_with("No input file", 0);

  platform::TextInput in;
  if (!in.open(command.input_path->c_str())) platform::fail_with(*command.input_path, errno);
  ArtRun run(command.settings);
  // A bare name missing here is looked for along GLYPHSET_FONT_PATH and in the
  // installed fonts; the report still names font_path as it was given.
  if (!fontfile::open_font(run.font, run.settings.font_path)) {
    platform::fail_with(run.settings.font_path, errno);
  }
  run.row_gap = fontfile::row_gap_for(run.font.size());

  print_art(run, in, out);
  out.flush();
  if (in.error() != 0) platform::fail_with(*command.input_path, in.error());
  if (out.failed()) platform::fail_with("stdout", out.error());
  return 0;
}

}  // namespace glyphart

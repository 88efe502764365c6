#include "glyphart/driver.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "fontfile/font_search.h"
#include "platform/error_report.h"
#include "platform/gb_unicode.h"
#include "platform/program_file.h"
#include "platform/same_file.h"

namespace glyphart {

namespace {

constexpr int kLineFeed = 10;
constexpr int kFirstLeadByte = 0xA1;

// Prints the block once its cells reach the limit. Signed on purpose: a
// negative limit prints every cell as a block of its own. A --width takes
// the place of the default limit, so that a wide terminal is filled; beside
// a -c both hold, and so the narrower.
bool reached_limit(const ArtRun& run) {
  if (run.settings.width > 0 && !run.settings.columns_given) return false;
  return run.line.column >= run.settings.max_columns;
}

// Whether a cell of this width would make the block's rows, which lose their
// first column, wider than --width allows.
bool passes_width(const ArtRun& run, int cell_width) {
  return run.settings.width > 0 && run.line.column > 0 &&
         run.line.column + cell_width - 1 > run.settings.width;
}

void flush(ArtRun& run, platform::OutBuffer& out) {
  if (run.settings.half) {
    flush_half_line(run.line, out);
  } else {
    flush_line(run.line, out);
  }
}

// The columns of the terminal that standard output is, 0 when it is none.
int terminal_columns() {
  struct winsize size;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

// Standard output that is the input or the font, under any name: the art of
// `glyphart big.gb >> big.gb` would feed on itself until the disk is full,
// and `1<>song16.fon` would overwrite the font.
bool output_would_destroy_input(const std::string& input_path, const std::string& font_path,
                                const fontfile::FontSearch& fonts) {
  struct stat out;
  if (::fstat(STDOUT_FILENO, &out) != 0 || !S_ISREG(out.st_mode)) return false;
  if (platform::same_file(out, input_path.c_str())) return true;
  for (const std::string& path : fonts.candidates(font_path)) {
    if (platform::same_file(out, path.c_str())) return true;
  }
  return false;
}

}  // namespace

// Opens the Unicode file beside the font the first time it is needed; a
// file that cannot be used is named once, and its characters show as □.
const fontfile::FontFile* unicode_file(ArtRun& run) {
  if (!run.unicode_tried && run.fonts != nullptr) {
    run.unicode_tried = true;
    const int dots = run.font.dots();
    std::string name =
        fontfile::unicode_font_name(fontfile::sized_font_name(run.settings.font_path, dots));
    int error = run.fonts->open(name, run.unicode);
    run.unicode.set_dots(dots);
    if (dots != 16 && (error != 0 || !fontfile::is_unicode_font(run.unicode, dots))) {
      // The 16-dot file of the face stands in, its glyphs scaled to the band.
      const std::string text = "Can't find fontfile " + name + "; drawing from " +
                               fontfile::unicode_font_name(run.settings.font_path) + "\n";
      platform::write_all(STDERR_FILENO, text.data(), text.size());
      name = fontfile::unicode_font_name(run.settings.font_path);
      error = run.fonts->open(name, run.unicode);
    }
    if (error != 0 || !fontfile::is_unicode_font(run.unicode, run.unicode.dots())) {
      run.unicode.close();
      const std::string text = "Can't use fontfile " + name + ": " +
                               (error != 0 ? fontfile::open_error_text(error)
                                           : std::string("not a Unicode glyph file")) +
                               "; characters beyond GB 2312 are drawn as \u25A1\n";
      platform::write_all(STDERR_FILENO, text.data(), text.size());
    }
  }
  return run.unicode.is_open() ? &run.unicode : nullptr;
}

// The face's 16-dot Unicode file, for the characters that its file of 24 or
// 32 dots lacks (those files give wide glyphs only); null when it cannot be
// used, which the run does not mention: the larger file was usable.
const fontfile::FontFile* unicode16_file(ArtRun& run) {
  if (!run.unicode16_tried && run.fonts != nullptr) {
    run.unicode16_tried = true;
    if (run.fonts->open(fontfile::unicode_font_name(run.settings.font_path), run.unicode16) != 0 ||
        !fontfile::is_unicode_font(run.unicode16, 16)) {
      run.unicode16.close();
    }
  }
  return run.unicode16.is_open() ? &run.unicode16 : nullptr;
}

// The cell of a character mark: its width, 0 for none, and its bitmap.
int draw_marked(ArtRun& run, platform::MarkedChar c, platform::OutBuffer& out) {
  if (c.room == platform::CharRoom::kOver) return 0;
  const int record = platform::gb2312_record_for(c.code_point);
  if (c.room == platform::CharRoom::kFull && record >= 0) {
    // U+00B7 and U+2014, read as the codes they share.
    const fontfile::GbCode gb = fontfile::gb_code_of(record);
    if (passes_width(run, kGlyphCellWidth)) flush(run, out);
    draw_glyph(run.line, fontfile::read_glyph_bitmap(
                             run.font, fontfile::glyph_index_for(gb.lead, gb.trail, run.row_gap)));
    return 1;
  }
  const fontfile::FontFile* file = unicode_file(run);
  fontfile::GlyphWidth width = file != nullptr ? fontfile::unicode_glyph_width(*file, c.code_point)
                                               : fontfile::GlyphWidth::kNone;
  if (width == fontfile::GlyphWidth::kNone && file != nullptr && file->dots() != 16) {
    file = unicode16_file(run);
    if (file != nullptr) width = fontfile::unicode_glyph_width(*file, c.code_point);
  }
  if (width == fontfile::GlyphWidth::kNarrow) {
    if (passes_width(run, narrow_cell_width(run.line.dots))) flush(run, out);
    draw_narrow_glyph(run.line, fontfile::read_unicode_glyph(*file, c.code_point));
  } else if (width == fontfile::GlyphWidth::kWide) {
    if (passes_width(run, glyph_cell_width(run.line.dots))) flush(run, out);
    draw_glyph(run.line, fontfile::read_unicode_glyph(*file, c.code_point));
  } else {
    run.without_glyph.add(platform::Substitution{c.code_point, 0, {}});
    if (passes_width(run, glyph_cell_width(run.line.dots))) flush(run, out);
    fontfile::GlyphIndex g =
        fontfile::glyph_index_for(platform::kMissingLead, platform::kMissingTrail, run.row_gap);
    draw_glyph(run.line, fontfile::read_glyph_bitmap(run.font, g));
  }
  return 1;
}

void print_art(ArtRun& run, platform::TextInput& in, platform::OutBuffer& out) {
  const bool marks = run.settings.encoding != platform::Encoding::kGb2312;
  out.put('\n');
  for (int b = in.get(); b != platform::TextInput::kEnd; b = in.get()) {
    if (b == kLineFeed) {
      flush(run, out);
    } else if (marks && platform::is_char_mark(b)) {
      const int b1 = in.get();
      const int b2 = in.get();
      if (draw_marked(run, platform::read_char_mark(b, b1, b2, in.get()), out) &&
          reached_limit(run)) {
        flush(run, out);
      }
    } else {
      if (b >= kFirstLeadByte) {
        if (passes_width(run, glyph_cell_width(run.line.dots))) flush(run, out);
        int trail = in.get();
        fontfile::GlyphIndex g = fontfile::glyph_index_for(b, trail, run.row_gap);
        draw_glyph(run.line, fontfile::read_glyph_bitmap(run.font, g));
      } else {
        if (passes_width(run, narrow_cell_width(run.line.dots))) flush(run, out);
        draw_ascii(run.line, b);
      }
      if (reached_limit(run)) flush(run, out);
    }
    // A closed pipe or full disk would otherwise go on eating the whole input.
    if (out.failed()) return;
  }
  if (in.error() != 0) return;
  if (run.line.column != 0) flush(run, out);
  out.put('\n');
}

int run_glyphart(int argc, const char* const* argv) {
  const CommandLine command = read_command_line(argc, argv, std::getenv(kOptionsVariable));
  platform::OutBuffer out(STDOUT_FILENO);
  if (command.show_usage || command.show_help || command.show_version) {
    out.write(command.show_usage  ? usage_text(argc > 0 ? argv[0] : "")
              : command.show_help ? help_text()
                                  : "glyphart " GLYPHSET_VERSION "\n");
    out.flush();
    if (out.failed()) platform::fail_with("stdout", out.error());
    return 0;
  }
  if (command.problem) {
    platform::fail_saying(command.problem->subject, command.problem->description);
  }
  // No system call has failed yet, so this reports with code 0 ("Success").
  if (settings_refused(command.settings)) platform::fail_with("maxcol/maxrow", 0);
  if (!command.input_path) {
    platform::fail_saying("No input file",
                          "name the GB 2312 text file to show after the options "
                          "(glyphart [-options] file)");
  }

  platform::TextInput in;
  if (!in.open(command.input_path->c_str())) platform::fail_with(*command.input_path, errno);
  if (!in.set_encoding(command.settings.encoding, command.settings.ambiguous)) {
    platform::fail_with(platform::encoding_label(command.settings.encoding), errno);
  }
  ArtRun run(command.settings);
  if (run.settings.width_auto) {
    run.settings.width = auto_width(terminal_columns(), std::getenv("COLUMNS"));
  }
  // A bare name missing here is looked for along GLYPHSET_FONT_PATH and in the
  // installed fonts; the report still names font_path as it was given.
  fontfile::FontSearch fonts(std::getenv("GLYPHSET_FONT_PATH"),
                             fontfile::installed_font_dir(platform::program_file()));
  // --dots: the face's file of that size (song24.fon for song16.fon), or
  // the file named when there is none.
  const std::string sized = fontfile::sized_font_name(run.settings.font_path, run.settings.dots);
  if (sized != run.settings.font_path && fonts.open(sized, run.font) == 0) {
    run.font.set_dots(run.settings.dots);
  } else {
    if (sized != run.settings.font_path) {
      const std::string text =
          "Can't find fontfile " + sized + "; drawing from " + run.settings.font_path + "\n";
      platform::write_all(STDERR_FILENO, text.data(), text.size());
    }
    if (int error = fonts.open(run.settings.font_path, run.font)) {
      platform::fail_saying(run.settings.font_path, fontfile::open_error_text(error));
    }
    // A file of another name is taken at the size asked.
    if (sized == run.settings.font_path) run.font.set_dots(run.settings.dots);
  }
  run.line = LineBuffer(run.settings.half ? '#' : run.settings.box_char, run.font.dots());
  if (output_would_destroy_input(*command.input_path, run.settings.font_path, fonts)) {
    platform::fail_with("stdout", EEXIST);
  }
  run.row_gap = fontfile::row_gap_for(run.font.size(), run.font.dots());
  run.fonts = &fonts;

  // The commonest slip, a UTF-8 text read as GB 2312, gets a note; the art
  // stays as it is.
  if (run.settings.encoding == platform::Encoding::kGb2312) {
    std::string_view head = in.first_bytes(platform::kNoteWindow + 1);
    if (platform::utf8_note_applies(head, head.size() > platform::kNoteWindow)) {
      platform::write_all(STDERR_FILENO, platform::kUtf8Note, sizeof platform::kUtf8Note - 1);
    }
  }
  print_art(run, in, out);
  out.flush();
  if (in.error() != 0) platform::fail_with(*command.input_path, in.error());
  if (out.failed()) platform::fail_with("stdout", out.error());
  platform::SubstitutionTally drawn_as_box = in.substitutions();
  drawn_as_box.add_all(run.without_glyph);
  std::string report = platform::substitution_report(drawn_as_box, run.settings.encoding);
  platform::write_all(STDERR_FILENO, report.data(), report.size());
  return 0;
}

}  // namespace glyphart

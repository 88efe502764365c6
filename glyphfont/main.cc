// glyphfont: writes a 16x16 GB 2312 font file from a GNU Unifont .hex file.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "glyphfont/command_line.h"
#include "glyphfont/font_builder.h"
#include "glyphfont/font_io.h"
#include "glyphfont/gb_unicode.h"
#include "glyphfont/hex_font.h"
#include "platform/error_report.h"

namespace {

[[noreturn]] void fail(const std::string& subject, const std::string& description) {
  std::fprintf(stderr, "glyphfont: %s: %s\n", subject.c_str(), description.c_str());
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace glyphfont;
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

  std::string text, error;
  if (!read_source(line.source, &text, &error)) fail(line.source, error);
  HexFont hex = parse_hex_font(text);
  text = std::string();
  if (hex.wide_glyphs.empty()) fail(line.source, "no 16x16 glyphs: not a Unifont .hex file?");
  if (hex.malformed_lines > 0) {
    std::fprintf(stderr, "glyphfont: %s: skipped %d malformed lines\n", line.source.c_str(),
                 hex.malformed_lines);
  }

  std::optional<std::vector<uint32_t>> code_points = gb2312_code_points();
  if (!code_points) platform::fail_with("glyphfont: iconv from GB2312", errno);

  BuiltFont font = assemble_font(*code_points, hex.wide_glyphs);
  if (!write_file_atomically(line.output, font.bytes)) {
    platform::fail_with("glyphfont: " + line.output, errno);
  }
  std::printf("glyphfont: %s: filled %d of %d GB 2312 characters\n", line.output.c_str(),
              font.filled, font.characters);
  return 0;
}

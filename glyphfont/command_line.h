// The command line of glyphfont:
//
//   glyphfont [--unicode] [-o FILE] [--report FILE] [SOURCE-OPTIONS] SOURCE...
//   glyphfont --info FONTFILE...
//   glyphfont --specimen TEXTFILE
//
// -o FILE (or -oFILE, --output=FILE) names the font to write, song16.fon in
// the current folder by default. --unicode makes a Unicode glyph file of the
// Basic Multilingual Plane instead (see fontfile/unicode_font.h), song16.uni
// by default. Sources are asked in the order given. The
// source options (-t/--traditional, --face N, --mono, --threshold X,
// --except CODES) apply to the one source that follows them. --help (or -h)
// asks for the usage text and --version for the version line; "--" ends the
// options. An option that takes a value takes it as the next argument or
// after "=" (-o also right after its letter).
#ifndef GLYPHFONT_COMMAND_LINE_H_
#define GLYPHFONT_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glyphfont {

extern const char kUsageText[];

struct SourceRequest {
  std::string path;
  bool traditional = false;     // look up each character's traditional form
  long face_index = 0;          // face of a collection
  bool monochrome = false;      // outlines hinted at 16 pixels, not supersampled
  bool light = false;           // outlines hinted light at the glyph's size, anti-aliased
  int dots = 16;                // the side of the glyphs asked for: --dots of the run
  std::optional<int> baseline;  // of an outline: pixels from the cell's top, in place of its own
  double threshold = 0;         // coverage that makes a supersampled pixel ink; 0: the default
  // GB 2312 codes this source is not asked for, as ranges of records
  // (first, last), e.g. row 0xA9 is (752, 845).
  std::vector<std::pair<int, int>> except;
};

struct CommandLine {
  enum Action { kRun, kHelp, kVersion, kInfo, kSpecimen, kUsageError };
  Action action = kRun;
  std::string problem;                 // for kUsageError: what is wrong, without a line end
  bool unicode = false;                // write a Unicode glyph file, not a GB 2312 .fon
  std::string output = "song16.fon";   // "song16.uni" with --unicode
  int dots = 16;                       // --dots: the side of the glyphs written
  std::string report;                  // coverage report to write; empty: none
  std::string specimen;                // for kSpecimen: the text file to write
  std::vector<SourceRequest> sources;  // for kInfo: the font files to describe
};

// The arguments after the program name. --help and --version win over any
// other mistake; the first of them counts.
CommandLine parse_command_line(const std::vector<std::string>& args);

}  // namespace glyphfont

#endif  // GLYPHFONT_COMMAND_LINE_H_

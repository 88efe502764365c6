// The command line of glyphart: options, then the name of the input file.
//
//   glyphart [-bX] [-c#] [-ffile] [-n#] file
//
// An argument that begins with "-" is an option; its letter follows the "-"
// and its value is the rest of the same argument (-c40, -b#, -fkai16.fon). The
// first argument that does not begin with "-" names the input and ends the
// scan: whatever follows it, options included, is ignored.
#ifndef GLYPHART_OPTIONS_H_
#define GLYPHART_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>

namespace glyphart {

// The option settings of a run, with their defaults.
struct ArtSettings {
  char box_char = '$';  // drawn for every set pixel
  std::string font_path = "song16.fon";
  int16_t max_columns = 70;       // a block is printed once its cells reach this width
  int16_t lines_per_page = 9999;  // only shown and checked for 0; nothing counts lines
};

struct CommandLine {
  bool show_usage = false;  // no arguments at all
  ArtSettings settings;
  std::optional<std::string> input_path;  // absent when every argument begins with "-"
};

// Reads the arguments after argv[0]. A later option overrides an earlier one;
// unknown letters (letters are case-sensitive) and a bare "-" are ignored.
// -b takes the one byte after the letter, so a bare -b gives byte 0; -c and -n
// read a number as atoi does, kept in 16 bits; -f takes the rest, even empty.
CommandLine read_command_line(int argc, const char* const* argv);

// The 8-line usage text, naming the program as given. It always shows the
// default settings, since no option has been read when it is written.
std::string usage_text(const std::string& program_name);

// True when the settings refuse the run: a column or page value of 0.
bool settings_refused(const ArtSettings& settings);

}  // namespace glyphart

#endif  // GLYPHART_OPTIONS_H_

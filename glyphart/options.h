// The command line of glyphart: options, then the name of the input file.
//
//   glyphart [-bX] [-c#] [-ffile] [-n#] [--encoding=NAME] [--width=N|auto] [--half] file
//
// An argument that begins with "-" is an option; its letter follows the "-"
// and its value is the rest of the same argument (-c40, -b#, -fkai16.fon). The
// first argument that does not begin with "-" names the input and ends the
// scan: whatever follows it, options included, is ignored. Long options
// ("--width=40") stand among the others; an unknown one is an error, an
// unknown letter is ignored. The options of GLYPHART_OPTIONS come first, as
// if written before the command line's own.
#ifndef GLYPHART_OPTIONS_H_
#define GLYPHART_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>

#include "platform/long_option.h"
#include "platform/text_decoder.h"

namespace glyphart {

// The narrowest --width: one whole Chinese character.
constexpr int kNarrowestWidth = 16;

// The option settings of a run, with their defaults.
struct ArtSettings {
  char box_char = '$';  // drawn for every set pixel
  std::string font_path = "song16.fon";
  int16_t max_columns = 70;  // a block is printed once its cells reach this width
  // -c was given: with a --width too, both limits hold; without, --width
  // alone does.
  bool columns_given = false;
  int16_t lines_per_page = 9999;  // only shown and checked for 0; nothing counts lines
  platform::Encoding encoding = platform::Encoding::kGb2312;  // --encoding=NAME
  // --ambiguous=wide|narrow: East Asian Ambiguous characters one way.
  platform::AmbiguousWidth ambiguous = platform::AmbiguousWidth::kChinese;
  // --width: no output line is wider; 0 for no such limit. The program puts
  // the terminal's width here for --width=auto.
  int width = 0;
  bool width_auto = false;
  bool half = false;  // --half: two pixel rows to an output row, in half blocks
  // --dots=16|24|32: the font's file of that size (song24.fon for song16.fon),
  // a band of as many rows; a font named otherwise is read at that size.
  int dots = 16;
};

// The variable whose options come before the command line's.
constexpr char kOptionsVariable[] = "GLYPHART_OPTIONS";

struct CommandLine {
  bool show_usage = false;    // no arguments at all
  bool show_help = false;     // --help
  bool show_version = false;  // --version
  ArtSettings settings;
  std::optional<std::string> input_path;  // absent when every argument begins with "-"
  // The first long option given wrong, or word of the variable that is no
  // option.
  std::optional<platform::OptionProblem> problem;
};

// Reads the arguments after argv[0]. A later option overrides an earlier one;
// unknown letters (letters are case-sensitive) and a bare "-" are ignored.
// -b takes the one byte after the letter, so a bare -b gives byte 0; -c and -n
// read a number as atoi does, held within 16 bits; -f takes the rest, even
// empty. Among the options of the command line, --help and --version end the
// scan. The words of `variable` (the text of GLYPHART_OPTIONS; null when
// unset) are read first and are options only. A long option the program
// does not have is a problem whose subject is "glyphart"; from the variable,
// its name is the subject, or stands before the argument of a bad value.
// With no arguments the usage text is all, whatever the variable holds.
CommandLine read_command_line(int argc, const char* const* argv, const char* variable = nullptr);

// The 8-line usage text, naming the program as given. It always shows the
// default settings, since no option has been read when it is written.
std::string usage_text(const std::string& program_name);

// What --help prints: every option, one line each, grouped.
std::string help_text();

// True when the settings refuse the run: a column or page value of 0.
bool settings_refused(const ArtSettings& settings);

// The width --width=auto stands for: the terminal's (0 when the output is no
// terminal), else a positive number in COLUMNS (null when unset), else 80;
// never below kNarrowestWidth.
int auto_width(int terminal_columns, const char* columns_variable);

}  // namespace glyphart

#endif  // GLYPHART_OPTIONS_H_

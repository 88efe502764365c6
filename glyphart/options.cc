/*
 * Turns the words of GLYPHART_OPTIONS and then argv into one CommandLine. read_command_line feeds
 * each word to read_option, which sets ArtSettings fields for the letter options and hands words
 * beginning with "--" to read_long_option. Both sources write the same settings, and the command
 * line is read second, so its options override the variable's. Only the first problem found is
 * kept, and because the variable is read first, its problem is reported ahead of any on the
 * command line. The other functions build the usage and help texts, refuse a zero column or page
 * value, and choose the width for --width=auto.
 */
#include "glyphart/options.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/option_number.h"
#include "platform/option_words.h"

namespace glyphart {
namespace {

// A count of columns written as plain decimal digits, or -1.
long column_count(std::string_view text) {
  // Nine digits reach at most 999999999, which fits a 32-bit long, so the loop below cannot
  // overflow. A tenth digit, a sign or any other character gives -1, so "+40" and "4x" both fail.
  constexpr std::size_t kMostDigits = 9;  // far beyond any line, and no overflow
  if (text.empty() || text.size() > kMostDigits) return -1;
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// On a bad value it returns the problem and leaves width and width_auto as an earlier option set
// them. "auto" resets width to 0 and a number resets width_auto, so of two --width options the
// later one wins.
std::optional<platform::OptionProblem> read_width(std::string_view arg,
                                                  const platform::LongOption& option,
                                                  ArtSettings& s) {
  if (option.value && *option.value == "auto") {
    s.width_auto = true;
    s.width = 0;
    return std::nullopt;
  }
  // A missing value or a non-number becomes -1. The check below refuses it along with any number
  // under 16, such as --width=15.
  long n = option.value ? column_count(*option.value) : -1;
  if (n < kNarrowestWidth) {
    return platform::OptionProblem{std::string(arg), "give the widest line in columns, " +
                                                         std::to_string(kNarrowestWidth) +
                                                         " or more, or auto"};
  }
  s.width_auto = false;
  s.width = static_cast<int>(n);
  return std::nullopt;
}

// The long options, for the suggestion after an unknown one.
const std::vector<std::string_view> kLongOptionNames = {"encoding", "ambiguous", "dots",   "width",
                                                        "half",     "help",      "version"};

// Returns nullopt when the option was taken, else the problem. The settings are changed in place.
std::optional<platform::OptionProblem> read_long_option(std::string_view arg, const char* variable,
                                                        ArtSettings& s) {
  const platform::LongOption option = platform::split_long_option(arg);
  if (option.name.empty() && !option.value) return std::nullopt;  // "--" alone, as "-"
  if (option.name == "encoding") return platform::read_encoding_option(arg, option, &s.encoding);
  if (option.name == "ambiguous") return platform::read_ambiguous_option(arg, option, &s.ambiguous);
  if (option.name == "width") return read_width(arg, option, s);
  // half is set before refuse_value checks for a value, so --half=no both sets it and reports a
  // problem.
  if (option.name == "half") {
    s.half = true;
    return platform::refuse_value(arg, option);
  }
  if (option.name == "dots") {
    const std::string_view value = option.value.value_or("");
    if (value != "16" && value != "24" && value != "32") {
      return platform::OptionProblem{std::string(arg),
                                     "glyphs come in 16, 24 or 32 dots; use --dots=24"};
    }
    // At this point value is one of the three accepted strings, so its first character alone tells
    // them apart.
    s.dots = value[0] == '1' ? 16 : value[0] == '2' ? 24 : 32;
    return std::nullopt;
  }
  // A bare --help or --version on the command line never gets here, because read_command_line
  // stops on it first. So a bare one reaching this point came from the variable.
  if (option.name == "help" || option.name == "version") {
    // Only a bare --help or --version on the command line ends the scan.
    return platform::OptionProblem{std::string(arg),
                                   option.value ? "takes no value" : "belongs on the command line"};
  }
  // An empty subject marks a word of the variable: read_option puts the variable's name in its
  // place, so that report starts with the name instead of glyphart. kLongOptionNames is handed
  // over for the suggestion after an unknown name.
  return platform::OptionProblem{variable != nullptr ? "" : "glyphart",
                                 platform::unknown_option_text(arg, kLongOptionNames)};
}

// One option; false for a word that is no option.
bool read_option(const char* arg, const char* variable, CommandLine& command) {
  // Any word beginning with "-" returns true, even an unknown letter or a bare "-". For a bare
  // "-", arg[1] is the terminator, which falls to the default case.
  if (arg[0] != '-') return false;
  ArtSettings& s = command.settings;
  switch (arg[1]) {
  case 'b':
    // arg[2] is the byte after the letter. For a bare -b it is the terminator, so box_char becomes
    // 0.
    s.box_char = arg[2];
    break;
  case 'c':
    s.max_columns = platform::option_number(arg + 2);
    s.columns_given = true;
    break;
  case 'f':
    s.font_path = arg + 2;
    break;
  case 'n':
    s.lines_per_page = platform::option_number(arg + 2);
    break;
  case '-': {
    auto problem = read_long_option(arg, variable, s);
    // variable is null for a word of the command line, so only words of the variable get the
    // prefix. For example, "--width=8" gets the subject "GLYPHART_OPTIONS: --width=8".
    if (problem && variable != nullptr) {
      // The variable is the subject, before the argument of a bad value.
      problem->subject = problem->subject.empty() ? variable : variable + (": " + problem->subject);
    }
    // Only the first problem is kept. Later options are still read and applied, but their problems
    // are dropped.
    if (problem && !command.problem) command.problem = problem;
    break;
  }
  default:
    break;
  }
  return true;
}

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv, const char* variable) {
  CommandLine command;
  // With no argument after argv[0], this returns before the variable is read, so the variable's
  // words cannot cause a problem.
  command.show_usage = argc <= 1;
  if (command.show_usage) return command;
  for (const std::string& word : platform::option_words(variable)) {
    // read_option runs for every word before the problem check. It is given the variable's name
    // for reports, not its text. A word not beginning with "-" is refused, since the variable
    // cannot name the input.
    if (!read_option(word.c_str(), kOptionsVariable, command) && !command.problem) {
      command.problem = platform::OptionProblem{
          std::string(kOptionsVariable) + ": " + word,
          "is no option; the variable holds options only, and files are named on the "
          "command line"};
    }
  }
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // The first word not beginning with "-" is the input. The break leaves every later argument
    // unread, options included.
    if (arg[0] != '-') {
      command.input_path = arg;
      break;
    }
    // Only these exact words end the scan here; "--help=x" goes on to read_long_option and is
    // reported. arg[2] is 'h' for --help and 'v' for --version.
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0) {
      (arg[2] == 'h' ? command.show_help : command.show_version) = true;
      break;
    }
    // The return value is not needed here: arg begins with "-", so read_option always takes it.
    read_option(arg, nullptr, command);
  }
  return command;
}

std::string usage_text(const std::string& program_name) {
  const ArtSettings defaults;
  std::string text = "Print GB coded file to SCREEN/FILE by Quorvane\n";
  text += "\n" + program_name + " [-options] file\n\n";
  text += "-ffile\t: font file (default = " + defaults.font_path + ").\n";
  text += "-n#\t: lines per page (" + std::to_string(defaults.lines_per_page) + ").\n";
  text += "-c#\t: columns per line (" + std::to_string(defaults.max_columns) + ").";
  text += " Each Chinese character takes 16 columns.\n";
  text += "-bX\t: box character (";
  text += defaults.box_char;
  text += ").\n";
  return text;
}

std::string help_text() {
  return "Usage: glyphart [OPTION]... FILE\n"
         "Show a Chinese text file as character art on standard output.\n"
         "\n"
         "Text:\n"
         "      --encoding=NAME  gb2312 (default), utf-8, gbk, gb18030 or big5\n"
         "      --ambiguous=WIDTH  wide or narrow: East Asian Ambiguous characters of\n"
         "                       UTF-8 text (default: full width where GB 2312 has them)\n"
         "  -ffile               the font file (default song16.fon)\n"
         "      --dots=N         16 (default), 24 or 32: glyphs of that many dots\n"
         "\n"
         "Art:\n"
         "  -bX                  the character drawn for each set pixel (default $)\n"
         "  -c#                  columns per line (default 70; 16 to a Chinese character)\n"
         "      --width=N|auto   no line wider than N (auto: the terminal's width); with\n"
         "                       -c too, the narrower of the two holds\n"
         "      --half           two pixel rows to a line, drawn in half blocks\n"
         "  -n#                  lines per page (default 9999; only 0 is refused)\n"
         "\n"
         "Messages:\n"
         "      --help           show this help and exit\n"
         "      --version        show the version and exit\n"
         "\n"
         "Options in GLYPHART_OPTIONS, split at white space, are read before the command\n"
         "line's, which win. An option's value is in its own argument (-c40, not -c 40).\n";
}

// Only an exact 0 refuses the run. A negative value, which -c or -n can produce, passes.
bool settings_refused(const ArtSettings& settings) {
  return settings.max_columns == 0 || settings.lines_per_page == 0;
}

// A positive terminal width wins. COLUMNS is read with column_count, so "", "0", "-5" and "4x" all
// fall back to 80. A result under 16 is raised to 16; a 10-column terminal, for example, gives 16.
int auto_width(int terminal_columns, const char* columns_variable) {
  int width = 80;
  long from_variable = columns_variable != nullptr ? column_count(columns_variable) : -1;
  if (terminal_columns > 0) {
    width = terminal_columns;
  } else if (from_variable > 0) {
    width = static_cast<int>(from_variable);
  }
  return std::max(width, kNarrowestWidth);
}

}  // namespace glyphart

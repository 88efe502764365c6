#include "glyphart/options.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/option_number.h"

namespace glyphart {
namespace {

// A count of columns written as plain decimal digits, or -1.
long column_count(std::string_view text) {
  constexpr std::size_t kMostDigits = 9;  // far beyond any line, and no overflow
  if (text.empty() || text.size() > kMostDigits) return -1;
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::optional<platform::OptionProblem> read_width(std::string_view arg,
                                                  const platform::LongOption& option,
                                                  ArtSettings& s) {
  if (option.value && *option.value == "auto") {
    s.width_auto = true;
    s.width = 0;
    return std::nullopt;
  }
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

std::optional<platform::OptionProblem> read_long_option(std::string_view arg, ArtSettings& s) {
  const platform::LongOption option = platform::split_long_option(arg);
  if (option.name == "encoding") return platform::read_encoding_option(arg, option, &s.encoding);
  if (option.name == "ambiguous") return platform::read_ambiguous_option(arg, option, &s.ambiguous);
  if (option.name == "width") return read_width(arg, option, s);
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
    s.dots = value[0] == '1' ? 16 : value[0] == '2' ? 24 : 32;
  }
  return std::nullopt;
}

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv) {
  CommandLine command;
  command.show_usage = argc <= 1;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] != '-') {
      command.input_path = arg;
      break;
    }
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0) {
      (arg[2] == 'h' ? command.show_usage : command.show_version) = true;
      break;
    }
    ArtSettings& s = command.settings;
    switch (arg[1]) {
    case 'b':
      s.box_char = arg[2];
      break;
    case 'c':
      s.max_columns = platform::option_number(arg + 2);
      break;
    case 'f':
      s.font_path = arg + 2;
      break;
    case 'n':
      s.lines_per_page = platform::option_number(arg + 2);
      break;
    case '-': {
      auto problem = read_long_option(arg, s);
      if (problem && !command.problem) command.problem = problem;
      break;
    }
    default:
      break;
    }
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

bool settings_refused(const ArtSettings& settings) {
  return settings.max_columns == 0 || settings.lines_per_page == 0;
}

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

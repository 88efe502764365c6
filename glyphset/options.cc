#include "glyphset/options.h"

#include <cstring>
#include <utility>

#include "glyphset/layout.h"
#include "platform/number_text.h"
#include "platform/option_number.h"

namespace glyphset {
namespace {

// Far wider than any page, and small enough that no stop overflows.
constexpr int kMaxTabSize = 1000;

void read_long_option(const char* arg, CommandLine& line) {
  const platform::LongOption option = platform::split_long_option(arg);
  // Keeps the first problem of the command line; true when there is none here.
  auto accepted = [&line](std::optional<platform::OptionProblem> problem) {
    const bool none = !problem;
    if (!none && !line.problem) line.problem = std::move(problem);
    return none;
  };
  if (option.name == "encoding") {
    accepted(platform::read_encoding_option(arg, option, &line.options.encoding));
  } else if (option.name == "ambiguous") {
    accepted(platform::read_ambiguous_option(arg, option, &line.options.ambiguous));
  } else if (option.name == "tab-size") {
    accepted(platform::read_whole_number_option(arg, option, 1, kMaxTabSize,
                                                "a whole number of columns", "--tab-size=8",
                                                &line.options.tab_size));
  } else if (option.name == "wrap") {
    if (option.value && *option.value == "words") {
      line.options.wrap_words = true;
    } else {
      accepted(platform::OptionProblem{arg, "unknown way of wrapping; use --wrap=words"});
    }
  } else if (option.name == "paper") {
    PaperSize paper;
    if (accepted(read_paper_option(arg, option, &paper))) line.options.paper = paper;
  } else if (option.name == "dsc") {
    if (accepted(platform::refuse_value(arg, option))) line.dsc = true;
  } else if (option.name == "pdf") {
    if (accepted(platform::refuse_value(arg, option))) line.pdf = true;
  } else if (option.name == "dots") {
    const std::string_view value = option.value.value_or("");
    if (value == "16" || value == "24" || value == "32") {
      line.options.dots = value[0] == '1' ? 16 : value[0] == '2' ? 24 : 32;
    } else {
      accepted(platform::OptionProblem{arg, "glyphs come in 16, 24 or 32 dots; use --dots=24"});
    }
  } else if (option.name == "header") {
    line.options.header = std::string(option.value.value_or(""));
    line.header_names_input = !option.value;
  }
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv) {
  CommandLine line;
  if (argc <= 1) {
    line.show_usage = true;
    return line;
  }
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0) {
      (arg[2] == 'h' ? line.show_usage : line.show_version) = true;
      return line;
    }
    switch (arg[1]) {
    case 'c':
      line.options.reuse_threshold = platform::option_number(arg + 2);
      break;
    case 'e':
      line.options.last_page = platform::option_number(arg + 2);
      break;
    case 'f':
      line.options.format_statements_on = false;
      break;
    case 'p':
      line.options.page_numbers_on = true;
      break;
    case '-':
      read_long_option(arg, line);
      break;
    default:
      break;
    }
  }
  if (i < argc) line.input_name = argv[i];
  if (i + 1 < argc) line.output_name = argv[i + 1];
  if (line.header_names_input && line.input_name != nullptr) line.options.header = line.input_name;
  return line;
}

std::string usage_text(const char* program_name) {
  const Options options;
  const LayoutSettings settings;
  std::string text = "Print GB file to PS format (16x16 fonts) by Quorvane\n";
  text += "\n";
  text += program_name != nullptr ? program_name : "";
  text += " [-options] gbfile [psfile]\n\n";
  text += "-f\t: ignore format statements (default=no)\n";
  text += "-p\t: output page numbers (no)\n";
  text += "-e#\t: end page to output (" + std::to_string(options.last_page) + ")\n";
  text += "-c#\t: compress (" + std::to_string(options.reuse_threshold) + ")\n";
  text += "\nFormat statements inside of < >:\n\n";
  text += "FS FK FF FH FA: change font to song, kai, fangsong, hei, fan\n";
  text += "OZ x y: scale font size to x width, y height\n";
  text += "ML x MR x MT y MB y: margin left, right, top, bottom\n";
  text += "OM x y: move to points x y, top left position as 0 0\n";
  text += "OX x: move to x points, 1 inch = 72 points\n";
  text += "OR x y: move to x y relative to current position\n";
  text += "OG g: gray level from 0.0=dark to 1.0=light\n";
  text += "OE: eject page\n";
  text +=
      "MI x: paragraph indent (default=" + platform::format_g(settings.paragraph_indent) + ")\n";
  text += "OC x OL y OP y: char spacing (" + platform::format_g(settings.char_spacing) +
          "), line spacing (" + platform::format_g(settings.line_spacing) +
          "), paragraph spacing (" + platform::format_g(settings.paragraph_spacing) + ")\n";
  return text;
}

}  // namespace glyphset

#include "glyphart/options.h"

#include "platform/option_number.h"

namespace glyphart {

CommandLine read_command_line(int argc, const char* const* argv) {
  CommandLine command;
  command.show_usage = argc <= 1;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] != '-') {
      command.input_path = arg;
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

}  // namespace glyphart

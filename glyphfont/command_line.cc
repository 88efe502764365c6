#include "glyphfont/command_line.h"

namespace glyphfont {

const char kUsageText[] =
    "Usage: glyphfont [-o FILE] HEXFILE\n"
    "\n"
    "Makes a 16x16 GB 2312 font file for glyphset and glyphart from a GNU Unifont\n"
    ".hex file (plain or gzip-compressed), e.g. /usr/share/unifont/unifont.hex.\n"
    "Codes without a character or without a 16-wide glyph stay blank.\n"
    "\n"
    "  -o FILE     font file to write (default song16.fon)\n"
    "  -h, --help  show this text\n";

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine line;
  std::vector<std::string> operands;
  bool options_done = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_done || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      options_done = true;
    } else if (arg == "-h" || arg == "--help") {
      CommandLine help;
      help.action = CommandLine::kHelp;
      return help;
    } else if (arg == "-o" || arg == "--output") {
      if (i + 1 == args.size()) {
        line.action = CommandLine::kUsageError;
        line.problem = "option " + arg + " needs a file name";
      } else {
        line.output = args[++i];
      }
    } else if (arg.compare(0, 2, "-o") == 0 && arg[1] != '-') {
      line.output = arg.substr(2);
    } else if (arg.compare(0, 9, "--output=") == 0) {
      line.output = arg.substr(9);
    } else if (line.action != CommandLine::kUsageError) {
      line.action = CommandLine::kUsageError;
      line.problem = "unknown option " + arg;
    }
  }
  if (line.action == CommandLine::kUsageError) return line;
  if (line.output.empty()) {
    line.action = CommandLine::kUsageError;
    line.problem = "empty output file name";
  } else if (operands.empty()) {
    line.action = CommandLine::kUsageError;
    line.problem = "no .hex file given";
  } else if (operands.size() > 1) {
    line.action = CommandLine::kUsageError;
    line.problem = "more than one .hex file given";
  } else {
    line.source = operands[0];
  }
  return line;
}

}  // namespace glyphfont

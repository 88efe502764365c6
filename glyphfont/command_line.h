// The command line of glyphfont:
//
//   glyphfont [-o FILE] HEXFILE
//
// -o FILE (or -oFILE, --output=FILE) names the font to write, song16.fon in
// the current folder by default; --help (or -h) asks for the usage text;
// "--" ends the options.
#ifndef GLYPHFONT_COMMAND_LINE_H_
#define GLYPHFONT_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace glyphfont {

extern const char kUsageText[];

struct CommandLine {
  enum Action { kRun, kHelp, kUsageError };
  Action action = kRun;
  std::string problem;  // for kUsageError: what is wrong, without a line end
  std::string output = "song16.fon";
  std::string source;
};

// The arguments after the program name. --help wins over any other mistake.
CommandLine parse_command_line(const std::vector<std::string>& args);

}  // namespace glyphfont

#endif  // GLYPHFONT_COMMAND_LINE_H_

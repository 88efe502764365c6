/*
 * Turns glyphfont's argument list into a CommandLine. parse_command_line walks the arguments once.
 * It gathers source options into a SourceRequest that the next non-option argument completes and
 * appends, and it records only the first problem it meets. take_value, is_option, gb_code and
 * parse_codes do the work of reading one option's value and turning --except text into ranges of
 * records. After the walk, --dots is copied into every source, the default output name is derived,
 * and the chosen action is checked for conflicting or missing arguments.
 */
#include "glyphfont/command_line.h"

#include <cerrno>
#include <cstdlib>

#include "fontfile/fontfile.h"

namespace glyphfont {

const char kUsageText[] =
    "Usage: glyphfont [--unicode] [-o FILE] [--report FILE] [SOURCE-OPTIONS] SOURCE...\n"
    "       glyphfont --info FONTFILE...\n"
    "       glyphfont --specimen TEXTFILE\n"
    "\n"
    "Makes a 16x16 GB 2312 font file for glyphset and glyphart. Each character\n"
    "is taken from the first SOURCE that has a glyph for it; the rest stay blank.\n"
    "A SOURCE is a GNU Unifont .hex (or .hex.gz), a font file of this format\n"
    "(.fon), or a font FreeType reads: BDF, PCF (also .pcf.gz), TrueType,\n"
    "OpenType or a collection (.ttc).\n"
    "\n"
    "  --unicode        make a Unicode glyph file of the Basic Multilingual Plane\n"
    "                   (wide and narrow glyphs; a SOURCE may also be one, .uni)\n"
    "  --dots=N         glyphs of N x N dots: 16 (default), 24 or 32 (song24.fon);\n"
    "                   a .fon or .uni SOURCE is then one of that size\n"
    "  -o FILE          font file to write (default song16.fon, song16.uni)\n"
    "  --report FILE    also write a coverage report: where each glyph came from\n"
    "                   and which characters stay blank\n"
    "  --info           describe each FONTFILE: size, rows, row gap, blank records\n"
    "                   (of a .uni: its glyphs, wide and narrow)\n"
    "  --specimen FILE  write a GB 2312 text of every character, for glyphset\n"
    "  -h, --help       show this text\n"
    "  --version        show the version\n"
    "\n"
    "Options for the one SOURCE that follows them:\n"
    "  -t, --traditional  take each character in its traditional form (OpenCC s2tw)\n"
    "  --face N           face N of a font collection (default 0)\n"
    "  --mono             draw outlines hinted at 16 pixels, not supersampled 4x\n"
    "  --light            draw outlines hinted light (rows only) at the glyph's size,\n"
    "                     anti-aliased, ink from the threshold's coverage\n"
    "  --threshold X      supersampled coverage that makes a pixel ink (default 0.3)\n"
    "  --except CODES     leave these GB 2312 codes to later sources: a row (A9),\n"
    "                     a code (A1AE) or a range (A2B1-A2C4), comma-separated\n";

namespace {

// The value of an option that takes one: "--name=VALUE", or the next
// argument. False when there is none.
bool take_value(const std::vector<std::string>& args, size_t* i, const std::string& name,
                std::string* value) {
  // A value glued on with "=" is read first, so "--face=2" gives "2" without touching the next
  // argument. "--face=" gives an empty value, which each caller then checks.
  const std::string& arg = args[*i];
  if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
      arg[name.size()] == '=') {
    *value = arg.substr(name.size() + 1);
    return true;
  }
  // Otherwise the next argument is the value, whatever it looks like: "-o --help" names the output
  // "--help". *i is advanced so the loop does not read that argument again.
  if (*i + 1 == args.size()) return false;
  *value = args[++*i];
  return true;
}

// A hexadecimal GB 2312 code of `digits` digits, or -1.
int gb_code(const std::string& text, size_t digits) {
  // The length must match exactly, so "A" or "A9A1A" is no four-digit code. Digits may be either
  // case: "a1ae" gives 0xA1AE.
  if (text.size() != digits) return -1;
  int code = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                       : -1;
    if (digit < 0) return -1;
    code = code * 16 + digit;
  }
  return code;
}

// The records of "A9,A1AE,A2B1-A2C4": rows 0xA1..0xF7, codes of those rows
// with a second byte 0xA1..0xFE. False for anything else.
bool parse_codes(const std::string& text, std::vector<std::pair<int, int>>* ranges) {
  // Maps a two-byte code to its record through fontfile::plain_record, or to -1 outside rows
  // 0xA1..0xF7 and second bytes 0xA1..0xFE. A -1 from gb_code has 0xFF as its low byte, so it
  // fails the range test and stays -1. As the tests expect, A1AE is record 13 and F7FE is record
  // 8177.
  auto record_of = [](int code) {
    int lead = code >> 8, trail = code & 0xFF;
    if (lead < 0xA1 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return -1;
    return fontfile::plain_record(lead, trail);
  };
  size_t at = 0;
  for (;;) {
    size_t comma = text.find(',', at);
    // The last item runs to the end of the text. An empty item, as in "" or "A9,", fails below
    // because gb_code needs four digits.
    std::string item = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    size_t dash = item.find('-');
    int first = -1, last = -1;
    // A two-character item is a whole row, from its 0xA1 code to its 0xFE code, so "A9" gives
    // records 752 to 845. A bad row leaves both ends at -1.
    if (item.size() == 2) {
      int row = gb_code(item, 2);
      if (row >= 0) {
        first = record_of(row << 8 | 0xA1);
        last = record_of(row << 8 | 0xFE);
      }
    } else if (dash == std::string::npos) {
      first = last = record_of(gb_code(item, 4));
    } else {
      first = record_of(gb_code(item.substr(0, dash), 4));
      last = record_of(gb_code(item.substr(dash + 1), 4));
    }
    // A reversed range such as "A2C4-A2B1" fails here. Items already appended stay in *ranges, and
    // the caller drops its local vector on failure.
    if (first < 0 || last < first) return false;
    // Repeated or overlapping items are kept as given, not merged.
    ranges->emplace_back(first, last);
    if (comma == std::string::npos) return true;
    at = comma + 1;
  }
}

bool is_option(const std::string& arg, const std::string& name) {
  // Matches the bare option or "name=...", but not a longer name, so "--faceX" is an unknown
  // option rather than --face.
  return arg == name || (arg.compare(0, name.size() + 1, name + "=") == 0);
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine line;
  bool info = false;
  bool output_given = false;
  SourceRequest next;   // options gathered for the next source
  std::string pending;  // the first of those options, for a message
  // Only the first problem is kept. Parsing goes on after it, so a later --help or --version still
  // wins.
  auto problem = [&line](const std::string& text) {
    if (line.action != CommandLine::kUsageError) {
      line.action = CommandLine::kUsageError;
      line.problem = text;
    }
  };
  bool options_done = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    // A source is any argument not starting with '-', a lone "-", or anything after "--". It takes
    // the options gathered so far. Resetting next and pending makes those options apply to this
    // one source only.
    if (options_done || arg.size() < 2 || arg[0] != '-') {
      next.path = arg;
      line.sources.push_back(next);
      next = SourceRequest();
      pending.clear();
    } else if (arg == "--") {
      options_done = true;
    } else if (arg == "-h" || arg == "--help") {
      // A fresh CommandLine drops any problem or source seen so far, so "-x --help" gives kHelp.
      // Whichever of --help and --version comes first returns.
      CommandLine help;
      help.action = CommandLine::kHelp;
      return help;
    } else if (arg == "--version") {
      CommandLine version;
      version.action = CommandLine::kVersion;
      return version;
    } else if (arg == "-o" || is_option(arg, "--output")) {
      if (!take_value(args, &i, arg == "-o" ? "-o" : "--output", &value)) {
        problem("option " + arg + " needs a file name");
      } else {
        line.output = value;
        output_given = true;
      }
    } else if (arg.compare(0, 2, "-o") == 0 && arg[1] != '-') {
      line.output = arg.substr(2);
      output_given = true;
    } else if (is_option(arg, "--report")) {
      // An empty name is refused at once, unlike -o, whose empty name is caught after the loop.
      if (!take_value(args, &i, "--report", &value) || value.empty()) {
        problem("option --report needs a file name");
      } else {
        line.report = value;
      }
    } else if (is_option(arg, "--specimen")) {
      if (!take_value(args, &i, "--specimen", &value) || value.empty()) {
        problem("option --specimen needs a file name");
      } else {
        line.specimen = value;
      }
    } else if (arg == "--info") {
      info = true;
    } else if (arg == "--unicode") {
      line.unicode = true;
    } else if (arg == "-t" || arg == "--traditional") {
      next.traditional = true;
      // pending keeps the first source option given since the last source, so it can be named if
      // no source follows.
      if (pending.empty()) pending = arg;
    } else if (arg == "--mono") {
      next.monochrome = true;
      if (pending.empty()) pending = arg;
    } else if (arg == "--light") {
      next.light = true;
      if (pending.empty()) pending = arg;
    } else if (is_option(arg, "--dots")) {
      if (!take_value(args, &i, "--dots", &value) ||
          (value != "16" && value != "24" && value != "32")) {
        problem("option --dots needs 16, 24 or 32");
      } else {
        // Only "16", "24" or "32" reach atoi. The value belongs to the whole run and is copied to
        // every source after the loop, wherever --dots stood.
        line.dots = std::atoi(value.c_str());
      }
    } else if (is_option(arg, "--threshold")) {
      char* end = nullptr;
      double threshold = 0;
      bool ok = take_value(args, &i, "--threshold", &value);
      // strtod leaves end after the last character it read, so "0.3x" stops at 'x' and fails
      // below. If take_value failed, end stays null, and the !ok test short-circuits before end is
      // read.
      if (ok) threshold = std::strtod(value.c_str(), &end);
      // Written so that a NaN fails too.
      if (!ok || value.empty() || *end != '\0' || !(threshold > 0 && threshold <= 1)) {
        problem("option --threshold needs a coverage above 0 and at most 1");
      } else {
        next.threshold = threshold;
        if (pending.empty()) pending = "--threshold";
      }
    } else if (is_option(arg, "--except")) {
      std::vector<std::pair<int, int>> ranges;
      if (!take_value(args, &i, "--except", &value) || !parse_codes(value, &ranges)) {
        problem("option --except needs GB 2312 codes such as A9,A1AE,A2B1-A2C4");
      } else {
        // Several --except options before one source add up: A1AE and then F7FE gives both records
        // 13 and 8177.
        next.except.insert(next.except.end(), ranges.begin(), ranges.end());
        if (pending.empty()) pending = "--except";
      }
    } else if (is_option(arg, "--face")) {
      char* end = nullptr;
      // errno is cleared so that only an ERANGE from this strtol call is seen below.
      errno = 0;
      long face = 0;
      bool ok = take_value(args, &i, "--face", &value);
      if (ok) face = std::strtol(value.c_str(), &end, 10);
      // The empty check matters here: strtol on "" returns 0 with end at the terminator, which
      // would otherwise pass as face 0.
      if (!ok || value.empty() || *end != '\0' || errno != 0 || face < 0 || face > 0xFFFF) {
        problem("option --face needs a face number from 0 to 65535");
      } else {
        next.face_index = face;
        if (pending.empty()) pending = "--face";
      }
    } else {
      // Misspellings such as "--hepl" land here. The loop continues, so a later --help still
      // counts.
      problem("unknown option " + arg);
    }
  }
  // On an error, the default output name is not derived, so output stays "song16.fon" or whatever
  // -o gave.
  if (line.action == CommandLine::kUsageError) return line;
  // Done after the loop so that a --dots given after the sources still reaches them.
  for (SourceRequest& source : line.sources) source.dots = line.dots;
  if (!output_given) {
    // With --dots=24 and --unicode, this gives "song24.uni". A name given by -o is kept whatever
    // its extension.
    line.output = "song" + std::to_string(line.dots) + (line.unicode ? ".uni" : ".fon");
  }
  // The checks form one else-if chain, so at most one of them is reported. Source options left
  // after the last source are reported first.
  if (!pending.empty()) {
    problem("option " + pending + " is not followed by a source");
  } else if (line.output.empty()) {
    problem("empty output file name");
  } else if (info && !line.specimen.empty()) {
    problem("--info and --specimen do not go together");
  } else if (line.unicode && (info || !line.specimen.empty())) {
    problem(std::string("--unicode and ") + (info ? "--info" : "--specimen") +
            " do not go together");
  } else if (info) {
    // The action is set before the check, so a missing font file turns it into kUsageError through
    // problem.
    line.action = CommandLine::kInfo;
    if (line.sources.empty()) problem("--info needs a font file");
  } else if (!line.specimen.empty()) {
    line.action = CommandLine::kSpecimen;
    if (!line.sources.empty()) problem("--specimen takes no source");
  } else if (line.sources.empty()) {
    problem("no source font given");
  }
  return line;
}

}  // namespace glyphfont

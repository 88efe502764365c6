// The glyphfont program as a user meets it: its exit status, messages, and
// the font file it leaves behind (or does not).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"
#include "fontfile/unicode_font.h"
#include "glyphfont/bdf_fixture.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::read_file;
using testsupport::run_program;
using testsupport::RunResult;
using testsupport::ScratchDir;
using testsupport::write_file;

const char kAhLine[] = "554A:00000EFCEA08AA08AAE8AAA8ACA8AAA8AAA8AAA8EAE8AAA80C08080808280810\n";
const char kAhBytes[] =
    "\x00\x00\x0E\xFC\xEA\x08\xAA\x08\xAA\xE8\xAA\xA8\xAC\xA8\xAA\xA8"
    "\xAA\xA8\xAA\xA8\xEA\xE8\xAA\xA8\x0C\x08\x08\x08\x08\x28\x08\x10";

std::string small_hex() {
  return std::string("0041:0000000018242442427E424242420000\n") + "broken line\n" + kAhLine;
}

using testsupport::record;

RunResult run_glyphfont(const ScratchDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"glyphfont"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_program(testsupport::program_path("glyphfont"), argv, dir.path());
}

std::vector<std::string> names_in(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(GlyphfontRun, WritesAFullFontFromPlainAndCompressedHex) {
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "gzip" : "plain");
    ScratchDir dir;
    std::string source = compressed ? "u.hex.gz" : "u.hex";
    if (compressed) {
      gzFile out = gzopen(dir.file(source).c_str(), "wb");
      ASSERT_NE(out, nullptr);
      std::string text = small_hex();
      gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
      gzclose(out);
    } else {
      write_file(dir.file(source), small_hex());
    }
    RunResult r = run_glyphfont(dir, {source});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "glyphfont: song16.fon: filled 1 of 7445 GB 2312 characters "
              "(1 of 6763 hanzi, 0 of 682 symbols)\n"
              "glyphfont:   1 from " +
                  source + "\n");
    EXPECT_EQ(r.err, "glyphfont: " + source + ": skipped 1 malformed lines\n");
    std::string font = read_file(dir.file("song16.fon"));
    ASSERT_EQ(font.size(), static_cast<size_t>(fontfile::kFullFileSize));
    EXPECT_EQ(record(font, 1410), std::string(kAhBytes, 32));
    // Everything else is blank: the only other glyph is narrow.
    EXPECT_EQ(font.find_first_not_of('\0'), 1410u * 32 + 2);
    EXPECT_EQ(font.find_last_not_of('\0'), 1410u * 32 + 31);
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"song16.fon", source}));
  }
}

// A Unicode BDF with one Latin letter and nothing Chinese.
const std::string kLatinBdf = glyphfont::bdf_font(
    "ISO10646", "1", {{0x41, 8, 8, 0, 0, {0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42}}});

TEST(GlyphfontRun, UsageAndFailures) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* out_prefix;
    const char* err;
  } kCases[] = {
      {{"--help"},
       0,
       "Usage: glyphfont [--unicode] [-o FILE] [--report FILE] [SOURCE-OPTIONS] SOURCE...\n",
       ""},
      {{"--version", "-q"}, 0, "glyphfont (glyphset) ", ""},
      {{},
       2,
       "",
       "glyphfont: no source font given\nTry 'glyphfont --help' for more information.\n"},
      {{"-q", "u.hex"},
       2,
       "",
       "glyphfont: unknown option -q\nTry 'glyphfont --help' for more information.\n"},
      {{"missing.hex"}, 1, "", "glyphfont: missing.hex: No such file or directory\n"},
      {{"."}, 1, "", "glyphfont: .: Is a directory\n"},
      {{"/dev/null"}, 1, "", "glyphfont: /dev/null: not a regular file\n"},
      {{"--info", "/dev/zero"}, 1, "", "glyphfont: /dev/zero: not a regular file\n"},
      {{"empty.hex"}, 1, "", "glyphfont: empty.hex: no glyphs: not a Unifont .hex file?\n"},
      {{"missing.ttf"}, 1, "", "glyphfont: missing.ttf: No such file or directory\n"},
      {{"cut.bdf"}, 1, "", "glyphfont: cut.bdf: damaged: its header is broken or cut off\n"},
      {{"latin.bdf"}, 1, "", "glyphfont: latin.bdf: no glyph for any GB 2312 hanzi\n"},
      {{"u.hex", "latin.bdf"}, 1, "", "glyphfont: latin.bdf: no glyph for any GB 2312 hanzi\n"},
      {{"--face", "3", "latin.bdf"}, 1, "", "glyphfont: latin.bdf: no face 3 in this font\n"},
      {{"u.hex", "-t"},
       2,
       "",
       "glyphfont: option -t is not followed by a source\n"
       "Try 'glyphfont --help' for more information.\n"},
      {{"-o", "nowhere/k.fon", "u.hex"},
       1,
       "",
       "glyphfont: nowhere/k.fon: No such file or directory\n"},
      {{"-o", "taken", "u.hex"}, 1, "", "glyphfont: taken: Is a directory\n"},
      {{"bad.hex.gz"}, 1, "", "glyphfont: bad.hex.gz: incorrect data check\n"},
  };
  for (const auto& c : kCases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    ScratchDir dir;
    write_file(dir.file("u.hex"), kAhLine);
    write_file(dir.file("empty.hex"), "");
    write_file(dir.file("cut.bdf"), kLatinBdf.substr(0, kLatinBdf.size() / 2));
    write_file(dir.file("latin.bdf"), kLatinBdf);
    std::filesystem::create_directory(dir.file("taken"));
    // A .gz whose check sum is wrong.
    gzFile gz = gzopen(dir.file("bad.hex.gz").c_str(), "wb");
    gzwrite(gz, kAhLine, sizeof kAhLine - 1);
    gzclose(gz);
    std::string bad = read_file(dir.file("bad.hex.gz"));
    bad[bad.size() - 8] ^= 1;
    write_file(dir.file("bad.hex.gz"), bad);
    RunResult r = run_glyphfont(dir, c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out.substr(0, std::string(c.out_prefix).size()), c.out_prefix);
    if (c.status != 0) {
      EXPECT_EQ(r.out, "");
    }
    if (!c.args.empty() && c.args[0] == "--version") {
      EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
    }
    EXPECT_EQ(r.err, c.err);
    // No font, and no half-written temporary file, after a failure.
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"bad.hex.gz", "cut.bdf", "empty.hex",
                                                       "latin.bdf", "taken", "u.hex"}));
  }
}

TEST(GlyphfontRun, FailedRunLeavesAnExistingFontAlone) {
  ScratchDir dir;
  write_file(dir.file("song16.fon"), "the old font");
  RunResult r = run_glyphfont(dir, {"missing.hex"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(read_file(dir.file("song16.fon")), "the old font");
}

}  // namespace

namespace {

// An 8-wide glyph (α, A6C1) stands in columns 4..11 of its record, beside a
// 16-wide one; a code the .hex lacks (阿) stays blank.
TEST(GlyphfontRun, NarrowHexGlyphIsCentred) {
  ScratchDir dir;
  write_file(dir.file("u.hex"), std::string("03B1:0000000000003A444444444444443A00\n") + kAhLine);
  RunResult r = run_glyphfont(dir, {"u.hex"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string font = read_file(dir.file("song16.fon"));
  std::string alpha;
  for (const char* row : {"00", "00", "00", "00", "00", "00", "3A", "44", "44", "44", "44", "44",
                          "44", "44", "3A", "00"}) {
    int bits = std::stoi(row, nullptr, 16);
    alpha += static_cast<char>(bits >> 4);
    alpha += static_cast<char>((bits << 4) & 0xFF);
  }
  EXPECT_EQ(record(font, fontfile::plain_record(0xA6, 0xC1)), alpha);
  EXPECT_EQ(record(font, 1410), std::string(kAhBytes, 32));
  EXPECT_EQ(record(font, 1411), std::string(32, '\0'));
}

// A record of 16 equal rows of two bytes.
std::string repeat_row(const std::string& row, int rows) {
  std::string bytes;
  for (int i = 0; i < rows; ++i) bytes += row;
  return bytes;
}

std::string unhex(const std::string& digits) {
  std::string bytes;
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

// --unicode: a face (a BDF that fills the cell) gives the wide characters
// and keeps its Ambiguous α only until Unifont's narrow one comes; Unifont's
// narrow glyphs stand in the left half of their records. The file then
// serves as a source of another.
TEST(GlyphfontRun, UnicodeGlyphFileTakesWideGlyphsFromTheFaceAndNarrowOnesFromUnifont) {
  ScratchDir dir;
  std::vector<unsigned> block(16, 0xFFFF), bar(16, 0x0180);
  write_file(dir.file("face.bdf"), glyphfont::bdf_font("ISO10646", "1",
                                                       {{0x554A, 16, 16, 0, -2, block},
                                                        {0x03B1, 16, 16, 0, -2, bar},
                                                        {0x2460, 16, 16, 0, -2, bar},
                                                        {0x0041, 16, 16, 0, -2, bar}}));
  write_file(dir.file("u.hex"),
             std::string("0041:0000000018242442427E424242420000\n") +
                 "03B1:0000000000003A444444444444443A00\n" + kAhLine +
                 "9AD4:00507DFC455475FC5554FFFC82007DFC44007DFC45047DFC4488445057FE4800\n");
  RunResult r = run_glyphfont(dir, {"--unicode", "--report", "u.txt", "face.bdf", "u.hex"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "glyphfont: song16.uni: 5 glyphs of the Basic Multilingual Plane (3 wide, 2 narrow), "
            "2 of 27584 hanzi\n"
            "glyphfont:   2 from face.bdf\n"
            "glyphfont:   3 from u.hex\n");
  std::string file = read_file(dir.file("song16.uni"));
  ASSERT_EQ(file.size(), static_cast<size_t>(fontfile::unicode_file_size(16)));
  EXPECT_EQ(file.substr(0, 16), fontfile::unicode_header(16));
  auto narrow = [](const char* rows) {
    std::string bytes;
    for (int i = 0; i < 16; ++i) {
      bytes += static_cast<char>(std::stoi(std::string(rows + 2 * i, 2), nullptr, 16));
      bytes += '\0';
    }
    return bytes;
  };
  const struct {
    uint32_t code_point;
    int width;
    std::string record;
  } kCases[] = {
      {0x554A, 2, std::string(32, '\xFF')},
      {0x2460, 2, repeat_row("\x01\x80", 16)},
      {0x03B1, 1, narrow("0000000000003A444444444444443A00")},
      {0x0041, 1, narrow("0000000018242442427E424242420000")},
      {0x9AD4, 2, unhex("00507DFC455475FC5554FFFC82007DFC44007DFC45047DFC4488445057FE4800")},
      {0x4E00, 0, std::string(32, '\0')},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code_point);
    EXPECT_EQ(file[16 + c.code_point], c.width);
    EXPECT_EQ(testsupport::hex(file.substr(fontfile::kUnicodeRecordsAt + c.code_point * 32, 32)),
              testsupport::hex(c.record));
  }
  const std::string report = read_file(dir.file("u.txt"));
  EXPECT_NE(report.find("  1. face.bdf (BDF, Unicode, 16-pixel strike, baseline 14"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("  source 1: 2 wide, 0 narrow\n  source 2: 1 wide, 2 narrow\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("From u.hex: 3\n  0041 A  03B1 \xCE\xB1  9AD4 \xE9\xAB\x94\n"),
            std::string::npos)
      << report;

  // --info tells the file by its header, and counts what its width table
  // says, also of a file cut short.
  write_file(dir.file("cut.bin"), file.substr(0, 16 + 0x42));
  r = run_glyphfont(dir, {"--info", "song16.uni", "cut.bin"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "file: song16.uni\nkind: Unicode glyph file\nsize: 2162704 bytes\n"
            "glyphs: 5 (3 wide, 2 narrow)\nhanzi drawn: 2 of 27584\n"
            "\n"
            "file: cut.bin\nkind: Unicode glyph file\nsize: 82 bytes\n"
            "glyphs: 1 (0 wide, 1 narrow)\nhanzi drawn: 0 of 27584\n");

  // The file as a source: glyphs at their widths; a file of no such header
  // is refused.
  write_file(dir.file("ah.bdf"),
             glyphfont::bdf_font("ISO10646", "1", {{0x554A, 16, 16, 0, -2, bar}}));
  r = run_glyphfont(dir, {"--unicode", "-o", "k.uni", "ah.bdf", "song16.uni"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string k = read_file(dir.file("k.uni"));
  EXPECT_EQ(k.substr(0, fontfile::kUnicodeRecordsAt + 0x554A * 32),
            file.substr(0, fontfile::kUnicodeRecordsAt + 0x554A * 32));
  EXPECT_EQ(k.substr(fontfile::kUnicodeRecordsAt + 0x554A * 32, 32), repeat_row("\x01\x80", 16));
  write_file(dir.file("bad.uni"), "GLYPHUNI\x18" + std::string(100, '\0'));
  r = run_glyphfont(dir, {"--unicode", "-o", "k.uni", "ah.bdf", "bad.uni"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "glyphfont: bad.uni: not a 16-dot Unicode glyph file (no GLYPHUNI header)\n");
}

// --info on a full font and on one that lacks the six empty rows in front of
// row 0xB0: the row gap glyphset would use, and the characters it finds.
TEST(GlyphfontRun, InfoDescribesFullAndShortFonts) {
  ScratchDir dir;
  std::string full(fontfile::kFullFileSize, '\0');
  full.replace(1410 * 32, 32, std::string(kAhBytes, 32));
  std::string short_font = full.substr(0, 9 * 94 * 32) + full.substr(15 * 94 * 32);
  write_file(dir.file("full.fon"), full);
  write_file(dir.file("short.fon"), short_font);
  RunResult r = run_glyphfont(dir, {"--info", "full.fon", "short.fon"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "file: full.fon\nsize: 261696 bytes\nrows: 87\nrow gap: 0\nrecords: 8178\n"
            "blank records: 8177\nGB 2312 characters drawn: 1 of 7445\n"
            "\n"
            "file: short.fon\nsize: 243648 bytes\nrows: 81\nrow gap: 6\nrecords: 7614\n"
            "blank records: 7613\nGB 2312 characters drawn: 1 of 7445\n");
  r = run_glyphfont(dir, {"--info", "none.fon"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "glyphfont: none.fon: No such file or directory\n");
}

// The specimen text holds every GB 2312 character once, in code order.
TEST(GlyphfontRun, SpecimenHoldsEveryCharacter) {
  ScratchDir dir;
  RunResult r = run_glyphfont(dir, {"--specimen", "all.gb"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text = read_file(dir.file("all.gb"));
  std::string codes;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0xA1) continue;
    ASSERT_LT(i + 1, text.size());
    if (lead == 0xA1 && static_cast<unsigned char>(text[i + 1]) == 0xA1) {
      ++i;  // the filler of codes without a character (and A1A1 itself)
      continue;
    }
    codes += text.substr(i, 2);
    ++i;
  }
  EXPECT_EQ(codes.size(), 2u * 7444);
  for (size_t i = 2; i < codes.size(); i += 2) {
    ASSERT_LT(codes.substr(i - 2, 2), codes.substr(i, 2)) << "at code " << i / 2;
  }
  EXPECT_EQ(codes.substr(0, 2), "\xA1\xA2");
  EXPECT_EQ(codes.substr(codes.size() - 2), "\xF7\xFE");
  EXPECT_EQ(text.find("B0A1 \xB0\xA1\xB0\xA2"), text.find("B0A1 "));
}

}  // namespace

namespace {

// glyphfont run by the shell in `dir`, its arguments after the redirections
// and limits that `shell_prefix` sets up ("exec >/dev/full; ulimit -f 100; ").
RunResult run_glyphfont_in_shell(const ScratchDir& dir, const std::string& shell_prefix,
                                 const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"sh", "-c", shell_prefix + "exec \"$0\" \"$@\"",
                                   testsupport::program_path("glyphfont")};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_program("/bin/sh", argv, dir.path());
}

// glyphfont with its standard output on a pipe whose reader is gone. The
// pipe reaches the shell as descriptor 3 (run_program sets up 0 to 2).
RunResult run_glyphfont_into_closed_pipe(const ScratchDir& dir,
                                         const std::vector<std::string>& args) {
  int ends[2];
  if (::pipe(ends) != 0) return RunResult();
  ::close(ends[0]);
  const int saved = ::fcntl(3, F_DUPFD_CLOEXEC, 10);
  if (ends[1] != 3) {
    ::dup2(ends[1], 3);
    ::close(ends[1]);
  }
  RunResult r = run_glyphfont_in_shell(dir, "exec 1>&3 3>&-; ", args);
  if (saved >= 0) {
    ::dup2(saved, 3);
    ::close(saved);
  } else {
    ::close(3);
  }
  return r;
}

void write_small_fonts(const ScratchDir& dir) {
  write_file(dir.file("u.hex"), kAhLine);
  std::string font(fontfile::kFullFileSize, '\0');
  font.replace(1410 * 32, 32, std::string(kAhBytes, 32));
  write_file(dir.file("a.fon"), font);
}

// Every output glyphfont writes, into a full disk and into a pipe nobody
// reads: status 1 and the file (or stdout) named, nothing left behind.
TEST(GlyphfontRun, EveryOutputIsChecked) {
  const struct {
    std::vector<std::string> args;
    bool to_stdout;  // the output is standard output, else a file named /dev/full
    const char* subject;
  } kCases[] = {
      {{"--help"}, true, "stdout"},
      {{"--version"}, true, "stdout"},
      {{"--info", "a.fon"}, true, "stdout"},
      {{"-o", "k.fon", "u.hex"}, true, "stdout"},
      {{"--specimen", "/dev/full"}, false, "/dev/full"},
      {{"-o", "/dev/full", "u.hex"}, false, "/dev/full"},
      {{"-o", "k.fon", "--report", "/dev/full", "u.hex"}, false, "/dev/full"},
  };
  for (const auto& c : kCases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    ScratchDir dir;
    write_small_fonts(dir);
    RunResult r = run_glyphfont_in_shell(dir, c.to_stdout ? "exec >/dev/full; " : "", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("glyphfont: ") + c.subject + ": No space left on device\n");
    if (c.to_stdout) {
      r = run_glyphfont_into_closed_pipe(dir, c.args);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "glyphfont: stdout: Broken pipe\n");
    }
    std::vector<std::string> left = names_in(dir);
    left.erase(std::remove(left.begin(), left.end(), "k.fon"), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a.fon", "u.hex"}));
  }
}

// A file size limit (ulimit -f) makes the write fail with EFBIG, reported
// like a full disk; the temporary file goes, the old font stays.
TEST(GlyphfontRun, FileSizeLimitIsReportedAndLeavesNothing) {
  ScratchDir dir;
  write_small_fonts(dir);
  write_file(dir.file("song16.fon"), "the old font");
  RunResult r = run_glyphfont_in_shell(dir, "ulimit -f 100; ", {"u.hex"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "glyphfont: song16.fon: File too large\n");
  EXPECT_EQ(read_file(dir.file("song16.fon")), "the old font");
  EXPECT_EQ(names_in(dir), (std::vector<std::string>{"a.fon", "song16.fon", "u.hex"}));
}

// An output that is one of the sources, or the other output, under any name:
// refused before anything is read or written.
TEST(GlyphfontRun, RefusesAnOutputThatIsAnInput) {
  const struct {
    const char* shell_prefix;
    std::vector<std::string> args;
    const char* err;
  } kCases[] = {
      {"", {"-o", "u.hex", "u.hex"}, "glyphfont: u.hex: refused, it is also the source u.hex\n"},
      {"",
       {"-o", "hard.hex", "u.hex"},
       "glyphfont: hard.hex: refused, it is also the source u.hex\n"},
      {"",
       {"-o", "soft.hex", "u.hex"},
       "glyphfont: soft.hex: refused, it is also the source u.hex\n"},
      {"",
       {"-o", "k.fon", "u.hex", "a.fon", "--report", "soft.fon"},
       "glyphfont: soft.fon: refused, it is also the source a.fon\n"},
      {"",
       {"-o", "k.fon", "--report", "k.fon", "u.hex"},
       "glyphfont: k.fon: refused, it is also the font file written (-o k.fon)\n"},
      {"",
       {"-o", "k.fon", "--report", "./sub/../k.fon", "u.hex"},
       "glyphfont: ./sub/../k.fon: refused, it is also the font file written (-o k.fon)\n"},
      {"",
       {"-o", "soft.fon", "--report", "a.fon", "u.hex"},
       "glyphfont: a.fon: refused, it is also the font file written (-o soft.fon)\n"},
      {"exec 1<>u.hex; ",
       {"-o", "k.fon", "u.hex"},
       "glyphfont: stdout: refused, it is also the source u.hex\n"},
      {"exec >>a.fon; ",
       {"--info", "a.fon"},
       "glyphfont: stdout: refused, it is also the source a.fon\n"},
  };
  for (const auto& c : kCases) {
    std::string joined = c.shell_prefix;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    ScratchDir dir;
    write_small_fonts(dir);
    std::filesystem::create_directory(dir.file("sub"));
    std::filesystem::create_hard_link(dir.file("u.hex"), dir.file("hard.hex"));
    std::filesystem::create_symlink("u.hex", dir.file("soft.hex"));
    std::filesystem::create_symlink("a.fon", dir.file("soft.fon"));
    const std::string hex_before = read_file(dir.file("u.hex"));
    const std::string fon_before = read_file(dir.file("a.fon"));
    RunResult r = run_glyphfont_in_shell(dir, c.shell_prefix, c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(read_file(dir.file("u.hex")), hex_before);
    EXPECT_EQ(read_file(dir.file("a.fon")), fon_before);
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"a.fon", "hard.hex", "soft.fon", "soft.hex",
                                                       "sub", "u.hex"}));
  }
}

// A symbolic link is followed: the file it points to is replaced (or made,
// when the link dangles) and the link stays a link.
TEST(GlyphfontRun, OutputThroughASymbolicLinkReplacesItsTarget) {
  for (bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "dangling" : "to an old font");
    ScratchDir dir;
    write_small_fonts(dir);
    std::filesystem::create_directory(dir.file("fonts"));
    if (!dangling) write_file(dir.file("fonts/k.fon"), "the old font");
    std::filesystem::create_symlink("fonts/k.fon", dir.file("link.fon"));
    RunResult r = run_glyphfont(dir, {"-o", "link.fon", "a.fon"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.fon")));
    EXPECT_EQ(read_file(dir.file("fonts/k.fon")), read_file(dir.file("a.fon")));
    std::vector<std::string> in_fonts;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("fonts"))) {
      in_fonts.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(in_fonts, std::vector<std::string>{"k.fon"});
  }
}

// An output that names an open descriptor is written through it: into a
// pipe, at the end of a file opened for appending, into a file already
// deleted; nothing is renamed over it and no file appears.
TEST(GlyphfontRun, OutputNamingAnOpenDescriptorIsWrittenThroughIt) {
  const struct {
    const char* name;
    std::string command;  // run in the scratch folder; $G is glyphfont
    std::string file;     // the file that receives the font, "" for none
    std::string before;   // what that file holds before the font
  } kCases[] = {
      {"/dev/stdout into a pipe", "\"$G\" -o /dev/stdout a.fon | cat >piped", "piped", ""},
      {"/dev/stdout appending", "echo kept >log; \"$G\" -o /dev/stdout a.fon >>log", "log",
       "kept\n"},
      {"/dev/fd/4 appending", "echo kept >log; \"$G\" -o /dev/fd/4 a.fon 4>>log", "log", "kept\n"},
      {"/proc/self/fd/5 of a deleted file",
       "exec 5>victim; rm victim; \"$G\" -o /proc/self/fd/5 a.fon", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_small_fonts(dir);
    RunResult r = run_program(
        "/bin/sh", {"sh", "-c", "G='" + testsupport::program_path("glyphfont") + "'; " + c.command},
        dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string font = read_file(dir.file("a.fon"));
    std::vector<std::string> expected = {"a.fon", "u.hex"};
    if (!c.file.empty()) {
      const std::string got = read_file(dir.file(c.file));
      ASSERT_GE(got.size(), c.before.size() + font.size());
      EXPECT_EQ(got.substr(0, c.before.size() + font.size()), c.before + font);
      expected.push_back(c.file);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(dir), expected);
  }
}

// A FIFO and a device are written into, never replaced by a regular file.
TEST(GlyphfontRun, WritesStraightIntoAFifoOrADevice) {
  ScratchDir dir;
  write_small_fonts(dir);
  ASSERT_EQ(::mkfifo(dir.file("out.fifo").c_str(), 0600), 0);
  RunResult r = run_glyphfont_in_shell(dir, "cat out.fifo >got.fon & ",
                                       {"-o", "out.fifo", "--report", "/dev/null", "a.fon"});
  ASSERT_EQ(r.status, 0) << r.err;
  struct stat info;
  ASSERT_EQ(::lstat(dir.file("out.fifo").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  for (int tries = 0; tries < 100 && read_file(dir.file("got.fon")).size() <
                                         static_cast<size_t>(fontfile::kFullFileSize);
       ++tries) {
    ::usleep(20000);
  }
  EXPECT_EQ(read_file(dir.file("got.fon")), read_file(dir.file("a.fon")));
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));

  // A device node of the scratch folder (made where the user may: root),
  // so that a fault would replace this node and not the system's.
  if (::mknod(dir.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "cannot make a device node here";
  }
  r = run_glyphfont(dir, {"-o", "null", "a.fon"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(::lstat(dir.file("null").c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

}  // namespace

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct MeasuredRun {
  int status = -1;
  std::string out, err;
  long peak_kb = 0;  // maximum resident set size
};

// glyphfont run in `dir` with its peak memory, as the kernel counts it.
MeasuredRun run_measured(const ScratchDir& dir, const std::vector<std::string>& args) {
  const std::string out_path = dir.file(".out"), err_path = dir.file(".err");
  const std::string program = testsupport::program_path("glyphfont");
  std::vector<std::string> argv = {"glyphfont"};
  argv.insert(argv.end(), args.begin(), args.end());
  MeasuredRun run;
  pid_t pid = ::fork();
  if (pid < 0) return run;
  if (pid == 0) {
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || ::chdir(dir.path().c_str()) != 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> pointers;
    for (const std::string& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
    pointers.push_back(nullptr);
    ::execv(program.c_str(), pointers.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (::wait4(pid, &status, 0, &usage) != pid) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.peak_kb = usage.ru_maxrss;
  run.out = read_file(out_path);
  run.err = read_file(err_path);
  std::filesystem::remove(out_path);
  std::filesystem::remove(err_path);
  return run;
}

// Hostile sources and font files: each is refused (or, for --info,
// described) with a message naming it, in well under 256 MB of memory.
TEST(GlyphfontRun, HostileFilesAreRefusedInBoundedMemory) {
  ScratchDir dir;
  // 5 GB of holes, named as a font file.
  {
    int fd = ::open(dir.file("sparse.fon").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{5} << 30), 0);
    ::close(fd);
  }
  // 80 MB of zeros in a .hex.gz of some 80 KB.
  {
    gzFile out = gzopen(dir.file("bomb.hex.gz").c_str(), "wb9");
    ASSERT_NE(out, nullptr);
    const std::string zeros(1 << 20, '0');
    for (int i = 0; i < 80; ++i) gzwrite(out, zeros.data(), static_cast<unsigned>(zeros.size()));
    gzclose(out);
  }
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.hex"));
  // 25,000 empty glyph boxes just under the 64 KB FreeType allows each.
  {
    std::vector<glyphfont::BdfGlyph> glyphs;
    for (unsigned i = 0; i < 25000; ++i) glyphs.push_back({0x4E00 + i, 2040, 256, 0, 0, {}});
    std::string text = glyphfont::bdf_font("ISO10646", "1", glyphs);
    text.replace(text.find("FONTBOUNDINGBOX 16 16"), 21, "FONTBOUNDINGBOX 2040 256");
    write_file(dir.file("boxes.bdf"), text);
  }
  {
    std::string text = glyphfont::bdf_font("ISO10646", "1", {{0x554A, 16, 16, 0, -2, {}}});
    text.replace(text.find("FONT_ASCENT 14"), 14, "FONT_ASCENT 2147483647");
    write_file(dir.file("ascent.bdf"), text);
  }

  const struct {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  } kCases[] = {
      {{"sparse.fon"}, 1, "", "glyphfont: sparse.fon: more than 64 MB, larger than any font\n"},
      {{"--info", "sparse.fon"},
       0,
       "file: sparse.fon\nsize: 5368709120 bytes\nrows: 1784810\nrow gap: -1784723\n"
       "records: 167772160\nblank records: 167772160\nGB 2312 characters drawn: 0 of 7445\n",
       ""},
      {{"bomb.hex.gz"},
       1,
       "",
       "glyphfont: bomb.hex.gz: more than 64 MB when inflated, larger than any font\n"},
      {{"zero.hex"}, 1, "", "glyphfont: zero.hex: not a regular file\n"},
      {{"--info", "/dev/zero"}, 1, "", "glyphfont: /dev/zero: not a regular file\n"},
      {{"boxes.bdf"},
       1,
       "",
       "glyphfont: boxes.bdf: needs more than 64 MB of memory to open, more than any font of 16 "
       "pixels (glyphs far too large?)\n"},
      {{"ascent.bdf"},
       1,
       "",
       "glyphfont: ascent.bdf: FONT_ASCENT 2147483647 is beyond 4096 pixels\n"},
  };
  for (const auto& c : kCases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    MeasuredRun r = run_measured(dir, c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    if (!kSanitized) {
      EXPECT_LT(r.peak_kb, 256 * 1024);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("song16.fon")));
}

}  // namespace

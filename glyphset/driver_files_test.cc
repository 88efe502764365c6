// The files a glyphset run is given, as the user could lose them: an output
// name that is the input or a font file under another name, and every read and
// write error, which must end the run with status 1 and a report.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fontfile/fontfile.h"
#include "testsupport/testsupport.h"

namespace glyphset {
namespace {

using testsupport::read_file;
using testsupport::write_file;

class DriverFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkdir(dir_.file("fonts").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir_.file("sub").c_str(), 0755), 0);
    for (const std::string& name : kKept) write_file(dir_.file(name), name + " must stay\n");
    write_file(dir_.file("song16.fon"), testsupport::synthetic_font(fontfile::kFullGlyphs));
  }
  // Runs glyphset in the scratch folder with the fonts folder on the font path.
  testsupport::RunResult run(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"env", "GLYPHSET_FONT_PATH=" + dir_.file("fonts"),
                                     testsupport::program_path("glyphset")};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::run_program("/usr/bin/env", argv, dir_.path());
  }
  testsupport::RunResult shell(const std::string& command) {
    return testsupport::run_program("/bin/sh", {"sh", "-c", command}, dir_.path());
  }
  void link_to(const std::string& target, const std::string& name, bool symbolic) {
    std::string from = dir_.file(target), to = dir_.file(name);
    ASSERT_EQ(symbolic ? ::symlink(from.c_str(), to.c_str()) : ::link(from.c_str(), to.c_str()), 0);
  }

  const std::vector<std::string> kKept = {"in.txt", "kai16.fon", "fonts/hei16.fon"};
  testsupport::ScratchDir dir_;
};

// Device and inode decide, so every name of the same file is refused, and a
// copy with the same bytes is not.
TEST_F(DriverFilesTest, OutputThatIsTheInputOrAFontUnderAnyName) {
  const std::string song = read_file(dir_.file("song16.fon"));
  link_to("in.txt", "hard.txt", false);
  link_to("in.txt", "soft.txt", true);
  link_to("song16.fon", "song.lnk", true);
  link_to("kai16.fon", "kai.hard", false);
  link_to("fonts/hei16.fon", "hei.lnk", true);
  const struct {
    std::vector<std::string> args;
    std::string refused;  // the output name in the report
  } kCases[] = {
      {{"in.txt", "in.txt"}, "in.txt"},     {{"in.txt", "./sub/../in.txt"}, "./sub/../in.txt"},
      {{"in.txt", "hard.txt"}, "hard.txt"}, {{"in.txt", "soft.txt"}, "soft.txt"},
      {{"soft.txt", "in.txt"}, "in.txt"},   {{"-c0", "in.txt", "song.lnk"}, "song.lnk"},
      {{"in.txt", "kai.hard"}, "kai.hard"}, {{"in.txt", "fonts/hei16.fon"}, "fonts/hei16.fon"},
      {{"in.txt", "hei.lnk"}, "hei.lnk"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    auto r = run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.refused + ": File exists\n");
    EXPECT_EQ(r.out, "");
    for (const std::string& name : kKept)
      EXPECT_EQ(read_file(dir_.file(name)), name + " must stay\n");
    EXPECT_EQ(read_file(dir_.file("song16.fon")), song);
  }

  write_file(dir_.file("copy.txt"), read_file(dir_.file("in.txt")));
  auto copy = run({"in.txt", "copy.txt"});
  EXPECT_EQ(copy.status, 0);
  EXPECT_EQ(copy.err, "Page: 1\n");
}

// Standard output is refused as a named output is: `1<>` would overwrite the
// font in use, `>>` would append to the input while it is read.
TEST_F(DriverFilesTest, StandardOutputThatIsTheInputOrAFont) {
  const std::string song = read_file(dir_.file("song16.fon"));
  link_to("in.txt", "hard.txt", false);
  link_to("fonts/hei16.fon", "hei.lnk", true);
  const std::string program = "'" + testsupport::program_path("glyphset") + "'";
  const struct {
    const char* name;
    std::string arguments;  // and redirections
  } kCases[] = {
      {"the font in use", "in.txt 1<>song16.fon"},
      {"the input", "in.txt >>in.txt"},
      {"the input under another name", "-c0 hard.txt >>in.txt"},
      {"the input through /dev/stdin", "/dev/stdin <in.txt >>in.txt"},
      {"a font of a font statement", "in.txt >>kai16.fon"},
      {"a font along the font path", "in.txt >>fonts/hei16.fon"},
      {"a link to a font along the font path", "in.txt 1<>hei.lnk"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto r = shell("GLYPHSET_FONT_PATH=fonts " + program + " " + c.arguments);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "stdout: File exists\n");
    for (const std::string& name : kKept)
      EXPECT_EQ(read_file(dir_.file(name)), name + " must stay\n");
    EXPECT_EQ(read_file(dir_.file("song16.fon")), song);
  }

  auto other = shell(program + " in.txt >>out.ps");
  EXPECT_EQ(other.status, 0);
  EXPECT_EQ(other.err, "Page: 1\n");
  EXPECT_EQ(read_file(dir_.file("out.ps")).substr(0, 2), "%!");
}

// A font must be a regular file: one that is not is refused at once, where
// opening a FIFO used to wait forever for a writer. A font statement's font
// that is no font is one that cannot be opened: the warning, and the glyphs
// keep the font in use.
TEST_F(DriverFilesTest, FontsThatAreNotRegularFiles) {
  ASSERT_EQ(::unlink(dir_.file("kai16.fon").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir_.file("kai16.fon").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(dir_.file("fifo").c_str(), 0644), 0);
  write_file(dir_.file("switch.txt"), "<FK>\xB0\xA1\n");
  const std::string program = "timeout 60 '" + testsupport::program_path("glyphset") + "'";
  const struct {
    const char* name;
    std::string song;  // what song16.fon is made, "" for the regular font
    std::string arguments;
    int status;
    std::string err;
  } kCases[] = {
      {"song16.fon a FIFO", "fifo", "in.txt out.ps", 1, "song16.fon: Not a regular file\n"},
      {"song16.fon a device", "/dev/zero", "in.txt out.ps", 1, "song16.fon: Not a regular file\n"},
      {"kai16.fon a FIFO", "", "switch.txt out.ps", 0,
       "\nCan't find fontfile kai16.fon\nPage: 1\n"},
  };
  const std::string song = read_file(dir_.file("song16.fon"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ::unlink(dir_.file("song16.fon").c_str());
    if (c.song.empty()) {
      write_file(dir_.file("song16.fon"), song);
    } else {
      ASSERT_EQ(::symlink(c.song.c_str(), dir_.file("song16.fon").c_str()), 0);
    }
    auto r = shell(program + " " + c.arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    if (c.status != 0) {
      EXPECT_EQ(read_file(dir_.file("out.ps")), "");
    }
  }
}

// "status N" on standard error after the report shows the exit status even
// where the document goes into a pipe.
TEST_F(DriverFilesTest, ReadAndWriteErrorsEndWithStatusOne) {
  write_file(dir_.file("long.txt"), std::string(300000, 'x'));
  const std::string program = "'" + testsupport::program_path("glyphset") + "'";
  const struct {
    const char* name;
    std::string arguments;  // and redirections
    std::string after;      // what the output goes through
    std::string report;     // the last line of standard error before the status
  } kCases[] = {
      {"usage to a full disk", ">/dev/full", "", "stdout: No space left on device\n"},
      {"document to a full disk", "-e9999 long.txt >/dev/full", "",
       "stdout: No space left on device\n"},
      {"last bytes to a full disk", "in.txt /dev/full", "", "/dev/full: No space left on device\n"},
      {"closed pipe", "-e9999 long.txt", " | head -c 10 >/dev/null", "stdout: Broken pipe\n"},
      {"unreadable input", "-c0 /proc/self/mem >/dev/null", "",
       "/proc/self/mem: Input/output error\n"},
      {"unreadable input in the prescan", "/proc/self/mem >/dev/null", "",
       "/proc/self/mem: Input/output error\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto r = shell("{ " + program + " " + c.arguments + "; echo \"status $?\" >&2; }" + c.after);
    const std::string tail = c.report + "status 1\n";
    ASSERT_GE(r.err.size(), tail.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - tail.size()), tail) << r.err;
  }
}

}  // namespace
}  // namespace glyphset

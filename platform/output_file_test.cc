/*
 * Checks the output rules in two layers: first the pure choices (the descriptor a name stands for,
 * the way a target is written, the folder errors that fall back to writing in place, the mode and
 * the temporary name) against tables of cases, then OutputFile itself on real files in a scratch
 * folder. Each row goes to SCOPED_TRACE, so a failing row is named in the report. The file tests
 * read the target back and list the folder, which shows both what reached the target and that no
 * temporary file was left.
 */
#include "platform/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "testsupport/testsupport.h"

namespace platform {
namespace {

using testsupport::read_file;
using testsupport::write_file;

// The rejected names cover an empty number, a leading zero, a sign, a trailing letter, ten digits
// (more than 9), another process's /proc folder, a relative path and a name that only begins like
// /dev/stdout.
TEST(NamedDescriptorTest, NamesOfOpenDescriptors) {
  const struct {
    const char* name;
    int descriptor;
  } kCases[] = {
      {"/dev/stdin", 0},          {"/dev/stdout", 1},       {"/dev/stderr", 2},
      {"/dev/fd/0", 0},           {"/dev/fd/7", 7},         {"/dev/fd/123", 123},
      {"/proc/self/fd/5", 5},     {"/proc/self/fd/10", 10}, {"/dev/fd/", -1},
      {"/dev/fd/07", -1},         {"/dev/fd/-1", -1},       {"/dev/fd/1x", -1},
      {"/dev/fd/1234567890", -1}, {"/proc/1/fd/1", -1},     {"dev/stdout", -1},
      {"/dev/stdout2", -1},       {"/dev/null", -1},        {"out.ps", -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(named_descriptor(c.name), c.descriptor);
  }
}

// A descriptor wins even over a regular file of ours, and a device goes in place whoever owns it,
// as its type alone sends it there.
TEST(OutputWayTest, EachKindOfTarget) {
  const struct {
    const char* name;
    int descriptor;
    TargetFacts target;
    OutputWay way;
  } kCases[] = {
      {"a descriptor", 1, {true, S_IFREG | 0644, 1, true}, OutputWay::kThroughDescriptor},
      {"a new file", -1, {false, 0, 0, true}, OutputWay::kReplace},
      {"a file of ours", -1, {true, S_IFREG | 0600, 1, true}, OutputWay::kReplace},
      {"a file with another link", -1, {true, S_IFREG | 0644, 2, true}, OutputWay::kInPlace},
      {"a file of another owner", -1, {true, S_IFREG | 0666, 1, false}, OutputWay::kInPlace},
      {"a FIFO", -1, {true, S_IFIFO | 0644, 1, true}, OutputWay::kInPlace},
      {"a device", -1, {true, S_IFCHR | 0666, 1, false}, OutputWay::kInPlace},
      {"a socket", -1, {true, S_IFSOCK | 0755, 1, true}, OutputWay::kInPlace},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(output_way(c.descriptor, c.target), c.way);
  }
}

// Only the folder's four refusals fall back to writing in place; ENOSPC, EDQUOT, EIO, ENOENT and
// EMFILE stay the run's failures.
TEST(OutputWayTest, FolderRefusalsThatMeanWritingInPlace) {
  const struct {
    int error;
    bool in_place;
  } kCases[] = {
      {EACCES, true},  {EPERM, true}, {EROFS, true},   {ENAMETOOLONG, true}, {ENOSPC, false},
      {EDQUOT, false}, {EIO, false},  {ENOENT, false}, {EMFILE, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(write_in_place_after(c.error), c.in_place);
  }
}

TEST(OutputWayTest, ModeAndTemporaryName) {
  // 0666 less umask 022 gives 0644, and less 077 gives 0600.
  EXPECT_EQ(replacement_mode({false, 0, 0, true}, 022), 0644u);
  EXPECT_EQ(replacement_mode({false, 0, 0, true}, 077), 0600u);
  // An existing file keeps every bit under 07777, 04750 included, not just the read, write and
  // execute bits.
  EXPECT_EQ(replacement_mode({true, S_IFREG | 04750, 1, true}, 022), 04750u);
  // 248 characters plus the 7 of ".XXXXXX" make 255, exactly the limit passed below; one more
  // makes 256 and gives "". With no slash, the whole pattern counts as the last part.
  const std::string long_part(248, 'n');
  const struct {
    std::string target;
    std::string pattern;
  } kCases[] = {
      {"out.ps", "out.ps.XXXXXX"},
      {"/a/b/out.pdf", "/a/b/out.pdf.XXXXXX"},
      {"/a/" + long_part, "/a/" + long_part + ".XXXXXX"},
      {"/a/" + long_part + "x", ""},
      {long_part + "x", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(temporary_pattern(c.target, 255), c.pattern);
  }
}

class OutputFileTest : public ::testing::Test {
 protected:
  // Everything in the scratch folder but . and .., sorted so it compares with a vector literal; a
  // leftover temporary file shows up here.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    DIR* d = ::opendir(dir_.path().c_str());
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") found.push_back(n);
    }
    ::closedir(d);
    std::sort(found.begin(), found.end());
    return found;
  }
  // A short or failed write fails the test at once.
  static void put(int fd, const std::string& bytes) {
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  testsupport::ScratchDir dir_;
};

// Until the commit the old file is whole at its name; a discard leaves it so.
TEST_F(OutputFileTest, ReplacedOnlyOnCommit) {
  // Both passes use the same folder, and the old file is written again each time, so the discard
  // pass starts as the commit pass did.
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "commit" : "discard");
    write_file(dir_.file("out.ps"), "old\n");
    // A mode no umask would give, so finding it afterwards shows the replacement copied the
    // target's bits.
    ASSERT_EQ(::chmod(dir_.file("out.ps").c_str(), 0640), 0);
    OutputFile out;
    ASSERT_EQ(out.open(dir_.file("out.ps")), 0);
    EXPECT_EQ(out.way(), OutputWay::kReplace);
    put(out.fd(), "new\n");
    EXPECT_EQ(read_file(dir_.file("out.ps")), "old\n");
    // The target and the temporary file beside it.
    EXPECT_EQ(names().size(), 2u);
    if (keep) {
      EXPECT_EQ(out.commit(), 0);
    } else {
      out.discard();
    }
    EXPECT_EQ(read_file(dir_.file("out.ps")), keep ? "new\n" : "old\n");
    // After either ending, only the target is left.
    EXPECT_EQ(names(), std::vector<std::string>{"out.ps"});
    struct stat info;
    ASSERT_EQ(::stat(dir_.file("out.ps").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
  }
}

// A new file gets the mode open() would give it; an output never committed
// leaves no file at all.
TEST_F(OutputFileTest, NewFileModeFromTheUmask) {
  // 0666 less 027 is 0640, the mode checked below.
  mode_t saved = ::umask(027);
  {
    OutputFile out;
    ASSERT_EQ(out.open(dir_.file("new.pdf")), 0);
    put(out.fd(), "%PDF");
    ASSERT_EQ(out.commit(), 0);
  }
  {
    // Opened and never committed: the destructor discards the temporary file, so lost.pdf never
    // appears.
    OutputFile out;
    ASSERT_EQ(out.open(dir_.file("lost.pdf")), 0);
  }
  ::umask(saved);
  struct stat info;
  ASSERT_EQ(::stat(dir_.file("new.pdf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(names(), std::vector<std::string>{"new.pdf"});
}

// A symbolic link stays and its file is replaced; a hard-linked file and a
// FIFO are written where they are.
TEST_F(OutputFileTest, LinksAndFifos) {
  write_file(dir_.file("real.ps"), "old\n");
  // A relative link, resolved from the link's own folder.
  ASSERT_EQ(::symlink("real.ps", dir_.file("link.ps").c_str()), 0);
  {
    OutputFile out;
    ASSERT_EQ(out.open(dir_.file("link.ps")), 0);
    EXPECT_EQ(out.way(), OutputWay::kReplace);
    put(out.fd(), "new\n");
    ASSERT_EQ(out.commit(), 0);
  }
  struct stat info;
  // lstat looks at the name itself, so this shows that the link survived the rename onto real.ps.
  ASSERT_EQ(::lstat(dir_.file("link.ps").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(read_file(dir_.file("real.ps")), "new\n");

  // real.ps now has two links, so it is written in place and both names see the new bytes.
  ASSERT_EQ(::link(dir_.file("real.ps").c_str(), dir_.file("hard.ps").c_str()), 0);
  {
    OutputFile out;
    ASSERT_EQ(out.open(dir_.file("hard.ps")), 0);
    EXPECT_EQ(out.way(), OutputWay::kInPlace);
    put(out.fd(), "both\n");
    ASSERT_EQ(out.commit(), 0);
  }
  EXPECT_EQ(read_file(dir_.file("real.ps")), "both\n");

  ASSERT_EQ(::mkfifo(dir_.file("fifo").c_str(), 0644), 0);
  // The reading end is opened first and without blocking, because opening a FIFO for writing waits
  // until a reader exists.
  int reader = ::open(dir_.file("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    OutputFile out;
    ASSERT_EQ(out.open(dir_.file("fifo")), 0);
    EXPECT_EQ(out.way(), OutputWay::kInPlace);
    put(out.fd(), "piped\n");
    ASSERT_EQ(out.commit(), 0);
  }
  // Zeroed, so the six bytes read form a terminated string.
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 6);
  EXPECT_EQ(std::string(got), "piped\n");
  ::close(reader);
}

// /dev/fd/N reaches what descriptor N is open on, appending when it was
// opened for appending, and is never replaced or closed.
TEST_F(OutputFileTest, ThroughAnOpenDescriptor) {
  write_file(dir_.file("log"), "before\n");
  // From the start, "font\n" overwrites the first five bytes of "before\n" and leaves "e\n" after
  // it, since nothing truncates a descriptor.
  const struct {
    const char* name;
    int flags;
    std::string after;
  } kCases[] = {
      {"appending", O_WRONLY | O_APPEND, "before\nfont\n"},
      {"from the start", O_WRONLY, "font\ne\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    write_file(dir_.file("log"), "before\n");
    int fd = ::open(dir_.file("log").c_str(), c.flags);
    ASSERT_GE(fd, 0);
    // Two names for the same descriptor; only the /dev/fd one writes (name[1] is 'd'), so the
    // bytes arrive once.
    for (const std::string& name :
         {"/dev/fd/" + std::to_string(fd), "/proc/self/fd/" + std::to_string(fd)}) {
      OutputFile out;
      ASSERT_EQ(out.open(name), 0);
      EXPECT_EQ(out.way(), OutputWay::kThroughDescriptor);
      EXPECT_EQ(out.fd(), fd);
      if (name[1] == 'd') put(out.fd(), "font\n");
      ASSERT_EQ(out.commit(), 0);
    }
    // Commit leaves the descriptor open, so F_GETFD still succeeds.
    EXPECT_NE(::fcntl(fd, F_GETFD), -1);
    ::close(fd);
    EXPECT_EQ(read_file(dir_.file("log")), c.after);
    EXPECT_EQ(names(), std::vector<std::string>{"log"});
  }
  OutputFile closed;
  // Descriptor 999 is not open here, so the access-mode check fails and its EBADF is returned.
  EXPECT_EQ(closed.open("/dev/fd/999"), EBADF);
}

// Only one temporary file at a time: the signal handler knows of one.
TEST_F(OutputFileTest, OneTemporaryFileAtATime) {
  // The first open holds the one temporary file, and the second is refused until the commit clears
  // it; its own temporary file is then removed by its destructor.
  OutputFile first, second;
  ASSERT_EQ(first.open(dir_.file("a")), 0);
  EXPECT_EQ(second.open(dir_.file("b")), EBUSY);
  ASSERT_EQ(first.commit(), 0);
  ASSERT_EQ(second.open(dir_.file("b")), 0);
}

}  // namespace
}  // namespace platform

#include "platform/text_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "testsupport/testsupport.h"

namespace platform {
namespace {

std::string read_all(TextInput& in) {
  std::string bytes;
  for (int c = in.get(); c != TextInput::kEnd; c = in.get()) bytes += static_cast<char>(c);
  return bytes;
}

TEST(TextInputTest, TextModeRules) {
  const struct {
    std::string raw;
    std::string delivered;
  } kCases[] = {
      {"a\r\nb", "a\nb"},
      {"\ra\rb\r", "ab"},
      {"ab\x1a" "cd", "ab"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"\xff\xa1\x80", "\xff\xa1\x80"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testsupport::hex(c.raw));
    TextInput in(c.raw);
    EXPECT_EQ(read_all(in), c.delivered);
    EXPECT_EQ(in.get(), TextInput::kEnd);  // the end stays
    ASSERT_TRUE(in.rewind());
    EXPECT_EQ(read_all(in), c.delivered);
  }
}

TEST(TextInputTest, PushBackAndRewind) {
  TextInput in(std::string("xy"));
  int x = in.get();
  in.unget(x);
  EXPECT_EQ(in.get(), 'x');
  EXPECT_EQ(in.get(), 'y');
  EXPECT_EQ(in.get(), TextInput::kEnd);
  in.unget(TextInput::kEnd);  // never given back
  EXPECT_EQ(in.get(), TextInput::kEnd);
  in.unget('q');
  ASSERT_TRUE(in.rewind());  // drops the byte given back
  EXPECT_EQ(in.get(), 'x');
}

TEST(TextInputTest, FileAcrossBufferBoundaries) {
  testsupport::ScratchDir dir;
  std::string raw;
  for (int i = 0; i < 300000; ++i) raw += static_cast<char>(i % 26 == 0 ? '\r' : 'a' + i % 25);
  testsupport::write_file(dir.file("t"), raw + "\x1a" + "tail");
  std::string expected;
  for (char c : raw) {
    if (c != '\r') expected += c;
  }
  TextInput in;
  ASSERT_TRUE(in.open(dir.file("t").c_str()));
  ASSERT_TRUE(in.prepare_rewind());
  EXPECT_EQ(read_all(in), expected);
  ASSERT_TRUE(in.rewind());
  EXPECT_EQ(read_all(in), expected);
  EXPECT_EQ(in.error(), 0);
}

TEST(TextInputTest, PipeIsKeptForTheSecondPass) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string raw(200000, 'z');
  raw[5] = '\r';
  std::thread writer([&] {
    std::size_t done = 0;
    while (done < raw.size()) {
      ssize_t n = ::write(fds[1], raw.data() + done, raw.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fds[1]);
  });
  TextInput in;
  ASSERT_TRUE(in.open(("/proc/self/fd/" + std::to_string(fds[0])).c_str()));
  ASSERT_TRUE(in.prepare_rewind());
  std::string first = read_all(in);
  writer.join();
  ::close(fds[0]);
  ASSERT_TRUE(in.rewind());
  EXPECT_EQ(read_all(in), first);
  EXPECT_EQ(first.size(), raw.size() - 1);
}

TEST(TextInputTest, DirectoryIsRefused) {
  testsupport::ScratchDir dir;
  TextInput in;
  errno = 0;
  EXPECT_FALSE(in.open(dir.path().c_str()));
  EXPECT_EQ(errno, EISDIR);
}

}  // namespace
}  // namespace platform

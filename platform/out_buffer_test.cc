#include "platform/out_buffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

TEST(OutBufferTest, CollectsAcrossBlocks) {
  std::string sink;
  {
    OutBuffer out(&sink);
    std::string big(OutBuffer::kCapacity * 2 + 17, 'x');
    out.put('a');
    out.write(big);
    out.write_g(712.5);
    out.write_int(-42);
    out.flush();
  }
  EXPECT_EQ(sink.size(), OutBuffer::kCapacity * 2 + 17 + 1 + 5 + 3);
  EXPECT_EQ(sink.substr(sink.size() - 8), "712.5-42");
}

TEST(OutBufferTest, RemembersTheFirstWriteError) {
  int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  OutBuffer out(fd);
  out.write_literal("hello");
  EXPECT_FALSE(out.failed());
  out.flush();
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(out.error(), ENOSPC);
  ::close(fd);
}

}  // namespace
}  // namespace platform

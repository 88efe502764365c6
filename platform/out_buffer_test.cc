#include "platform/out_buffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// Reserved room that does not fit in the rest of a block starts a new block,
// and the bytes before it stay in order.
TEST(OutBufferTest, ReserveAtTheEndOfABlock) {
  std::string sink;
  {
    OutBuffer out(&sink);
    out.write(std::string(OutBuffer::kCapacity - 3, 'x'));
    char* at = out.reserve(5);
    std::memcpy(at, "abcde", 5);
    out.commit(4);
    out.write_g(-0.5);
    out.flush();
  }
  EXPECT_EQ(sink.size(), OutBuffer::kCapacity - 3 + 4 + 4);
  EXPECT_EQ(sink.substr(OutBuffer::kCapacity - 4), "xabcd-0.5");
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

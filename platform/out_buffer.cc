/*
 * Buffers output in one fixed block and hands it to a file descriptor or a string when the block
 * is full or on flush. Once a write fails, the error is kept and later flushes drop the buffered
 * bytes.
 */
#include "platform/out_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

int write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t done = ::write(fd, p, n);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return errno;
    // A write of 0 bytes with bytes still left would loop forever, so it is reported as EIO.
    if (done == 0) return EIO;
    p += done;
    n -= static_cast<std::size_t>(done);
  }
  return 0;
}

OutBuffer::OutBuffer(int fd) : fd_(fd), data_(new char[kCapacity]) {}

OutBuffer::OutBuffer(std::string* sink) : sink_(sink), data_(new char[kCapacity]) {}

OutBuffer::~OutBuffer() = default;

void OutBuffer::write_int(long v) {
  char text[24];
  int n = std::snprintf(text, sizeof text, "%ld", v);
  write(text, static_cast<std::size_t>(n));
}

void OutBuffer::write_slow(const char* p, std::size_t n) {
  while (n > 0) {
    if (used_ == kCapacity) flush();
    std::size_t take = kCapacity - used_ < n ? kCapacity - used_ : n;
    std::memcpy(data_.get() + used_, p, take);
    used_ += take;
    p += take;
    n -= take;
  }
}

void OutBuffer::flush() {
  if (used_ == 0) return;
  // The bytes are discarded here, so error_ keeps the code of the first failure.
  if (error_ != 0) {
    used_ = 0;
    return;
  }
  if (sink_ != nullptr) {
    sink_->append(data_.get(), used_);
    used_ = 0;
    return;
  }
  error_ = write_all(fd_, data_.get(), used_);
  used_ = 0;
}

}  // namespace platform

// A byte stream written in large blocks: to a file descriptor, or to a string
// for tests. Line ends are the single byte 10; nothing is translated.
//
// A failed write is remembered, not reported: the first error code is kept,
// later output is dropped, and the owner asks failed() when it suits it.
#ifndef PLATFORM_OUT_BUFFER_H_
#define PLATFORM_OUT_BUFFER_H_

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "platform/number_text.h"

namespace platform {

// Writes all n bytes to fd, retrying after interrupts and short writes.
// Returns 0, or the error code of the write that failed.
int write_all(int fd, const char* p, std::size_t n);

class OutBuffer {
 public:
  static constexpr std::size_t kCapacity = 1 << 18;

  // Writes to an open file descriptor, which the buffer does not close.
  explicit OutBuffer(int fd);
  // Collects everything in *sink (for tests).
  explicit OutBuffer(std::string* sink);
  ~OutBuffer();
  OutBuffer(const OutBuffer&) = delete;
  OutBuffer& operator=(const OutBuffer&) = delete;

  void put(char c) {
    if (used_ == kCapacity) flush();
    data_[used_++] = c;
  }
  void write(const char* p, std::size_t n) {
    if (n > kCapacity - used_) {
      write_slow(p, n);
      return;
    }
    std::memcpy(data_.get() + used_, p, n);
    used_ += n;
  }
  void write(const std::string& s) { write(s.data(), s.size()); }
  template <std::size_t N>
  void write_literal(const char (&text)[N]) {
    write(text, N - 1);
  }
  // Room for n bytes (at most kCapacity) written straight into the buffer, so
  // a short line needs no copy: returns where they go, and commit(k) keeps the
  // first k of them. Anything but commit in between may lose them.
  char* reserve(std::size_t n) {
    if (n > kCapacity - used_) flush();
    return data_.get() + used_;
  }
  void commit(std::size_t n) { used_ += n; }
  // A number in the document's "%g" form.
  void write_g(double v) {
    char* at = reserve(kMaxNumberText);
    commit(format_g(v, at));
  }
  // A decimal integer ("%d").
  void write_int(long v);

  // Hands everything buffered to the descriptor or the sink.
  void flush();
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  void write_slow(const char* p, std::size_t n);

  int fd_ = -1;
  std::string* sink_ = nullptr;
  std::unique_ptr<char[]> data_;
  std::size_t used_ = 0;
  int error_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_OUT_BUFFER_H_

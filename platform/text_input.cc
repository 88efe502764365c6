#include "platform/text_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

TextInput::TextInput() = default;

TextInput::TextInput(std::string bytes) : from_memory_(true), memory_(std::move(bytes)) {
  buffer_ = memory_.data();
  len_ = memory_.size();
}

TextInput::~TextInput() {
  if (fd_ >= 0) ::close(fd_);
  if (spool_ != nullptr) std::fclose(spool_);
}

bool TextInput::open(const char* path) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return false;
  }
  fd_ = fd;
  storage_.reset(new char[kBufferSize]);
  buffer_ = storage_.get();
  return true;
}

bool TextInput::prepare_rewind() {
  if (from_memory_ || fd_ < 0) return true;
  if (::lseek(fd_, 0, SEEK_CUR) >= 0) return true;
  spool_ = std::tmpfile();
  return spool_ != nullptr;
}

bool TextInput::refill() {
  if (ended_ || from_memory_ || fd_ < 0) {
    ended_ = true;
    return false;
  }
  for (;;) {
    ssize_t n = ::read(fd_, storage_.get(), kBufferSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = errno;
      ended_ = true;
      return false;
    }
    if (n == 0) {
      ended_ = true;
      return false;
    }
    if (spool_ != nullptr &&
        std::fwrite(storage_.get(), 1, static_cast<std::size_t>(n), spool_) !=
            static_cast<std::size_t>(n)) {
      error_ = errno != 0 ? errno : EIO;
      ended_ = true;
      return false;
    }
    pos_ = 0;
    len_ = static_cast<std::size_t>(n);
    return true;
  }
}

bool TextInput::rewind() {
  pushed_count_ = 0;
  ended_ = false;
  pos_ = 0;
  if (from_memory_) {
    len_ = memory_.size();
    return true;
  }
  len_ = 0;
  if (fd_ < 0) return true;
  if (spool_ != nullptr) {
    // The copy replaces the unseekable input for good: what was read of it is all in the copy.
    if (std::fflush(spool_) != 0) {
      error_ = errno;
      ended_ = true;
      return false;
    }
    int copy = ::dup(fileno(spool_));
    std::fclose(spool_);
    spool_ = nullptr;
    if (copy < 0) {
      error_ = errno;
      ended_ = true;
      return false;
    }
    ::close(fd_);
    fd_ = copy;
  }
  if (::lseek(fd_, 0, SEEK_SET) < 0) {
    error_ = errno;
    ended_ = true;
    return false;
  }
  return true;
}

}  // namespace platform

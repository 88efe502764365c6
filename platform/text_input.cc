/*
 * Implements the reading side of TextInput that get() falls back on when its current piece runs
 * out. refill() installs a new piece in buffer_, pos_ and len_: either raw bytes read into
 * storage_, or, when a decoder is set, the decoded_ string made from them. Every raw byte comes
 * through read_raw(), from memory_ at memory_pos_ or from fd_. Once prepare_rewind() has found fd_
 * unseekable, each successful file read is also appended to spool_. first_bytes() reads ahead into
 * storage_ and leaves head_len_, which the next refill consumes in place of a read, and rewind()
 * resets the reader state and, for a spooled input, replaces fd_ by the copy.
 */
#include "platform/text_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// A file in `folder` that no name reaches, so nothing is left behind however
// the run ends; -1 with errno set when none can be made.
int unnamed_file_in(const std::string& folder) {
  // O_TMPFILE creates a file with no directory entry; 0600 keeps it to the owner.
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // Only these three codes fall back to a named file; any other failure, such as a missing folder,
  // is returned unchanged.
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  // A file system without unnamed files: a named one, unlinked at once.
  std::string pattern = folder + "/glyphset-XXXXXX";
  // mkostemp rewrites the six X in place, hence the mutable pattern; unlinking right away leaves
  // only the descriptor holding the file.
  fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(pattern.c_str());
  return fd;
}

}  // namespace

std::string temporary_folder(const char* tmpdir) {
  // An empty TMPDIR counts as unset.
  return tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
}

TextInput::TextInput() = default;

// buffer_ points into memory_, so get() delivers the whole string as one piece and refill() then
// reports the end; memory_ must not change afterwards.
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
  // Only a successful fstat that shows a directory refuses the path.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    // Set after close(), which may change errno.
    errno = EISDIR;
    return false;
  }
  fd_ = fd;
  ensure_storage();
  return true;
}

// storage_ is made once; a memory input keeps buffer_ on memory_ and uses storage_ only as the raw
// area when decoding.
void TextInput::ensure_storage() {
  if (storage_ != nullptr) return;
  storage_.reset(new char[kBufferSize]);
  if (!from_memory_) buffer_ = storage_.get();
}

bool TextInput::set_encoding(Encoding encoding, AmbiguousWidth ambiguous) {
  // Without a decoder, refill() takes the raw path.
  if (encoding == Encoding::kGb2312) {
    decoder_.reset();
    return true;
  }
  auto decoder = std::make_unique<TextDecoder>(encoding, ambiguous);
  // On failure the earlier decoder stays in place.
  if (!decoder->ready()) return false;
  decoder_ = std::move(decoder);
  ensure_storage();
  // len_ 0 makes the first get() call refill(), which decodes memory_ from memory_pos_ 0 instead
  // of delivering it undecoded.
  if (from_memory_) {
    // The bytes in memory are now raw text, decoded piece by piece like a file's.
    len_ = 0;
    memory_pos_ = 0;
  }
  return true;
}

std::string_view TextInput::first_bytes(std::size_t count) {
  if (from_memory_) return std::string_view(memory_).substr(0, count);
  ensure_storage();
  // The head must fit in storage_, where refill() later takes it in place.
  count = std::min(count, kBufferSize);
  // A pipe can return less than asked, so this reads until count is reached; each read asks for
  // all free space, so head_len_ can pass count. E.g. count 10 with reads of 4 and 6 bytes:
  // head_len_ is 10 and the loop ends.
  while (head_len_ < count && !raw_ended_ && fd_ >= 0) {
    long n = read_raw(storage_.get() + head_len_, kBufferSize - head_len_);
    // error_ is already set by read_raw(); ended_ makes get() deliver nothing more.
    if (n < 0) {
      ended_ = true;
      break;
    }
    if (n == 0) raw_ended_ = true;
    head_len_ += static_cast<std::size_t>(n);
  }
  return std::string_view(storage_.get(), std::min(count, head_len_));
}

long TextInput::read_raw(char* dst, std::size_t capacity) {
  if (from_memory_) {
    // memory_pos_ never passes memory_.size(), so n is 0 at the end.
    std::size_t n = std::min(capacity, memory_.size() - memory_pos_);
    std::memcpy(dst, memory_.data() + memory_pos_, n);
    memory_pos_ += n;
    return static_cast<long>(n);
  }
  if (raw_ended_ || fd_ < 0) return 0;
  for (;;) {
    ssize_t n = ::read(fd_, dst, capacity);
    // A read interrupted by a signal is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = errno;
      return -1;
    }
    if (n == 0) {
      raw_ended_ = true;
      return 0;
    }
    // While spool_ exists, each chunk read is appended to the copy, so the copy holds the input in
    // order.
    if (spool_ != nullptr &&
        std::fwrite(dst, 1, static_cast<std::size_t>(n), spool_) != static_cast<std::size_t>(n)) {
      // fwrite need not set errno, hence EIO.
      error_ = errno != 0 ? errno : EIO;
      copy_failed_ = true;
      return -1;
    }
    return static_cast<long>(n);
  }
}

bool TextInput::prepare_rewind() {
  if (from_memory_ || fd_ < 0) return true;
  // A seekable descriptor is simply repositioned by rewind(); on a pipe lseek fails.
  if (::lseek(fd_, 0, SEEK_CUR) >= 0) return true;
  copy_folder_ = temporary_folder(std::getenv("TMPDIR"));
  // Stays true on every early return, telling the caller the temporary folder is at fault.
  copy_failed_ = true;
  int fd = unnamed_file_in(copy_folder_);
  if (fd < 0) return false;
  spool_ = ::fdopen(fd, "w+");
  if (spool_ == nullptr) {
    // Kept across close(), which may change errno.
    int error = errno;
    ::close(fd);
    errno = error;
    return false;
  }
  // What first_bytes() read ahead belongs in the copy as well.
  if (head_len_ > 0 && std::fwrite(storage_.get(), 1, head_len_, spool_) != head_len_) {
    if (errno == 0) errno = EIO;
    return false;
  }
  copy_failed_ = false;
  return true;
}

bool TextInput::refill() {
  if (decoder_ != nullptr) return refill_decoded();
  // A memory input without a decoder was delivered whole from memory_, so running out is its end.
  if (ended_ || from_memory_ || fd_ < 0) {
    ended_ = true;
    return false;
  }
  long n;
  if (head_len_ > 0) {
    n = static_cast<long>(head_len_);  // read ahead by first_bytes(), already in place
    head_len_ = 0;
  } else {
    n = read_raw(storage_.get(), kBufferSize);
  }
  // An error (-1) ends the input just as the end of file (0) does; error() tells them apart.
  if (n <= 0) {
    ended_ = true;
    return false;
  }
  buffer_ = storage_.get();
  pos_ = 0;
  len_ = static_cast<std::size_t>(n);
  return true;
}

bool TextInput::refill_decoded() {
  // Everything decoded so far has been delivered.
  for (const PlacedSubstitution& p : pending_) tally_.add(p.what);
  pending_.clear();
  while (!ended_) {
    // After the decoder reports stopped(), nothing more is read.
    if (decoder_->stopped()) break;
    long n;
    if (head_len_ > 0) {
      n = static_cast<long>(head_len_);
      head_len_ = 0;
    } else {
      n = read_raw(storage_.get(), kBufferSize);
    }
    if (n < 0) break;
    decoded_.clear();
    // n == 0 tells the decoder the raw input is over.
    decoder_->decode(storage_.get(), static_cast<std::size_t>(n), n == 0, decoded_, pending_);
    // A chunk can decode to nothing, such as only part of a multi-byte sequence; the next chunk is
    // then read instead of ending.
    if (!decoded_.empty()) {
      buffer_ = decoded_.data();
      pos_ = 0;
      len_ = decoded_.size();
      return true;
    }
    // The end only comes when the final call produced nothing.
    if (n == 0) break;
  }
  ended_ = true;
  return false;
}

// Offsets in pending_ index decoded_, and those below pos_ were delivered. E.g. offsets 3 and 10
// with pos_ 4: only the first is added.
SubstitutionTally TextInput::substitutions() const {
  SubstitutionTally tally = tally_;
  for (const PlacedSubstitution& p : pending_) {
    if (p.offset < pos_) tally.add(p.what);
  }
  return tally;
}

bool TextInput::rewind() {
  // Clears the reader state so the pass starts afresh, substitution tally included.
  pushed_count_ = 0;
  line_feeds_ = 0;
  ended_ = false;
  pos_ = 0;
  head_len_ = 0;
  pending_.clear();
  tally_ = SubstitutionTally();
  if (decoder_ != nullptr) decoder_->reset();
  if (from_memory_) {
    memory_pos_ = 0;
    // With a decoder, len_ 0 makes the next get() decode from memory_pos_ 0; without one, the
    // whole string is the piece again.
    len_ = decoder_ != nullptr ? 0 : memory_.size();
    return true;
  }
  len_ = 0;
  // The new pass may read the source again.
  raw_ended_ = false;
  if (fd_ < 0) return true;
  if (spool_ != nullptr) {
    // The copy replaces the unseekable input for good: what was read of it is all in the copy.
    if (std::fflush(spool_) != 0) {
      error_ = errno;
      copy_failed_ = true;
      ended_ = true;
      return false;
    }
    // dup() keeps the file open after fclose() closes the stream's own descriptor.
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
  // Positions either the file or the copy at its first byte.
  if (::lseek(fd_, 0, SEEK_SET) < 0) {
    error_ = errno;
    ended_ = true;
    return false;
  }
  return true;
}

}  // namespace platform

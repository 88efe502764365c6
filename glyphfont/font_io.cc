/*
 * Opens, reads, identifies and writes the files glyphfont uses. read_source opens through
 * open_regular_file, checks the size on disk, then reads through zlib's gz interface, which passes
 * a plain file through unchanged and inflates a gzip one, stopping as soon as the total would pass
 * kMaxSourceBytes. write_output opens the target through platform::OutputFile, writes through
 * platform::OutBuffer, and discards the output on a write error or commits it otherwise.
 * identity_of and output_place let a caller tell whether two names reach one file.
 */
#include "glyphfont/font_io.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/out_buffer.h"
#include "platform/output_file.h"

namespace glyphfont {
namespace {

// zlib's text without the name it gives the descriptor ("<fd:3>: "): the
// caller names the file.
std::string zlib_description(const char* message) {
  std::string text = message != nullptr ? message : "";
  // For example "<fd:3>: unexpected end of file" becomes "unexpected end of file"; text without
  // both markers is left as it is.
  if (text.compare(0, 4, "<fd:") == 0) {
    size_t end = text.find(">: ");
    if (end != std::string::npos) text.erase(0, end + 3);
  }
  return text;
}

std::string description_of_size_limit(bool inflated) {
  // The shift turns bytes into megabytes: 64 << 20 gives "more than 64 MB".
  return std::string("more than ") + std::to_string(kMaxSourceBytes >> 20) + " MB" +
         (inflated ? " when inflated" : "") + ", larger than any font";
}

// Writes all of `bytes` to fd through the output buffer; the first error code.
int write_bytes(int fd, const std::string& bytes) {
  platform::OutBuffer out(fd);
  out.write(bytes);
  // Flushed before error() is read, so a failure writing the buffered tail is reported too.
  out.flush();
  return out.error();
}

}  // namespace

int open_regular_file(const std::string& path, int64_t* size, std::string* error) {
  // Without O_NONBLOCK a FIFO would wait here for a writer; it is refused
  // below like every file that is not a regular one.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    *error = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  // A failed fstat leaves info zeroed, whose mode is no directory, so the message is "not a
  // regular file".
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    ::close(fd);
    return -1;
  }
  *size = static_cast<int64_t>(info.st_size);
  return fd;
}

bool read_source(const std::string& path, std::string* bytes, std::string* error) {
  bytes->clear();
  int64_t size = 0;
  int fd = open_regular_file(path, &size, error);
  if (fd < 0) return false;
  // A plain file is refused here by its size; a compressed one can only be checked as it inflates,
  // below.
  if (size > kMaxSourceBytes) {
    *error = description_of_size_limit(false);
    ::close(fd);
    return false;
  }
  // Once gzdopen succeeds, gzclose closes fd; if it fails, fd is still ours to close.
  gzFile in = gzdopen(fd, "rb");
  if (in == nullptr) {
    *error = std::strerror(ENOMEM);
    ::close(fd);
    return false;
  }
  std::vector<char> buffer(1 << 16);
  bool too_large = false;
  for (;;) {
    int got = gzread(in, buffer.data(), static_cast<unsigned>(buffer.size()));
    // 0 is the end of the data and a negative count an error; gzerror below tells the two apart.
    if (got <= 0) break;
    // Checked before appending, so bytes never grows past the limit.
    if (static_cast<int64_t>(bytes->size()) + got > kMaxSourceBytes) {
      too_large = true;
      break;
    }
    bytes->append(buffer.data(), static_cast<size_t>(got));
  }
  int code = Z_OK;
  const char* message = gzerror(in, &code);
  // A cut-off .gz shows as Z_BUF_ERROR once the data runs out.
  bool ok = !too_large && (code == Z_OK || code == Z_STREAM_END);
  if (too_large) {
    *error = description_of_size_limit(gzdirect(in) == 0);
  } else if (!ok) {
    *error = code == Z_ERRNO ? std::strerror(errno) : zlib_description(message);
  }
  gzclose(in);
  if (!ok) {
    bytes->clear();
    // A failed read gives back its memory, not only empties the string.
    bytes->shrink_to_fit();
  }
  return ok;
}

std::optional<FileIdentity> identity_of(const std::string& path) {
  struct stat info;
  // stat follows symbolic links, so a link and its target give the same identity.
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

std::optional<FileIdentity> identity_of(int fd) {
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

std::string output_place(const std::string& path) {
  int error = 0;
  std::string target = platform::follow_links(path, &error);
  // When the links cannot be followed, the name is kept as given.
  if (target.empty()) return path;
  std::error_code ignored;
  // weakly_canonical resolves the part of the path that exists and normalises the rest, so a file
  // not yet created gets the place it would have; on an error the result is empty and the followed
  // target is used.
  std::filesystem::path place =
      std::filesystem::weakly_canonical(std::filesystem::absolute(target, ignored), ignored);
  return place.empty() ? target : place.string();
}

bool is_device_or_fifo(const std::string& path) {
  struct stat info;
  // A path that cannot be stat'ed is not a device or FIFO.
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

int write_output(const std::string& path, const std::string& bytes) {
  platform::OutputFile out;
  if (int error = out.open(path)) return error;
  if (int error = write_bytes(out.fd(), bytes)) {
    // The partly written output is dropped, so the target is left as it was.
    out.discard();
    return error;
  }
  return out.commit();
}

void remove_temporary_file_on_signals() { platform::remove_temporary_file_on_signals(); }

}  // namespace glyphfont

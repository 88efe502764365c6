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

namespace glyphfont {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows in one path

// The name of the temporary file that write_output has open, for the signal
// handler, which can reach nothing else: the one piece of process-wide state
// here, set and cleared only while the handled signals are blocked.
char temporary_name[PATH_MAX + 8];
volatile std::sig_atomic_t temporary_name_set = 0;

const int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

void remove_temporary_and_die(int signal_number) {
  if (temporary_name_set) ::unlink(temporary_name);
  // The handler was reset to the default on entry; this ends the process
  // with the signal, as if no handler had been there.
  ::raise(signal_number);
}

// Holds the cleanup signals back for the life of the object, so that the
// temporary file and its name are made, renamed and forgotten together.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : kCleanupSignals) sigaddset(&held, s);
    sigprocmask(SIG_BLOCK, &held, &saved_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

std::string description_of_size_limit(bool inflated) {
  return std::string("more than ") + std::to_string(kMaxSourceBytes >> 20) + " MB" +
         (inflated ? " when inflated" : "") + ", larger than any font";
}

// `path` with every symbolic link along its last part followed; an error
// code in *error (ELOOP for a loop) and "" when that cannot be done.
std::string follow_links(const std::string& path, int* error) {
  std::string at = path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat info;
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    std::vector<char> target(PATH_MAX + 1);
    ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<size_t>(n) >= target.size()) {
      *error = n < 0 ? errno : ENAMETOOLONG;
      return "";
    }
    std::filesystem::path next(std::string(target.data(), static_cast<size_t>(n)));
    if (next.is_relative()) next = std::filesystem::path(at).parent_path() / next;
    at = next.string();
  }
  *error = ELOOP;
  return "";
}

// Writes all of `bytes` to fd through the output buffer; the first error code.
int write_bytes(int fd, const std::string& bytes) {
  platform::OutBuffer out(fd);
  out.write(bytes);
  out.flush();
  return out.error();
}

int write_into(const std::string& target, const std::string& bytes) {
  int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  int error = write_bytes(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

int replace_file(const std::string& target, const std::string& bytes, mode_t mode) {
  const std::string pattern = target + ".XXXXXX";
  if (pattern.size() >= sizeof temporary_name) return ENAMETOOLONG;
  int fd;
  {
    SignalsHeld held;
    std::memcpy(temporary_name, pattern.c_str(), pattern.size() + 1);
    fd = ::mkstemp(temporary_name);
    if (fd < 0) return errno;
    temporary_name_set = 1;
  }
  auto give_up = [&](int error) {
    ::close(fd);
    SignalsHeld held;
    ::unlink(temporary_name);
    temporary_name_set = 0;
    return error;
  };
  // mkstemp makes the file private; a font is ordinary data for every user.
  if (::fchmod(fd, mode) != 0) return give_up(errno);
  int error = write_bytes(fd, bytes);
  if (error != 0) return give_up(error);
  if (::fsync(fd) != 0) return give_up(errno);
  if (::close(fd) != 0) {
    fd = -1;
    return give_up(errno);
  }
  SignalsHeld held;
  if (::rename(temporary_name, target.c_str()) != 0) {
    error = errno;
    ::unlink(temporary_name);
  }
  temporary_name_set = 0;
  return error;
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
  if (size > kMaxSourceBytes) {
    *error = description_of_size_limit(false);
    ::close(fd);
    return false;
  }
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
    if (got <= 0) break;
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
    *error = code == Z_ERRNO ? std::strerror(errno) : message;
  }
  gzclose(in);
  if (!ok) {
    bytes->clear();
    bytes->shrink_to_fit();
  }
  return ok;
}

std::optional<FileIdentity> identity_of(const std::string& path) {
  struct stat info;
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
  std::string target = follow_links(path, &error);
  if (target.empty()) return path;
  std::error_code ignored;
  std::filesystem::path place =
      std::filesystem::weakly_canonical(std::filesystem::absolute(target, ignored), ignored);
  return place.empty() ? target : place.string();
}

bool is_device_or_fifo(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

int write_output(const std::string& path, const std::string& bytes) {
  int error = 0;
  const std::string target = follow_links(path, &error);
  if (target.empty()) return error != 0 ? error : ENOENT;
  mode_t mask = ::umask(0);
  ::umask(mask);
  mode_t mode = 0666 & ~mask;
  struct stat info;
  if (::stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    // A device or a FIFO is where the bytes are meant to go; renaming a
    // regular file over it would replace the node itself.
    if (!S_ISREG(info.st_mode)) return write_into(target, bytes);
    mode = info.st_mode & 07777;
  }
  return replace_file(target, bytes, mode);
}

void remove_temporary_file_on_signals() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = remove_temporary_and_die;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int s : kCleanupSignals) {
    struct sigaction old;
    // A signal the caller's parent ignores (nohup) stays ignored.
    if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(s, &action, nullptr);
  }
}

}  // namespace glyphfont

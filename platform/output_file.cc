#include "platform/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows in one path

// The name of the temporary file an OutputFile holds, for the signal handler,
// which can reach nothing else: the one piece of process-wide state here, set
// and cleared only while the handled signals are held back.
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

// A descriptor number as the kernel names it in /dev/fd: digits, no sign, no
// leading zero.
int descriptor_number(std::string_view digits) {
  if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return -1;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool starts_with(std::string_view s, std::string_view head) {
  return s.substr(0, head.size()) == head;
}

mode_t current_umask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

int named_descriptor(std::string_view name) {
  if (name == "/dev/stdin") return 0;
  if (name == "/dev/stdout") return 1;
  if (name == "/dev/stderr") return 2;
  for (std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
    if (starts_with(name, folder)) return descriptor_number(name.substr(folder.size()));
  }
  return -1;
}

OutputWay output_way(int descriptor, const TargetFacts& target) {
  if (descriptor >= 0) return OutputWay::kThroughDescriptor;
  if (!target.exists) return OutputWay::kReplace;
  if (!S_ISREG(target.mode) || target.links > 1 || !target.same_owner) return OutputWay::kInPlace;
  return OutputWay::kReplace;
}

bool write_in_place_after(int temporary_error) {
  return temporary_error == EACCES || temporary_error == EPERM || temporary_error == EROFS ||
         temporary_error == ENAMETOOLONG;
}

mode_t replacement_mode(const TargetFacts& target, mode_t umask) {
  return target.exists ? (target.mode & 07777) : (0666 & ~umask);
}

std::string temporary_pattern(const std::string& target, size_t name_max) {
  const std::string pattern = target + ".XXXXXX";
  size_t slash = pattern.rfind('/');
  size_t last_part = slash == std::string::npos ? pattern.size() : pattern.size() - slash - 1;
  if (last_part > name_max || pattern.size() >= sizeof temporary_name) return "";
  return pattern;
}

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
    std::string next(target.data(), static_cast<size_t>(n));
    if (next[0] != '/') {
      size_t slash = at.rfind('/');
      if (slash != std::string::npos) next = at.substr(0, slash + 1) + next;
    }
    at = next;
  }
  *error = ELOOP;
  return "";
}

OutputFile::~OutputFile() { discard(); }

int OutputFile::open(const std::string& name) {
  const int descriptor = named_descriptor(name);
  TargetFacts facts;
  if (descriptor >= 0) {
    int flags = ::fcntl(descriptor, F_GETFL);
    if (flags == -1) return errno;
    if ((flags & O_ACCMODE) == O_RDONLY) return EBADF;
    way_ = OutputWay::kThroughDescriptor;
    fd_ = descriptor;
    return 0;
  }
  int error = 0;
  target_ = follow_links(name, &error);
  if (target_.empty()) return error != 0 ? error : ENOENT;
  struct stat info;
  if (::stat(target_.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    facts.exists = true;
    facts.mode = info.st_mode;
    facts.links = info.st_nlink;
    facts.same_owner = info.st_uid == ::geteuid();
  }
  way_ = output_way(-1, facts);
  if (way_ == OutputWay::kReplace) {
    const std::string pattern = temporary_pattern(target_, NAME_MAX);
    int temporary_error = ENAMETOOLONG;
    if (!pattern.empty()) {
      SignalsHeld held;
      if (temporary_name_set) return EBUSY;
      std::memcpy(temporary_name, pattern.c_str(), pattern.size() + 1);
      fd_ = ::mkostemp(temporary_name, O_CLOEXEC);
      if (fd_ >= 0) {
        temporary_name_set = 1;
        holds_temporary_ = true;
      }
      temporary_error = errno;
    }
    if (holds_temporary_) {
      // mkstemp makes the file private; the document is the user's ordinary
      // file, as a new file made by open() would be.
      if (::fchmod(fd_, replacement_mode(facts, current_umask())) != 0) {
        int fchmod_error = errno;
        discard();
        return fchmod_error;
      }
      return 0;
    }
    if (!write_in_place_after(temporary_error)) return temporary_error;
    way_ = OutputWay::kInPlace;
  }
  const bool regular = !facts.exists || S_ISREG(facts.mode);
  fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (regular ? O_TRUNC : 0),
               0666);
  return fd_ < 0 ? errno : 0;
}

int OutputFile::commit() {
  if (fd_ < 0) return 0;
  if (way_ == OutputWay::kThroughDescriptor) {
    fd_ = -1;
    return 0;
  }
  int error = 0;
  if (holds_temporary_ && ::fsync(fd_) != 0) error = errno;
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (!holds_temporary_) return error;
  SignalsHeld held;
  if (error == 0 && ::rename(temporary_name, target_.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary_name);
  temporary_name_set = 0;
  holds_temporary_ = false;
  return error;
}

void OutputFile::discard() {
  if (fd_ >= 0 && way_ != OutputWay::kThroughDescriptor) ::close(fd_);
  fd_ = -1;
  if (!holds_temporary_) return;
  SignalsHeld held;
  ::unlink(temporary_name);
  temporary_name_set = 0;
  holds_temporary_ = false;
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

}  // namespace platform

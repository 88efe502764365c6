// A named output that appears whole or not at all: the bytes go to a
// temporary file beside the target, which is renamed over the target once the
// writer says the output is complete, so that a run that fails (a full disk, a
// read error, a signal) leaves whatever was at the name as it was.
//
// The target is the name with its symbolic links followed: the link stays and
// the file it points to is replaced. Some targets are written where they are:
// a device, a FIFO or a socket (the node is where the bytes are meant to go),
// a file with other hard links or another owner (a new file would part it
// from its links or its owner), and any file in a folder that refuses a new
// file. A name that stands for a descriptor the process has open
// (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is written through that
// descriptor, appending where it was opened for appending.
#ifndef PLATFORM_OUTPUT_FILE_H_
#define PLATFORM_OUTPUT_FILE_H_

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform {

enum class OutputWay {
  kReplace,            // a temporary file, renamed over the target when complete
  kInPlace,            // opened where it is, emptied first unless it is a device or a FIFO
  kThroughDescriptor,  // the descriptor the name stands for
};

// The descriptor that /dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N and
// /proc/self/fd/N stand for; -1 for any other name (and for a number that is
// no descriptor number: a sign, a leading zero, more than 9 digits).
int named_descriptor(std::string_view name);

// What is known of a target before it is written (its links followed).
struct TargetFacts {
  bool exists = false;
  mode_t mode = 0;  // st_mode
  nlink_t links = 1;
  bool same_owner = true;  // owned by the process's effective user
};

// How a name is written: through the descriptor it stands for, replaced when
// it is a regular file of ours with no other link or does not exist yet, and
// otherwise in place.
OutputWay output_way(int descriptor, const TargetFacts& target);

// True when the folder's refusal to hold the temporary file (no permission,
// a read-only file system, a name too long for it) means the target is
// written in place as before; any other failure is the run's failure.
bool write_in_place_after(int temporary_error);

// The permission bits of the file that replaces the target: the target's own,
// or those a newly created file gets (0666 less the umask).
mode_t replacement_mode(const TargetFacts& target, mode_t umask);

// The mkstemp pattern of the temporary file beside `target`: target +
// ".XXXXXX"; "" when its last part would be longer than `name_max`.
std::string temporary_pattern(const std::string& target, size_t name_max);

// `path` with every symbolic link along its last part followed (a relative
// link read from the link's folder); "" with an error code in *error (ELOOP
// after 40 links) when that cannot be done. A name that is no link comes back
// as it is.
std::string follow_links(const std::string& path, int* error);

// One output being written. At most one OutputFile of a process holds a
// temporary file at a time (the signal handler knows of one).
class OutputFile {
 public:
  OutputFile() = default;
  // Removes a temporary file that was never committed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens the output `name` for writing; 0, or the error code of the open
  // (EBUSY when another OutputFile holds its temporary file).
  int open(const std::string& name);
  // The descriptor to write to; -1 before open.
  int fd() const { return fd_; }
  OutputWay way() const { return way_; }
  // Ends the output: a temporary file is synced, closed and renamed over the
  // target; an output in place is closed; a descriptor stays open. 0, or the
  // error code of the step that failed, the temporary file then removed.
  int commit();
  // Ends the output leaving the target untouched: a temporary file is closed
  // and removed. An output in place or a descriptor keeps what it received.
  void discard();

 private:
  int fd_ = -1;
  OutputWay way_ = OutputWay::kInPlace;
  bool holds_temporary_ = false;
  std::string target_;
};

// From now on SIGINT, SIGTERM and SIGHUP first remove the temporary file an
// OutputFile holds, then end the process as they would have. A signal that
// the process was started ignoring stays ignored.
void remove_temporary_file_on_signals();

}  // namespace platform

#endif  // PLATFORM_OUTPUT_FILE_H_

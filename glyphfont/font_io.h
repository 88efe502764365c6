// The files glyphfont touches: each source, read whole into memory (so a
// file that changes while it is read can do no harm), and the files it
// writes, each of which appears complete or not at all.
#ifndef GLYPHFONT_FONT_IO_H_
#define GLYPHFONT_FONT_IO_H_

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace glyphfont {

// More than any font file holds: the biggest CJK collections stay well below
// it, a .hex of every Unicode plane is a tenth of it. A source that is larger
// (inflated, for a compressed one) is refused before it can fill the memory.
constexpr int64_t kMaxSourceBytes = int64_t{64} << 20;

// Opens a regular file for reading (never waiting on a FIFO). Returns the
// descriptor, with the file's size in `size`, or -1 with a description in
// `error`: the system's words, "Is a directory", or "not a regular file"
// for a device, a FIFO or a socket.
int open_regular_file(const std::string& path, int64_t* size, std::string* error);

// Reads a whole source into `bytes`, inflating it when it is gzip-compressed
// (a plain file reads as it is). Returns false with a description of the
// failure in `error` when the file cannot be opened or read, is not a
// regular file, holds more than kMaxSourceBytes, or its compressed data is
// damaged.
bool read_source(const std::string& path, std::string* bytes, std::string* error);

// A file's device and inode, which tell it apart from every other file
// whatever name (link, symbolic link) it is reached by.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
};
std::optional<FileIdentity> identity_of(const std::string& path);
std::optional<FileIdentity> identity_of(int fd);

// The file that writing to `path` replaces: `path` with every symbolic link
// followed, made absolute. A file that does not exist yet is where it would
// be created. Two names of one output give the same place.
std::string output_place(const std::string& path);

// True when `path` (its symbolic links followed) is an existing file that is
// neither a regular file nor a folder: a device, a FIFO, a socket.
bool is_device_or_fifo(const std::string& path);

// Writes `bytes` as the file `path` (see platform/output_file.h): a symbolic
// link is followed and the file it points to replaced; a device, a FIFO, a
// file with other links or another owner are written into; a name of an open
// descriptor (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is written through it.
// Otherwise the bytes go to a temporary file beside the target, which is
// renamed over it once complete, so a reader sees either the old file or the
// whole new one. On failure the temporary file is removed and the error code
// comes back; 0 on success.
int write_output(const std::string& path, const std::string& bytes);

// From now on SIGINT, SIGTERM and SIGHUP first remove the temporary file that
// write_output may have open, then end the process as they would have.
void remove_temporary_file_on_signals();

}  // namespace glyphfont

#endif  // GLYPHFONT_FONT_IO_H_

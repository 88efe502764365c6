#include "fontfile/fontfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace fontfile {

const char* const font_names[kFontSlots] = {"song16.fon", "kai16.fon", "fang16.fon", "hei16.fon",
                                            "fan16.fon"};

std::string font_name(FontSlot slot, int dots) {
  return sized_font_name(font_names[slot < kFontSlots ? slot : 0], dots);
}

std::string sized_font_name(const std::string& name16, int dots) {
  static constexpr char kEnding[] = "16.fon";
  constexpr std::size_t kEndingLength = sizeof kEnding - 1;
  if (dots == 16 || name16.size() < kEndingLength ||
      name16.compare(name16.size() - kEndingLength, kEndingLength, kEnding) != 0) {
    return name16;
  }
  return name16.substr(0, name16.size() - kEndingLength) + std::to_string(dots) + ".fon";
}

RowGap row_gap_for(int64_t file_size, int dots) {
  return kFullRows - file_size / glyph_bytes(is_glyph_dots(dots) ? dots : 16) / kGlyphsPerRow;
}

std::string open_error_text(int error_code) {
  if (error_code == kNotRegularFile) return "Not a regular file";
  return std::strerror(error_code);
}

namespace {

// Why a file of this mode cannot serve as a font, or 0 when it can.
int refusal_for(mode_t mode) {
  if (S_ISREG(mode)) return 0;
  return S_ISDIR(mode) ? EISDIR : kNotRegularFile;
}

// Reads up to n bytes at offset into out, leaving the rest as it was: a file
// that has shrunk gives fewer, and an error ends the reading as its end does.
void read_at(int fd, int64_t offset, uint8_t* out, size_t n) {
  size_t got = 0;
  while (got < n) {
    ssize_t k = ::pread(fd, out + got, n - got, static_cast<off_t>(offset + got));
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return;
    got += static_cast<size_t>(k);
  }
}

}  // namespace

FontFile::~FontFile() { close(); }

FontFile::FontFile(FontFile&& other) noexcept { *this = std::move(other); }

FontFile& FontFile::operator=(FontFile&& other) noexcept {
  if (this != &other) {
    close();
    open_ = std::exchange(other.open_, false);
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
    dots_ = std::exchange(other.dots_, 16);
    held_ = std::exchange(other.held_, std::vector<uint8_t>());
  }
  return *this;
}

bool FontFile::open(const std::string& path) {
  // Looked at before it is opened: opening a device may already do something
  // (a tape rewinds, a watchdog starts), and a FIFO would wait for a writer.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  if (refusal_for(st.st_mode) != 0) {
    errno = refusal_for(st.st_mode);
    return false;
  }
  // Without blocking all the same, and looked at again: the name may have been
  // given to another file in between.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int refusal = ::fstat(fd, &st) != 0 ? errno : refusal_for(st.st_mode);
  if (refusal != 0) {
    ::close(fd);
    errno = refusal;
    return false;
  }
  close();
  open_ = true;
  size_ = st.st_size > 0 ? static_cast<int64_t>(st.st_size) : 0;
  if (size_ > kHeldLimit) {
    fd_ = fd;
    return true;
  }
  // Bytes that a shrinking file no longer has stay 0x00.
  held_.assign(static_cast<size_t>(size_), 0);
  read_at(fd, 0, held_.data(), held_.size());
  ::close(fd);
  return true;
}

FontFile FontFile::from_bytes(std::vector<uint8_t> bytes) {
  FontFile font;
  font.open_ = true;
  font.size_ = static_cast<int64_t>(bytes.size());
  font.held_ = std::move(bytes);
  return font;
}

void FontFile::close() {
  if (fd_ >= 0) ::close(fd_);
  open_ = false;
  fd_ = -1;
  size_ = 0;
  dots_ = 16;
  held_ = std::vector<uint8_t>();
}

void FontFile::read_bytes(int64_t offset, uint8_t* out, int count) const {
  std::memset(out, 0, static_cast<size_t>(count));
  int64_t begin = offset < 0 ? 0 : offset;
  int64_t end = offset + count < size_ ? offset + count : size_;
  if (begin >= end) return;
  uint8_t* dest = out + (begin - offset);
  if (fd_ >= 0) {
    read_at(fd_, begin, dest, static_cast<size_t>(end - begin));
  } else {
    std::memcpy(dest, held_.data() + begin, static_cast<size_t>(end - begin));
  }
}

// Flattened, with a constant count for 16 dots: the read then takes a few
// moves, where a call with a count known only at run time costs calls of
// memset and memcpy for every glyph (a tenth of glyphset -c0's time).
[[gnu::flatten]] GlyphBitmap read_glyph_bitmap(const FontFile& font, GlyphIndex g) {
  GlyphBitmap bitmap;
  if (font.dots() == 16) {
    font.read_bytes(int64_t{g} * kGlyphBytes, bitmap.bytes.data(), kGlyphBytes);
    return bitmap;
  }
  bitmap.dots = font.dots();
  const int n = bitmap.byte_count();
  font.read_bytes(int64_t{g} * n, bitmap.bytes.data(), n);
  return bitmap;
}

}  // namespace fontfile

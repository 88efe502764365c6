#include "fontfile/fontfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace fontfile {

const char* const font_names[kFontSlots] = {"song16.fon", "kai16.fon", "fang16.fon", "hei16.fon",
                                            "fan16.fon"};

RowGap row_gap_for(int64_t file_size) {
  return kFullRows - file_size / kGlyphBytes / kGlyphsPerRow;
}

GlyphIndex glyph_index_for(int lead, int trail, RowGap row_gap) {
  int64_t g = int64_t{lead - 0xA1} * kGlyphsPerRow + (trail - 0xA1);
  if ((15 - row_gap) * kGlyphsPerRow < g) g -= row_gap * kGlyphsPerRow;
  // g only moves when row_gap is small (the test above fails for every large
  // negative gap), so it always fits.
  return static_cast<GlyphIndex>(g);
}

namespace {

// Files up to this size are mapped whole; a full font is a quarter of it.
constexpr int64_t kMapLimit = int64_t{1} << 30;

}  // namespace

FontFile::~FontFile() { close(); }

FontFile::FontFile(FontFile&& other) noexcept { *this = std::move(other); }

FontFile& FontFile::operator=(FontFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
    map_ = std::exchange(other.map_, nullptr);
    in_memory_ = std::exchange(other.in_memory_, false);
    memory_ = std::move(other.memory_);
  }
  return *this;
}

bool FontFile::open(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return false;
  }
  close();
  fd_ = fd;
  off_t end = ::lseek(fd, 0, SEEK_END);
  size_ = end > 0 ? end : 0;
  if (S_ISREG(st.st_mode) && size_ > 0 && size_ <= kMapLimit) {
    void* p = ::mmap(nullptr, static_cast<size_t>(size_), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) map_ = static_cast<const uint8_t*>(p);
  }
  return true;
}

FontFile FontFile::from_bytes(std::vector<uint8_t> bytes) {
  FontFile font;
  font.memory_ = std::move(bytes);
  font.in_memory_ = true;
  font.size_ = static_cast<int64_t>(font.memory_.size());
  if (font.size_ > 0) font.map_ = font.memory_.data();
  return font;
}

void FontFile::close() {
  if (map_ != nullptr && !in_memory_) {
    ::munmap(const_cast<uint8_t*>(map_), static_cast<size_t>(size_));
  }
  if (fd_ >= 0) ::close(fd_);
  map_ = nullptr;
  fd_ = -1;
  size_ = 0;
  in_memory_ = false;
  memory_ = std::vector<uint8_t>();
}

void FontFile::read_bytes(int64_t offset, uint8_t* out, int count) const {
  std::memset(out, 0, static_cast<size_t>(count));
  int64_t begin = offset < 0 ? 0 : offset;
  int64_t end = offset + count < size_ ? offset + count : size_;
  if (begin >= end) return;
  uint8_t* dest = out + (begin - offset);
  if (map_ != nullptr) {
    std::memcpy(dest, map_ + begin, static_cast<size_t>(end - begin));
    return;
  }
  if (fd_ < 0) return;
  size_t want = static_cast<size_t>(end - begin);
  size_t got = 0;
  while (got < want) {
    ssize_t n = ::pread(fd_, dest + got, want - got, static_cast<off_t>(begin + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
}

GlyphBitmap read_glyph_bitmap(const FontFile& font, GlyphIndex g) {
  GlyphBitmap bitmap;
  font.read_bytes(int64_t{g} * kGlyphBytes, bitmap.bytes.data(), kGlyphBytes);
  return bitmap;
}

}  // namespace fontfile

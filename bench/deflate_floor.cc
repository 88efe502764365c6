// The floor of the PDF writer: the CPU time libdeflate takes, at the level
// the writer uses, to compress what the writer compresses. Reads a PDF that
// glyphset wrote, inflates every Flate stream in it (the page contents and
// the ToUnicode maps) and times compressing them all again, one after the
// other, with one compressor and one output buffer as the writer has.
//
//   deflate_floor FILE.pdf [ROUNDS]
//
// Prints one line: the median CPU seconds of a round, the smallest, the
// number of streams, their raw bytes and their packed bytes. Reading and
// inflating are not timed. A benchmark, not a test.
#include <libdeflate.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool read_file(const char* path, std::string& data) {
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

// The streams glyphset compresses: "<</Length N/Filter/FlateDecode>>stream\n".
std::vector<std::string> flate_streams(const std::string& pdf, libdeflate_decompressor* inflater) {
  std::vector<std::string> streams;
  const std::string key = "<</Length ";
  for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1)) {
    const std::size_t head_end = pdf.find(">>stream\n", at);
    if (head_end == std::string::npos) break;
    const std::string head = pdf.substr(at, head_end - at);
    if (head.find("/Filter/FlateDecode") == std::string::npos) continue;
    const std::size_t length = std::strtoul(head.c_str() + key.size(), nullptr, 10);
    const std::size_t data = head_end + 9;
    if (data + length > pdf.size()) break;
    std::string raw(length * 4 + 1024, '\0');
    for (;;) {
      std::size_t out = 0;
      const libdeflate_result r = libdeflate_zlib_decompress(inflater, pdf.data() + data, length,
                                                             &raw[0], raw.size(), &out);
      if (r == LIBDEFLATE_INSUFFICIENT_SPACE) {
        raw.resize(raw.size() * 2);
        continue;
      }
      if (r == LIBDEFLATE_SUCCESS) {
        raw.resize(out);
        streams.push_back(raw);
      }
      break;
    }
  }
  return streams;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: deflate_floor FILE.pdf [ROUNDS]\n");
    return 2;
  }
  const int rounds = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;
  std::string pdf;
  if (!read_file(argv[1], pdf)) {
    std::perror(argv[1]);
    return 1;
  }
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  const std::vector<std::string> streams = flate_streams(pdf, inflater);
  libdeflate_free_decompressor(inflater);

  // The writer's level: its fastest.
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
  std::size_t largest = 0, raw_bytes = 0;
  for (const std::string& s : streams) {
    largest = std::max(largest, s.size());
    raw_bytes += s.size();
  }
  std::vector<char> out(libdeflate_zlib_compress_bound(compressor, largest));
  std::vector<double> times;
  std::size_t packed = 0;
  for (int round = 0; round < rounds; ++round) {
    packed = 0;
    const double start = cpu_seconds();
    for (const std::string& s : streams) {
      packed += libdeflate_zlib_compress(compressor, s.data(), s.size(), out.data(), out.size());
    }
    times.push_back(cpu_seconds() - start);
  }
  libdeflate_free_compressor(compressor);
  std::sort(times.begin(), times.end());
  std::printf("%.4f %.4f %zu %zu %zu\n", times[times.size() / 2], times.front(), streams.size(),
              raw_bytes, packed);
  return 0;
}

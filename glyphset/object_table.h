// The objects of a PDF as the writer numbers them: where each begins in the
// file, for the cross-reference table, and which are pages, for the page
// list. A document of millions of pages has twice as many objects, so each
// takes about four bytes and a bit here, in blocks that never move.
#ifndef GLYPHSET_OBJECT_TABLE_H_
#define GLYPHSET_OBJECT_TABLE_H_

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace glyphset {

class ObjectTable {
 public:
  // Numbers 0 to count - 1 given out already, their offsets 0.
  explicit ObjectTable(int count);
  ~ObjectTable();
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  // The next object number, its offset 0 until set.
  int add();
  int count() const { return count_; }
  // Where object `number` (below count()) begins.
  void set_offset(int number, uint64_t offset);
  // 0 for an object whose offset was never set.
  uint64_t offset(int number) const;

  // Marks object `number` as a page: pages come in the order marked, which
  // is the order of their numbers.
  void mark_page(int number);
  int64_t pages() const { return pages_; }
  // The page after `number` (-1 for the first); -1 after the last.
  int next_page(int number) const;

 private:
  static constexpr int kBlockBits = 12;
  static constexpr int kBlockSize = 1 << kBlockBits;
  static constexpr uint32_t kElsewhere = 0xFFFFFFFF;  // in far_ (or never set)
  // The offsets of kBlockSize objects: base plus a 32-bit difference, so
  // that the objects a page writes one after another take four bytes each.
  struct Block {
    uint64_t base = 0;
    bool based = false;
    uint32_t after_base[kBlockSize];
    uint64_t page_bits[kBlockSize / 64];
  };

  std::vector<std::unique_ptr<Block>> blocks_;
  // Offsets that lie below their block's base or 4 GB past it: a font
  // object numbered among the pages but written at the end.
  std::unordered_map<int, uint64_t> far_;
  int count_ = 0;
  int64_t pages_ = 0;
};

}  // namespace glyphset

#endif  // GLYPHSET_OBJECT_TABLE_H_

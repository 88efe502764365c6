/*
 * Stores object offsets in blocks of 4096 entries, each a 32-bit distance from the block's base,
 * with a map for offsets that do not fit, plus one page bit per object. add creates a block
 * whenever a number reaches a multiple of 4096; set_offset, offset and mark_page index blocks_
 * directly, so they need numbers below count().
 */
#include "glyphset/object_table.h"

#include <cstring>

namespace glyphset {

ObjectTable::ObjectTable(int count) {
  for (int i = 0; i < count; ++i) add();
}

ObjectTable::~ObjectTable() = default;

int ObjectTable::add() {
  const int number = count_++;
  if ((number & (kBlockSize - 1)) == 0) {
    auto block = std::make_unique<Block>();
    // All bytes 0xFF make every slot kElsewhere, so an offset never set falls through to far_,
    // misses there and reads as 0.
    std::memset(block->after_base, 0xFF, sizeof block->after_base);
    std::memset(block->page_bits, 0, sizeof block->page_bits);
    blocks_.push_back(std::move(block));
  }
  return number;
}

void ObjectTable::set_offset(int number, uint64_t offset) {
  Block& block = *blocks_[static_cast<std::size_t>(number >> kBlockBits)];
  uint32_t& slot = block.after_base[number & (kBlockSize - 1)];
  // The first offset set in a block becomes its base, whatever its number: with base 1000, offset
  // 1200 stores 200 and offset 10 goes to far_.
  if (!block.based) {
    block.base = offset;
    block.based = true;
  }
  if (offset >= block.base && offset - block.base < kElsewhere) {
    slot = static_cast<uint32_t>(offset - block.base);
    // Drops any earlier far entry for this number, so far_ holds only offsets that still need it.
    far_.erase(number);
  } else {
    slot = kElsewhere;
    far_[number] = offset;
  }
}

uint64_t ObjectTable::offset(int number) const {
  const Block& block = *blocks_[static_cast<std::size_t>(number >> kBlockBits)];
  const uint32_t slot = block.after_base[number & (kBlockSize - 1)];
  if (slot != kElsewhere) return block.base + slot;
  auto far = far_.find(number);
  return far == far_.end() ? 0 : far->second;
}

void ObjectTable::mark_page(int number) {
  Block& block = *blocks_[static_cast<std::size_t>(number >> kBlockBits)];
  const int in_block = number & (kBlockSize - 1);
  block.page_bits[in_block >> 6] |= uint64_t{1} << (in_block & 63);
  ++pages_;
}

int ObjectTable::next_page(int number) const {
  for (int n = number + 1; n < count_;) {
    const Block& block = *blocks_[static_cast<std::size_t>(n >> kBlockBits)];
    const int in_block = n & (kBlockSize - 1);
    const uint64_t bits = block.page_bits[in_block >> 6] >> (in_block & 63);
    if (bits != 0) {
      // bits is the word shifted so that bit 0 stands for n, so its count of trailing zeros is the
      // distance to the next page.
      const int found = n + __builtin_ctzll(bits);
      return found < count_ ? found : -1;
    }
    // No page in the rest of this word: step to the first number of the next 64-bit word.
    n += 64 - (in_block & 63);
  }
  return -1;
}

}  // namespace glyphset

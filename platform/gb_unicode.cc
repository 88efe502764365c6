/*
 * Looks up GB 2312 records and code points in the tables of gb2312_table.inc: a direct index from
 * record to code point, and a binary search over code-point/record pairs for the way back.
 */
#include "platform/gb_unicode.h"

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

struct CodePointRecord {
  uint16_t code_point;
  uint16_t record;
};

#include "platform/gb2312_table.inc"

}  // namespace

uint32_t gb2312_code_point(int record) {
  if (record < 0 || record >= kGb2312Records) return 0;
  return kCodePointOfRecord[record];
}

int gb2312_record_for(uint32_t code_point) {
  // 0 stands for no character, and a 16-bit entry cannot hold anything above 0xFFFF, so both are
  // refused without searching.
  if (code_point == 0 || code_point > 0xFFFF) return -1;
  const CodePointRecord* end = std::end(kRecordOfCodePoint);
  const CodePointRecord* at =
      std::lower_bound(std::begin(kRecordOfCodePoint), end, code_point,
                       [](const CodePointRecord& e, uint32_t cp) { return e.code_point < cp; });
  if (at == end || at->code_point != code_point) return -1;
  return at->record;
}

std::optional<std::vector<uint32_t>> gb2312_code_points() {
  return std::vector<uint32_t>(std::begin(kCodePointOfRecord), std::end(kCodePointOfRecord));
}

}  // namespace platform

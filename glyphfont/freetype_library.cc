/*
 * Gives FreeType an FT_Memory whose allocate, release and reallocate keep the bytes in use in
 * used_ and return null for any request that would take the total past kFreeTypeMemoryBudget. Each
 * block carries its size in a header in front, so release and reallocate know what to give back.
 * open builds the library on that memory with the default modules and properties, and the
 * destructor ends it; freetype_error_text turns FreeType's error codes into descriptions of the
 * file.
 */
#include "glyphfont/freetype_library.h"

#include FT_MODULE_H

#include <cstdlib>
#include <cstring>

namespace glyphfont {
namespace {

// Each block carries its size in front, so that a release can give it back
// to the budget; the header keeps the block aligned for any type.
constexpr size_t kHeader = alignof(std::max_align_t);

// user is set in the constructor to point at used_.
size_t& used_of(FT_Memory memory) { return *static_cast<size_t*>(memory->user); }

void* block_of(void* header) { return static_cast<char*>(header) + kHeader; }
void* header_of(void* block) { return static_cast<char*>(block) - kHeader; }
size_t size_of(void* block) {
  // Read with memcpy because the header is raw bytes in front of the block.
  size_t size;
  std::memcpy(&size, header_of(block), sizeof size);
  return size;
}

}  // namespace

FreeTypeLibrary::FreeTypeLibrary() {
  // Zeroed so that every FT_Memory field not set below is null.
  std::memset(&memory_, 0, sizeof memory_);
  // FT_New_Library keeps the address of memory_, so memory_ and used_ must stay in place for as
  // long as library_ lives.
  memory_.user = &used_;
  memory_.alloc = allocate;
  memory_.free = release;
  memory_.realloc = reallocate;
}

FreeTypeLibrary::~FreeTypeLibrary() {
  if (library_ != nullptr) FT_Done_Library(library_);
}

FT_Error FreeTypeLibrary::open() {
  FT_Error status = FT_New_Library(&memory_, &library_);
  if (status != 0) return status;
  // A library made by FT_New_Library has no drivers until these are added.
  FT_Add_Default_Modules(library_);
  FT_Set_Default_Properties(library_);
  return 0;
}

void* FreeTypeLibrary::allocate(FT_Memory memory, long size) {
  if (size <= 0) return nullptr;
  const size_t wanted = static_cast<size_t>(size);
  size_t& used = used_of(memory);
  // Written as a subtraction so it cannot overflow: used never exceeds the budget, so budget -
  // used never wraps; with 10 bytes left, a request of 10 is granted and one of 11 refused.
  if (wanted > kFreeTypeMemoryBudget - used) return nullptr;
  void* header = std::malloc(kHeader + wanted);
  if (header == nullptr) return nullptr;
  // The size is recorded in the header for release and reallocate.
  std::memcpy(header, &wanted, sizeof wanted);
  used += wanted;
  return block_of(header);
}

void FreeTypeLibrary::release(FT_Memory memory, void* block) {
  if (block == nullptr) return;
  // Gives back the size recorded when the block was made.
  used_of(memory) -= size_of(block);
  std::free(header_of(block));
}

// FreeType's own figure for the old size is not used; the header's is.
void* FreeTypeLibrary::reallocate(FT_Memory memory, long, long new_size, void* block) {
  if (block == nullptr) return allocate(memory, new_size);
  if (new_size <= 0) {
    release(memory, block);
    return nullptr;
  }
  const size_t old_size = size_of(block);
  const size_t wanted = static_cast<size_t>(new_size);
  size_t& used = used_of(memory);
  // Only growth is charged against the budget; shrinking a block is always allowed.
  if (wanted > old_size && wanted - old_size > kFreeTypeMemoryBudget - used) return nullptr;
  void* header = std::realloc(header_of(block), kHeader + wanted);
  // On failure the old block stays valid and still counted.
  if (header == nullptr) return nullptr;
  std::memcpy(header, &wanted, sizeof wanted);
  // used changes by the difference between the new size and the old.
  used = used - old_size + wanted;
  return block_of(header);
}

std::string freetype_error_text(FT_Error error) {
  switch (error) {
  case FT_Err_Unknown_File_Format:
    return "unknown format: not a font that FreeType can read";
  case FT_Err_Invalid_Stream_Operation:
  case FT_Err_Invalid_Stream_Read:
  case FT_Err_Invalid_Stream_Seek:
  case FT_Err_Invalid_Frame_Operation:
  case FT_Err_Invalid_Frame_Read:
  case FT_Err_Invalid_Stream_Skip:
    return "too short: the font's data runs past the end of the file (cut off?)";
  case FT_Err_Invalid_File_Format:
    return "damaged: not laid out as a font of its format";
  case FT_Err_Invalid_Version:
    return "a version of its format that FreeType does not read";
  case FT_Err_Invalid_Table:
  case FT_Err_Invalid_Offset:
    return "damaged table: a table of the font is broken or points outside the file";
  case FT_Err_Array_Too_Large:
    return "damaged table: a table claims more entries than any font has";
  case FT_Err_Table_Missing:
    return "damaged: a table the font needs is missing";
  case FT_Err_Corrupted_Font_Header:
    return "damaged: its header is broken or cut off";
  case FT_Err_Corrupted_Font_Glyphs:
    return "damaged: its glyphs are broken or end early (cut off?)";
  case FT_Err_Missing_Startfont_Field:
    return "damaged BDF: no STARTFONT line";
  case FT_Err_Missing_Font_Field:
    return "damaged BDF: no FONT line";
  case FT_Err_Missing_Size_Field:
    return "damaged BDF: no SIZE line";
  case FT_Err_Missing_Fontboundingbox_Field:
    return "damaged BDF: no FONTBOUNDINGBOX line";
  case FT_Err_Missing_Chars_Field:
    return "damaged BDF: no CHARS line";
  case FT_Err_Missing_Startchar_Field:
    return "damaged BDF: a glyph without its STARTCHAR line";
  case FT_Err_Missing_Encoding_Field:
    return "damaged BDF: a glyph without its ENCODING line";
  case FT_Err_Missing_Bbx_Field:
    return "damaged BDF: a glyph without its BBX line";
  case FT_Err_Bbx_Too_Big:
    return "damaged BDF: a glyph box larger than the font's bounding box";
  case FT_Err_Missing_Property:
    return "damaged: a property the font needs is missing";
  case FT_Err_Out_Of_Memory:
    // The budget shown in megabytes, by the same shift as the size limit of the sources.
    return "needs more than " + std::to_string(kFreeTypeMemoryBudget >> 20) +
           " MB of memory to open, more than any font of 16 pixels (glyphs far too large?)";
  default:
    break;
  }
  // FreeType's own words for the rest, from the table its header spells.
#undef FTERRORS_H_
// Clearing the include guard lets FT_ERRORS_H be read again with these macros, which turn its
// table into a second switch with one case per code, returning FreeType's own description.
#define FT_ERRORDEF(e, v, s) \
  case v:                    \
    return std::string("FreeType cannot read it: ") + s;
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
  // Only a code missing from that table reaches here, shown by its number.
  return "FreeType cannot read it (error " + std::to_string(error) + ")";
}

}  // namespace glyphfont

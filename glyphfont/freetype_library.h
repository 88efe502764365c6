// The FreeType library that one source opens its font with: a heap of its
// own, held to a budget, and FreeType's failures said in words.
//
// FreeType trusts the sizes a font gives: a BDF of thousands of huge empty
// glyph boxes makes its driver allocate gigabytes. Every allocation of the
// library goes through the budget, so such a font fails to open with
// FT_Err_Out_Of_Memory instead of taking the machine's memory.
#ifndef GLYPHFONT_FREETYPE_LIBRARY_H_
#define GLYPHFONT_FREETYPE_LIBRARY_H_

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <string>

namespace glyphfont {

// More than FreeType needs for any font of this size class: the whole of
// Unifont as a BDF takes a few megabytes.
constexpr size_t kFreeTypeMemoryBudget = size_t{64} << 20;

class FreeTypeLibrary {
 public:
  FreeTypeLibrary();
  // Ends the library; every face of it must be done first.
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

  // Starts the library with its modules; FreeType's error code, 0 when done.
  FT_Error open();
  FT_Library get() const { return library_; }

 private:
  static void* allocate(FT_Memory memory, long size);
  static void release(FT_Memory memory, void* block);
  static void* reallocate(FT_Memory memory, long old_size, long new_size, void* block);

  FT_MemoryRec_ memory_;
  size_t used_ = 0;  // bytes of the blocks FreeType holds now
  FT_Library library_ = nullptr;
};

// What went wrong, in words for the user: "too short: ...", "damaged
// table: ...", "unknown format: ...", and so on; FreeType's own text for
// anything rarer.
std::string freetype_error_text(FT_Error error);

}  // namespace glyphfont

#endif  // GLYPHFONT_FREETYPE_LIBRARY_H_

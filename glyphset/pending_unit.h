// The text that --wrap=words holds back until it is known whole: the smallest
// stretch that must not be split across two lines.
//
//   unit = opening marks, then one Chinese character or one word of
//          single-byte text, then the closing marks that follow it
//
// The layout offers every character to the unit. One that does not belong to
// it ends it: the unit is set first (on a new line when it does not fit on the
// rest of this one), and the character begins the next unit. A space, a line
// feed, a form feed, a tab, a format statement and the end of the text end it
// too. A unit longer than a line (or than kMaxPieces characters) cannot be
// kept whole: it is set at once, breaking at the right margin as text does
// without --wrap, and the rest of it is set as it comes. So the unit never
// holds more than kMaxPieces characters, whatever the text.
//
// A unit is gathered while the settings stay as they are: everything that
// changes them (a format statement) ends it first. Its widths are those of the
// layout: a glyph is W wide and advances W + OC, a single-byte character is
// W/2 wide and advances (W + OC)/2.
#ifndef GLYPHSET_PENDING_UNIT_H_
#define GLYPHSET_PENDING_UNIT_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "glyphset/layout.h"
#include "platform/char_width.h"

namespace glyphset {

// One character held back: a single-byte character (a word byte, 33..160), a
// Chinese character by its code, or a character of a mark by its code point
// and room. A half-width one belongs to a word, a full one stands as a
// Chinese character does, and one drawn over the character before goes
// with that.
struct Piece {
  bool glyph = false;
  int lead = 0;             // the single-byte character, or the lead byte of the glyph
  int trail = 0;            // the glyph's trail byte; -1 when the input ended after the lead
  uint32_t code_point = 0;  // not 0: a marked character, which glyph and lead do not describe
  platform::CharRoom room = platform::CharRoom::kFull;
};

class PendingUnit {
 public:
  // Far more than a line holds at any sensible size, few enough to keep the
  // memory of one unit small.
  static constexpr std::size_t kMaxPieces = 1000;

  enum class Take {
    kHeld,     // the piece waits in the unit
    kSetAll,   // the unit has outgrown a line: set pieces() now, then call passing()
    kSetThis,  // the rest of a unit too long for a line: set the piece now
  };

  // True when the piece belongs to the unit being gathered, or begins one;
  // false when the unit is complete and must be set before the piece.
  bool joins(const Piece& piece) const;
  // Takes a piece that joins.
  Take take(const Piece& piece, const LayoutSettings& s);
  // After kSetAll, once pieces() are set: the rest of the unit goes straight
  // through.
  void passing();
  // The pieces held, in the order they came.
  const std::vector<Piece>& pieces() const { return pieces_; }
  // True when the pieces held, set one after the other from x, pass no right
  // limit; true when none are held.
  bool fits_from(double x, const LayoutSettings& s) const;
  // Ends the unit, once its pieces are set: the next piece begins a new one.
  void clear();

 private:
  enum class Phase { kEmpty, kOpening, kWord, kGlyph, kClosing };
  static Phase kind_of(const Piece& piece);

  Phase phase_ = Phase::kEmpty;
  bool passing_ = false;
  std::vector<Piece> pieces_;
  double line_x_ = 0;  // where the pen would stand had the unit begun a line
};

}  // namespace glyphset

#endif  // GLYPHSET_PENDING_UNIT_H_

#include "glyphset/pending_unit.h"

#include "glyphset/line_breaking.h"

namespace glyphset {
namespace {

// The same tests and advances as the layout's, so that what fits here fits
// there, to the last bit.
bool full_width(const Piece& piece) {
  return piece.code_point != 0 ? piece.room == platform::CharRoom::kFull : piece.glyph;
}

bool takes_no_room(const Piece& piece) {
  return piece.code_point != 0 && piece.room == platform::CharRoom::kOver;
}

bool passes_right(double x, const Piece& piece, const LayoutSettings& s) {
  if (takes_no_room(piece)) return false;
  PenState at;
  at.pen_x = x;
  return full_width(piece) ? glyph_passes_right(at, s) : text_byte_passes_right(at, s);
}

double advance(const Piece& piece, const LayoutSettings& s) {
  if (takes_no_room(piece)) return 0;
  return full_width(piece) ? glyph_advance(s) : text_byte_advance(s);
}

}  // namespace

// What a piece is to the unit; the unit's phase is the kind of its last piece.
PendingUnit::Phase PendingUnit::kind_of(const Piece& piece) {
  int lead = piece.lead;
  int trail = piece.trail;
  if (piece.code_point != 0) {
    std::optional<fontfile::GbCode> gb = gb_code_in_full_column(piece.code_point, piece.room);
    if (!gb) return full_width(piece) ? Phase::kGlyph : Phase::kWord;
    lead = gb->lead;
    trail = gb->trail;
  } else if (!piece.glyph) {
    return Phase::kWord;
  }
  switch (break_class_of(lead, trail)) {
  case BreakClass::kOpening:
    return Phase::kOpening;
  case BreakClass::kClosing:
    return Phase::kClosing;
  case BreakClass::kOther:
    break;
  }
  return Phase::kGlyph;
}

bool PendingUnit::joins(const Piece& piece) const {
  if (takes_no_room(piece)) return true;
  const Phase kind = kind_of(piece);
  switch (phase_) {
  case Phase::kEmpty:
  case Phase::kOpening:
    return true;
  case Phase::kWord:
    return kind == Phase::kWord || kind == Phase::kClosing;
  case Phase::kGlyph:
  case Phase::kClosing:
    return kind == Phase::kClosing;
  }
  return false;
}

PendingUnit::Take PendingUnit::take(const Piece& piece, const LayoutSettings& s) {
  // A combining mark leaves the unit as it was: it goes with what came before.
  if (!takes_no_room(piece) || phase_ == Phase::kEmpty) phase_ = kind_of(piece);
  if (passing_) return Take::kSetThis;
  if (pieces_.empty()) line_x_ = s.left_margin;
  const bool fits = !passes_right(line_x_, piece, s);
  line_x_ += advance(piece, s);
  pieces_.push_back(piece);
  return fits && pieces_.size() < kMaxPieces ? Take::kHeld : Take::kSetAll;
}

void PendingUnit::passing() {
  pieces_.clear();
  passing_ = true;
}

bool PendingUnit::fits_from(double x, const LayoutSettings& s) const {
  for (const Piece& piece : pieces_) {
    if (passes_right(x, piece, s)) return false;
    x += advance(piece, s);
  }
  return true;
}

void PendingUnit::clear() {
  pieces_.clear();
  phase_ = Phase::kEmpty;
  passing_ = false;
}

}  // namespace glyphset

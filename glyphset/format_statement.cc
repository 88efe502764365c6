#include "glyphset/format_statement.h"

#include <string>
#include <utility>

#include "glyphset/column_drawing.h"
#include "glyphset/typesetter.h"
#include "platform/read_double.h"
#include "platform/text_input.h"

namespace glyphset {
namespace {

using platform::TextInput;

// The input while one statement is read: keeps what the statement has taken
// from the input, for the report of a format error. A byte given back is kept
// once, however often it is read again. Long statements keep their first
// kHead and last kTail bytes.
class StatementInput {
 public:
  static constexpr int kEnd = TextInput::kEnd;

  explicit StatementInput(TextInput& in) : in_(in), line_(in.line_feeds() + 1) {}

  int get() {
    int b = in_.get();
    if (given_back_ > 0) {
      --given_back_;
    } else if (b != kEnd) {
      keep(b);
    }
    return b;
  }
  // At most three bytes wait at once (the number reader's most).
  void unget(int b) {
    if (b == kEnd) return;
    in_.unget(b);
    ++given_back_;
  }

  FormatError error() const {
    FormatError e;
    e.line = line_;
    e.head = head_;
    e.left_out = after_head_ > static_cast<long long>(kTail);
    e.tail = e.left_out ? tail_.substr(tail_.size() - kTail) : tail_;
    return e;
  }

 private:
  static constexpr std::size_t kHead = 60;
  static constexpr std::size_t kTail = 20;

  void keep(int b) {
    if (head_.size() < kHead) {
      head_ += static_cast<char>(b);
      return;
    }
    ++after_head_;
    tail_ += static_cast<char>(b);
    if (tail_.size() > 4 * kTail) tail_.erase(0, tail_.size() - kTail);
  }

  TextInput& in_;
  long long line_;
  int given_back_ = 0;
  std::string head_ = "<";
  std::string tail_;
  long long after_head_ = 0;
};

// The upper-case letter a byte stands for; never a letter for the end of input.
int letter_of(int byte) { return byte == TextInput::kEnd ? 0 : (byte & 0x5F); }

bool read_number(StatementInput& in, double* value) {
  return platform::read_double(in, value) == 1;
}

// The slot of a font letter (S K F H A, any case), or -1.
int font_slot_for_letter(int byte) {
  switch (letter_of(byte)) {
  case 'S':
    return 0;
  case 'K':
    return 1;
  case 'F':
    return 2;
  case 'H':
    return 3;
  case 'A':
    return 4;
  default:
    return -1;
  }
}

// Opens the slot's file even when it is the current one: only a file that
// opens replaces the current font. The prescan gives back a byte that is no
// font letter and goes on passing over the statement: only the rendering pass
// stops a run, so whether a text prints never hangs on the -c threshold.
bool font_command(GlyphsetRun& run, StatementInput& in, StatementMode mode) {
  int b = in.get();
  int slot = font_slot_for_letter(b);
  if (slot < 0) {
    if (mode == StatementMode::kRender) return false;
    in.unget(b);
    return true;
  }
  const auto font_slot = static_cast<fontfile::FontSlot>(slot);
  if (run.font.has_opened(font_slot)) {
    run.font.switch_to_opened(font_slot);
    return true;
  }
  fontfile::FontFile file;
  std::string missing;
  const bool opened = open_face_file(run.fonts, font_slot, run.options.dots, file, &missing) == 0;
  // Each file that is not there is named once: the sized one that the
  // face's 16-dot file stands in for, and the 16-dot one that leaves the
  // font as it was.
  if (!run.font_warned[slot]) {
    std::string text;
    if (!missing.empty()) text += "\nCan't find fontfile " + missing + "\n";
    if (!opened) text += std::string("\nCan't find fontfile ") + fontfile::font_names[slot] + "\n";
    if (!text.empty()) run.progress.write(text);
    run.font_warned[slot] = !text.empty();
  }
  if (opened) run.font.switch_to(font_slot, std::move(file));
  return true;
}

// The tests compare exactly and see the state before the command changes it.
bool margin_command(GlyphsetRun& run, StatementInput& in) {
  int letter = letter_of(in.get());
  if (letter != 'B' && letter != 'I' && letter != 'L' && letter != 'R' && letter != 'T') {
    return false;
  }
  double v = 0;
  if (!read_number(in, &v)) return false;
  LayoutSettings& s = run.settings;
  PenState& pen = run.pen;
  switch (letter) {
  case 'B':
    s.bottom_limit = v;
    break;
  case 'I':
    if (pen.pen_x == s.left_margin + s.paragraph_indent) {
      close_run(run);
      pen.pen_x = s.left_margin + v;
    }
    s.paragraph_indent = v;
    break;
  case 'L':
    if (pen.pen_x == s.left_margin) {
      close_run(run);
      pen.pen_x = v;
    }
    s.left_margin = v;
    break;
  case 'R':
    // In columns, each column is a page of its own (page_options.h).
    s.right_limit = statement_page_width(run.paper, run.columns) - v;
    break;
  case 'T':
    if (pen.pen_y == s.top_limit - s.char_height) {
      close_run(run);
      pen.pen_y = run.paper.height - v - s.char_height;
    }
    s.top_limit = run.paper.height - v;
    break;
  }
  return true;
}

int numbers_of_o_command(int letter) {
  switch (letter) {
  case 'E':
    return 0;
  case 'C':
  case 'G':
  case 'L':
  case 'P':
  case 'X':
    return 1;
  case 'M':
  case 'R':
  case 'Z':
    return 2;
  default:
    return -1;
  }
}

bool other_command(GlyphsetRun& run, StatementInput& in) {
  int letter = letter_of(in.get());
  int count = numbers_of_o_command(letter);
  if (count < 0) return false;
  double x = 0;
  double y = 0;
  if (count >= 1 && !read_number(in, &x)) return false;
  if (count >= 2 && !read_number(in, &y)) return false;
  LayoutSettings& s = run.settings;
  PenState& pen = run.pen;
  switch (letter) {
  case 'C':
    s.char_spacing = x;
    break;
  case 'E':
    end_page(run);
    begin_page(run);
    break;
  case 'G':
    pen.gray_level = x;
    if (x >= 0.0 && x <= 1.0) {
      close_run(run);
      run.doc.set_gray(x);
    }
    break;
  case 'L':
    s.line_spacing = x;
    break;
  case 'M':
    close_run(run);
    pen.pen_x = x;
    pen.pen_y = run.paper.height - y;
    break;
  case 'P':
    s.paragraph_spacing = x;
    break;
  case 'R':
    close_run(run);
    pen.pen_x += x;
    pen.pen_y -= y;
    break;
  case 'X':
    close_run(run);
    pen.pen_x = x;
    break;
  case 'Z':
    close_run(run);
    // A column is a line of the page turned: the box's width on the page is
    // its size across the line, its height the size along it.
    if (run.options.vertical) std::swap(x, y);
    s.char_width = x;
    if (!run.options.vertical) run.doc.set_char_size(x, y);
    // The old H less the new H keeps the top edge of the line where it was.
    pen.pen_y += s.char_height - y;
    s.char_height = y;
    if (run.options.vertical) set_column_char_size(run);
    break;
  }
  return true;
}

}  // namespace

bool read_format_statement(GlyphsetRun& run, StatementMode mode) {
  const bool render = mode == StatementMode::kRender;
  StatementInput in(run.input);
  int b = in.get();
  if (b == '<') {
    if (render) place_text_byte(run, '<');
    return true;
  }
  // The first byte is always an item, even a ">".
  for (;;) {
    int letter = letter_of(b);
    bool done = true;
    // Every command may change what a held-back word is set with, or where.
    if (render && (letter == 'F' || letter == 'M' || letter == 'O')) flush_pending(run);
    if (letter == 'F') {
      done = font_command(run, in, mode);
    } else if (b == ' ') {
      // a space between items
    } else if (!render) {
      // The prescan passes over everything but font commands; the end of the
      // input ends the statement there.
      if (b == TextInput::kEnd) return true;
    } else if (letter == 'M') {
      done = margin_command(run, in);
    } else if (letter == 'O') {
      done = other_command(run, in);
    } else {
      // Not a statement after all: the "<" is text, and so is everything from b on.
      place_text_byte(run, '<');
      in.unget(b);
      return true;
    }
    if (!done) {
      run.format_error = in.error();
      return false;
    }
    b = in.get();
    if (b == '>') return true;
  }
}

std::string format_error_description(const FormatError& error) {
  auto shown = [](const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
      if (c >= 32 && c <= 126) {
        text += static_cast<char>(c);
      } else {
        text += "\\x";
        text += kDigits[c >> 4];
        text += kDigits[c & 15];
      }
    }
    return text;
  };
  return "bad statement in line " + std::to_string(error.line) + ": " + shown(error.head) +
         (error.left_out ? "..." : "") + shown(error.tail) +
         " (write << for a literal <, or use -f to ignore all statements)";
}

}  // namespace glyphset

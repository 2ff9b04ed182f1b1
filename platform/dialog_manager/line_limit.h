#pragma once
// The limit of an edit line, counted in characters (Unicode code points: a
// surrogate pair is one character, and so is a lone half), whatever puts
// text in: typing, pasting, or the program replacing the selection. A text
// with line breaks goes in up to its first line break (the line holds one
// line), and only as many whole characters as the limit leaves room for.
// The desktops' lines hold UTF-16, the dialog manager UTF-8: both are here.

#include <cstddef>
#include <string>
#include <string_view>

// The characters of a UTF-16 text.
std::size_t LineCharacters(std::u16string_view text);

// Of `inserted`, what goes into a line that keeps `kept` characters besides
// and may hold `limit` (0: no limit).
std::u16string_view FittingInsertion(std::u16string_view inserted, std::size_t kept, std::size_t limit);
std::string_view FittingInsertion(std::string_view inserted, std::size_t kept, std::size_t limit);

// An edit turned the line's text `before` into `after`, the caret standing
// at `caret` (UTF-16 units) behind what it put in. When the edit put a line
// break in, or made the text longer than the limit (and longer than it was),
// the line keeps only what fits of the new text between the unchanged
// beginning and the unchanged end: `text` is then what the line must hold
// and `caret` where the caret stands; otherwise `changed` is false.
struct LimitedEdit {
  bool changed = false;
  std::u16string text;
  std::size_t caret = 0;
};
LimitedEdit LimitEdit(std::u16string_view before, std::u16string_view after, std::size_t caret, std::size_t limit);

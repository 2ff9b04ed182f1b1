/*
 * Cuts what an edit puts into a line down to its first line break and the characters the limit
 * leaves room for. LimitEdit compares the texts before and after the edit, isolates the new
 * stretch and has FittingInsertion trim it to the room beside what stays. No state is held between
 * calls.
 */
#include "line_limit.h"

#include <algorithm>
#include <string>

#include "text/utf8.h"

namespace {

bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool SplitsPair(std::u16string_view text, std::size_t index) {
  return index > 0 && index < text.size() && IsHigh(text[index - 1]) && IsLow(text[index]);
}

std::u16string_view LeftCharacters(std::u16string_view text, std::size_t characters) {
  std::size_t i = 0;
  for (std::size_t counted = 0; i < text.size() && counted < characters; ++counted) {
    ++i;
    // A pair moves i by two: for a letter, a pair and a letter, asking for 2 characters stops at i
    // = 3.
    if (SplitsPair(text, i)) ++i;
  }
  return text.substr(0, i);
}

template <typename Char>
std::basic_string_view<Char> UpToLineBreak(std::basic_string_view<Char> text) {
  // std::find_if: the WebAssembly build's C++ library has no std::ranges::find_if.
  const auto end = std::find_if(text.begin(), text.end(), [](Char c) { return c == Char('\n') || c == Char('\r'); });
  return text.substr(0, static_cast<std::size_t>(end - text.begin()));
}

bool HasLineBreak(std::u16string_view text) { return UpToLineBreak(text).size() != text.size(); }

}  // namespace

std::size_t LineCharacters(std::u16string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!SplitsPair(text, i)) ++count;
  }
  return count;
}

std::u16string_view FittingInsertion(std::u16string_view inserted, std::size_t kept, std::size_t limit) {
  const std::u16string_view line = UpToLineBreak(inserted);
  if (limit == 0) return line;
  // With kept at or above the limit the room is 0; a plain subtraction would wrap to a huge
  // unsigned number.
  return LeftCharacters(line, limit > kept ? limit - kept : 0);
}

std::string_view FittingInsertion(std::string_view inserted, std::size_t kept, std::size_t limit) {
  const std::string_view line = UpToLineBreak(inserted);
  if (limit == 0) return line;
  return Utf8FirstCharacters(line, limit > kept ? limit - kept : 0);
}

LimitedEdit LimitEdit(std::u16string_view before, std::u16string_view after, std::size_t caret, std::size_t limit) {
  const std::size_t count = LineCharacters(after);
  // A line already over the limit may still shrink or keep its length. A line break goes on to the
  // cut even without a limit.
  if (!HasLineBreak(after) && (limit == 0 || count <= limit || count <= LineCharacters(before))) return {};
  // The edit put new text in: find it as what lies between the unchanged
  // beginning and the unchanged end, the caret standing behind it.
  std::size_t tail = after.size() - std::min(caret, after.size());
  // The caret settles which of several equal letters is new: "aa" turned into "aaa" with the caret
  // at 3 gives tail 0 and head 2, so the last one. If the text behind the caret doesn't match the
  // old end, the longest common end is used.
  if (tail > before.size() || after.substr(after.size() - tail) != before.substr(before.size() - tail)) {
    tail = 0;
    while (tail < std::min(after.size(), before.size()) &&
           after[after.size() - 1 - tail] == before[before.size() - 1 - tail]) {
      ++tail;
    }
  }
  std::size_t head = 0;
  while (head < after.size() - tail && head < before.size() - tail && after[head] == before[head]) ++head;
  // Two different pairs can share one half. Moving the border takes the whole pair into the new
  // stretch, so its halves aren't counted or cut apart.
  if (SplitsPair(after, head)) --head;
  if (SplitsPair(after, after.size() - tail)) --tail;
  const std::u16string_view inserted = after.substr(head, after.size() - head - tail);
  const std::size_t kept = LineCharacters(after.substr(0, head)) + LineCharacters(after.substr(after.size() - tail));
  const std::u16string_view fits = FittingInsertion(inserted, kept, limit);
  LimitedEdit edit;
  edit.changed = true;
  edit.text = std::u16string(after.substr(0, head)) + std::u16string(fits) + std::u16string(after.substr(after.size() - tail));
  edit.caret = head + fits.size();
  return edit;
}

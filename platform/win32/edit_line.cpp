#include "edit_line.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// An edit line whose messages pass through LimitedLine first.
struct LimitedEdit {
  HWND edit;
  WNDPROC systemProcedure;
  std::size_t limit;  // characters; 0: none
};
std::vector<LimitedEdit> limited;

LimitedEdit* Find(HWND edit) {
  for (LimitedEdit& line : limited) {
    if (line.edit == edit) return &line;
  }
  return nullptr;
}

bool IsLow(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsHigh(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool SplitsPair(std::wstring_view text, std::size_t index) {
  return index > 0 && index < text.size() && IsHigh(text[index - 1]) && IsLow(text[index]);
}

// Characters of a text: a surrogate pair is one, and so is a lone half.
std::size_t CharacterCount(std::wstring_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!SplitsPair(text, i)) ++count;
  }
  return count;
}

// The text's first `characters` characters.
std::wstring_view LeftCharacters(std::wstring_view text, std::size_t characters) {
  std::size_t i = 0;
  for (std::size_t counted = 0; i < text.size() && counted < characters; ++counted) {
    ++i;
    if (SplitsPair(text, i)) ++i;
  }
  return text.substr(0, i);
}

std::wstring TextOf(const LimitedEdit& line) {
  std::wstring text(static_cast<std::size_t>(CallWindowProcW(line.systemProcedure, line.edit, WM_GETTEXTLENGTH, 0, 0)) + 1,
                    L'\0');
  text.resize(static_cast<std::size_t>(CallWindowProcW(line.systemProcedure, line.edit, WM_GETTEXT, text.size(),
                                                       reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

// After an edit that made the text longer than the limit: of the text the
// edit put in, which lies between the unchanged beginning and the unchanged
// end, only as many whole characters stay as the limit leaves room for, and
// the caret stands behind them.
void CutToLimit(const LimitedEdit& line, std::wstring_view before, std::wstring_view after) {
  DWORD caret = 0;
  CallWindowProcW(line.systemProcedure, line.edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  std::size_t tail = after.size() - std::min<std::size_t>(caret, after.size());
  if (tail > before.size() || after.substr(after.size() - tail) != before.substr(before.size() - tail)) {
    tail = 0;
    while (tail < std::min(after.size(), before.size()) &&
           after[after.size() - 1 - tail] == before[before.size() - 1 - tail]) {
      ++tail;
    }
  }
  std::size_t head = 0;
  while (head < after.size() - tail && head < before.size() - tail && after[head] == before[head]) ++head;
  if (SplitsPair(after, head)) --head;
  if (SplitsPair(after, after.size() - tail)) --tail;
  const std::wstring_view inserted = after.substr(head, after.size() - head - tail);
  const std::size_t kept = CharacterCount(after.substr(0, head)) + CharacterCount(after.substr(after.size() - tail));
  const std::wstring_view fits = LeftCharacters(inserted, line.limit > kept ? line.limit - kept : 0);
  const std::wstring text = std::wstring(after.substr(0, head)) + std::wstring(fits) +
                            std::wstring(after.substr(after.size() - tail));
  CallWindowProcW(line.systemProcedure, line.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  const WPARAM end = head + fits.size();
  CallWindowProcW(line.systemProcedure, line.edit, EM_SETSEL, end, static_cast<LPARAM>(end));
}

// The messages by which the user or the program puts text in.
bool InsertsText(UINT message) {
  switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
    case WM_PASTE:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK LimitedLine(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const LimitedEdit* line = Find(edit);
  if (line == nullptr) return DefWindowProcW(edit, message, wParam, lParam);
  const LimitedEdit copy = *line;
  if (message == WM_NCDESTROY) {
    limited.erase(limited.begin() + (line - limited.data()));
    return CallWindowProcW(copy.systemProcedure, edit, message, wParam, lParam);
  }
  if (copy.limit == 0 || !InsertsText(message)) {
    return CallWindowProcW(copy.systemProcedure, edit, message, wParam, lParam);
  }
  const std::wstring before = TextOf(copy);
  const LRESULT result = CallWindowProcW(copy.systemProcedure, edit, message, wParam, lParam);
  const std::wstring after = TextOf(copy);
  const std::size_t characters = CharacterCount(after);
  if (characters > copy.limit && characters > CharacterCount(before)) CutToLimit(copy, before, after);
  return result;
}

}  // namespace

LRESULT LimitEditLine(HWND edit, WPARAM characters) {
  if (edit == nullptr) return 0;
  LimitedEdit* line = Find(edit);
  if (line == nullptr) {
    const auto system = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LimitedLine)));
    limited.push_back(LimitedEdit{edit, system, 0});
    line = &limited.back();
  }
  line->limit = characters;
  // The system's own limit counts UTF-16 units: a character takes at most
  // two, so it never refuses what the limit in characters lets in.
  constexpr WPARAM kMostUnits = 0x7FFFFFFE;
  const WPARAM units = characters == 0 || characters > kMostUnits / 2 ? 0 : 2 * characters;
  return CallWindowProcW(line->systemProcedure, edit, EM_LIMITTEXT, units, 0);
}

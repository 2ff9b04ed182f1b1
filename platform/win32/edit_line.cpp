#include "edit_line.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <limits>
#include <string>
#include <string_view>

#include "platform/dialog_manager/line_limit.h"

// After <windows.h>: the system's tooltip control.
#include <commctrl.h>

namespace {

// An edit line whose messages pass through LineProcedure first: for its
// limit, for its tooltip, or both.
struct SubclassedEdit {
  HWND edit;
  WNDPROC systemProcedure;
  std::size_t limit = 0;             // characters; 0: none
  bool wholeTextWhenHidden = false;  // GiveWholeTextWhenHidden
  HWND tooltip = nullptr;            // made when the text is first hidden
  std::wstring hidden{};             // the text in the tooltip; "": no tooltip
};
std::deque<SubclassedEdit> subclassed;

LRESULT CALLBACK LineProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

SubclassedEdit* Find(HWND edit) {
  const auto found = std::ranges::find(subclassed, edit, &SubclassedEdit::edit);
  return found != subclassed.end() ? &*found : nullptr;
}

SubclassedEdit& Subclassed(HWND edit) {
  if (SubclassedEdit* line = Find(edit)) return *line;
  const auto system = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LineProcedure)));
  return subclassed.emplace_back(SubclassedEdit{edit, system});
}

// The system's UTF-16 as the shared limit reads it.
std::u16string_view Units(std::wstring_view text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide characters are UTF-16 units on Windows");
  return std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

std::wstring TextOf(const SubclassedEdit& line) {
  std::wstring text(static_cast<std::size_t>(CallWindowProcW(line.systemProcedure, line.edit, WM_GETTEXTLENGTH, 0, 0)) + 1,
                    L'\0');
  text.resize(static_cast<std::size_t>(CallWindowProcW(line.systemProcedure, line.edit, WM_GETTEXT, text.size(),
                                                       reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

// After an edit that made the text longer than the limit (and longer than
// it was): of the text the edit put in, only as many whole characters stay
// as the limit leaves room for, and the caret stands behind them.
void CutToLimit(const SubclassedEdit& line, std::wstring_view before, std::wstring_view after) {
  DWORD caret = 0;
  CallWindowProcW(line.systemProcedure, line.edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  const LimitedEdit edit = LimitEdit(Units(before), Units(after), caret, line.limit);
  if (!edit.changed) return;
  const std::wstring text(reinterpret_cast<const wchar_t*>(edit.text.data()), edit.text.size());
  CallWindowProcW(line.systemProcedure, line.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  const WPARAM end = edit.caret;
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

// Whether the text is wider than the line's formatting rectangle, the room
// that its box leaves for the text inside the edit control's margins, in the
// line's font.
bool WiderThanTheLine(const SubclassedEdit& line, std::wstring_view text) {
  if (text.empty()) return false;
  RECT room{};
  CallWindowProcW(line.systemProcedure, line.edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  const auto font = reinterpret_cast<HFONT>(CallWindowProcW(line.systemProcedure, line.edit, WM_GETFONT, 0, 0));
  const HDC context = GetDC(line.edit);
  const HGDIOBJ previous = font != nullptr ? SelectObject(context, font) : nullptr;
  SIZE extent{};
  GetTextExtentPoint32W(context, text.data(), static_cast<int>(text.size()), &extent);
  if (previous != nullptr) SelectObject(context, previous);
  ReleaseDC(line.edit, context);
  return extent.cx > room.right - room.left;
}

// The tooltip of the line holds the whole text while it is hidden, and the
// line has none while it fits. Its tool is the line's whole box; the tooltip
// follows the mouse over the line by itself.
void ShowWholeTextWhenHidden(SubclassedEdit& line) {
  if (!line.wholeTextWhenHidden) return;
  const std::wstring text = TextOf(line);
  const std::wstring hidden = WiderThanTheLine(line, text) ? text : std::wstring();
  if (hidden == line.hidden) return;
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(line.edit);
  tool.uId = reinterpret_cast<UINT_PTR>(line.edit);
  tool.lpszText = const_cast<wchar_t*>(hidden.c_str());
  if (line.tooltip == nullptr && !hidden.empty()) {
    static const bool tooltipsReady = [] {
      const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
      return InitCommonControlsEx(&classes) != FALSE;
    }();
    (void)tooltipsReady;
    // Owned by the dialog, which destroys it with itself.
    line.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, tool.hwnd, nullptr,
                                   reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(line.edit, GWLP_HINSTANCE)), nullptr);
  }
  if (line.tooltip == nullptr) return;
  if (hidden.empty()) {
    SendMessageW(line.tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    SendMessageW(line.tooltip, line.hidden.empty() ? TTM_ADDTOOLW : TTM_UPDATETIPTEXTW, 0,
                 reinterpret_cast<LPARAM>(&tool));
  }
  line.hidden = hidden;
  // The line's accessible description ends in the whole text while it is
  // hidden.
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, line.edit, OBJID_CLIENT, CHILDID_SELF);
}

LRESULT CALLBACK LineProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  SubclassedEdit* line = Find(edit);
  // Only a line that Subclassed took over has this procedure, until it ends.
  assert(line != nullptr && "an edit line this layer subclassed");
  if (line == nullptr) return DefWindowProcW(edit, message, wParam, lParam);
  const SubclassedEdit copy = *line;
  if (message == WM_NCDESTROY) {
    if (copy.tooltip != nullptr && IsWindow(copy.tooltip)) DestroyWindow(copy.tooltip);
    std::erase_if(subclassed, [edit](const SubclassedEdit& l) { return l.edit == edit; });
    return CallWindowProcW(copy.systemProcedure, edit, message, wParam, lParam);
  }
  if (message == WM_SIZE || message == WM_SETFONT) {
    const LRESULT result = CallWindowProcW(copy.systemProcedure, edit, message, wParam, lParam);
    if (SubclassedEdit* resized = Find(edit)) ShowWholeTextWhenHidden(*resized);
    return result;
  }
  if (copy.limit == 0 || !InsertsText(message)) {
    return CallWindowProcW(copy.systemProcedure, edit, message, wParam, lParam);
  }
  const std::wstring before = TextOf(copy);
  const LRESULT result = CallWindowProcW(copy.systemProcedure, edit, message, wParam, lParam);
  const std::wstring after = TextOf(copy);
  CutToLimit(copy, before, after);
  return result;
}

}  // namespace

LRESULT LimitEditLine(HWND edit, WPARAM characters) {
  if (edit == nullptr) return 0;
  SubclassedEdit& line = Subclassed(edit);
  line.limit = characters;
  // The system's own limit counts UTF-16 units: a character takes at most
  // two, so it never refuses what the limit in characters lets in.
  constexpr WPARAM kMostUnits = 0x7FFFFFFE;
  const WPARAM units = characters == 0 || characters > kMostUnits / 2 ? 0 : 2 * characters;
  return CallWindowProcW(line.systemProcedure, edit, EM_LIMITTEXT, units, 0);
}

void GiveWholeTextWhenHidden(HWND edit) {
  if (edit == nullptr) return;
  SubclassedEdit& line = Subclassed(edit);
  line.wholeTextWhenHidden = true;
  ShowWholeTextWhenHidden(line);
}

void LineTextChanged(HWND edit) {
  if (SubclassedEdit* line = Find(edit)) ShowWholeTextWhenHidden(*line);
}

std::wstring HiddenWholeText(HWND edit) {
  const SubclassedEdit* line = Find(edit);
  return line != nullptr ? line->hidden : std::wstring();
}

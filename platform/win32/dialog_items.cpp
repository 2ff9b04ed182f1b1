// The dialog's items on Win32: the text of an item and the edit-line
// messages, each the system's own after its text and its numbers are
// converted.

#include <cassert>
#include <cstdint>
#include <cstring>

#include "accessible.h"
#include "edit_line.h"
#include "text/utf8.h"
#include "wide_text.h"
#include "win32_system.h"

int GetDlgItemText(api::Window dialog, int id, char* buffer, int size) {
  assert(buffer != nullptr && size > 0 && "a buffer with room for the terminating zero");
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  const HWND item = GetDlgItem(SystemWindow(dialog), id);
  if (item == nullptr) return 0;
  std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
  wide.resize(static_cast<std::size_t>(GetWindowTextW(item, wide.data(), static_cast<int>(wide.size()))));
  const std::string utf8 = Utf8Text(wide);
  // Never a part of a character.
  const std::size_t length = Utf8WholeCharacters(utf8, static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, utf8.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

LRESULT SendDlgItemMessage(api::Window dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = SystemWindow(dialog);
  switch (message) {
    case api::kLimitText:
      return LimitEditLine(GetDlgItem(window, id), wParam);
    case api::kSetSelection: {
      // The interface packs start and end into lParam; the system takes
      // them apart.
      const auto range = static_cast<std::uint32_t>(lParam);
      return SendDlgItemMessageW(window, id, EM_SETSEL, range & 0xFFFF, range >> 16);
    }
    case api::kReplaceSelection: {
      const std::wstring text = WideText(reinterpret_cast<const char*>(lParam));
      const LRESULT result = SendDlgItemMessageW(window, id, EM_REPLACESEL, wParam, reinterpret_cast<LPARAM>(text.c_str()));
      if (const HWND line = GetDlgItem(window, id)) LineWritten(line);
      return result;
    }
    case WM_COPY: {
      const LRESULT result = SendDlgItemMessageW(window, id, WM_COPY, 0, 0);
      if (const HWND line = GetDlgItem(window, id)) SelectionCopied(line);
      return result;
    }
    default:
      return 0;
  }
}

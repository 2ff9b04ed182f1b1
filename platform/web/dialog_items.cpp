// The edit lines of a dialog on a web page: their text, selection and limit,
// kept by the page's text fields.

#include <emscripten.h>

#include "accessible.h"
#include "platform/dialog_api.h"
#include "web_window.h"

namespace {

EM_JS(int, PageLineText, (int id, char* buffer, int size), { return QorcalcPage.lineText(id, buffer, size); });
EM_JS(void, SelectPageLine, (int id, int start, int end), { QorcalcPage.selectLine(id, start, end); });
EM_JS(void, ReplacePageSelection, (int id, const char* text), {
  QorcalcPage.replaceSelection(id, UTF8ToString(text));
});
EM_JS(void, LimitPageLine, (int id, int characters), { QorcalcPage.limitLine(id, characters); });
EM_JS(void, CopyPageSelection, (int id), { QorcalcPage.copySelection(id); });

}  // namespace

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  if (GetDlgItem(dialog, id) == nullptr) return 0;
  return PageLineText(id, buffer, size);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  if (GetDlgItem(dialog, id) == nullptr) return 0;
  switch (message) {
    case EM_SETSEL:
      SelectPageLine(id, static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
      return 1;
    case EM_REPLACESEL: {
      const char* text = reinterpret_cast<const char*>(lParam);
      ReplacePageSelection(id, text != nullptr ? text : "");
      LineWritten(id);
      return 0;
    }
    case EM_LIMITTEXT:
      LimitPageLine(id, static_cast<int>(wParam));
      return 0;
    case WM_COPY:
      CopyPageSelection(id);
      SelectionCopied(id);
      return 0;
    default:
      return 0;
  }
}

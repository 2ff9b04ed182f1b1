// The message box on a web page: a modal box over the dialog, plain text and
// one OK button; the program waits until it is closed.

#include <emscripten.h>

#include "platform/dialog_api.h"

namespace {

EM_ASYNC_JS(void, ShowPageBox, (const char* text, const char* caption, int exclamation), {
  await QorcalcPage.messageBox(UTF8ToString(text), UTF8ToString(caption), exclamation != 0);
});

}  // namespace

int MessageBox(HWND, const char* text, const char* caption, UINT style) {
  ShowPageBox(text != nullptr ? text : "", caption != nullptr ? caption : "",
              (style & 0xF0) == MB_ICONEXCLAMATION ? 1 : 0);
  return IDOK;
}

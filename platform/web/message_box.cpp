// The message box on a web page: a modal box over the dialog, plain text,
// the sign its style asks for (exclamation or information) and one OK
// button; the program waits until it is closed.

#include <emscripten.h>

#include "platform/dialog_api.h"

namespace {

EM_ASYNC_JS(void, ShowPageBox, (const char* text, const char* caption, const char* sign), {
  await QorcalcPage.messageBox(UTF8ToString(text), UTF8ToString(caption), UTF8ToString(sign));
});

// The page's name of the sign a box of this style shows; empty for none.
const char* SignOf(UINT style) {
  switch (style & 0xF0) {
    case MB_ICONEXCLAMATION:
      return "exclamation";
    case MB_ICONINFORMATION:
      return "information";
    default:
      return "";
  }
}

}  // namespace

int MessageBox(HWND, const char* text, const char* caption, UINT style) {
  ShowPageBox(text != nullptr ? text : "", caption != nullptr ? caption : "", SignOf(style));
  return IDOK;
}

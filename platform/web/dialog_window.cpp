// The dialog on a web page: made from its template as the page's elements,
// each control placed by dialog units, shown, focused and destroyed.

#include <emscripten.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <span>
#include <string>

#include "accessible.h"
#include "web_window.h"

namespace {

// The one dialog of the page (a program on a page opens one).
std::unique_ptr<PlatformWindow> openDialog;

EM_JS(void, MakePageDialog, (const char* caption, int width, int height, int colour, int fontPoints), {
  QorcalcPage.makeDialog(UTF8ToString(caption), width, height, colour, fontPoints);
});

EM_JS(void, AddPageControl,
      (int id, int isButton, const char* caption, int x, int y, int width, int height, int readOnly,
       const char* name, const char* description),
      {
        QorcalcPage.addControl(id, isButton != 0, UTF8ToString(caption), x, y, width, height, readOnly != 0,
                               UTF8ToString(name), UTF8ToString(description));
      });

EM_JS(void, AddPageIcon, (int width, int height, const char* xpm), {
  QorcalcPage.addIcon(width, height, UTF8ToString(xpm));
});

// The page's icon in the browser's tab and task lists is the class's icon:
// the richest image of each size it is drawn at, the browser choosing the
// size its screen needs.
void ShowClassIcon(HICON icon) {
  if (icon == nullptr) return;
  const std::span<const IconImage> images = icon->group->images;
  for (const IconImage& image : images) {
    const auto richer = [&](const IconImage& other) {
      return other.width == image.width && other.height == image.height && other.colours > image.colours;
    };
    if (std::any_of(images.begin(), images.end(), richer)) continue;
    // An XPM image: its header, its colours, then a line a row.
    int count = 0;
    if (std::sscanf(image.xpm[0], "%*d %*d %d", &count) != 1 || count < 0) continue;
    std::string lines;
    for (int line = 0; line < 1 + count + image.height; ++line) {
      lines += image.xpm[line];
      lines += '\n';
    }
    AddPageIcon(image.width, image.height, lines.c_str());
  }
}

EM_JS(void, ShowPageDialog, (int shown), { QorcalcPage.showDialog(shown != 0); });
EM_JS(void, RemovePageDialog, (), { QorcalcPage.removeDialog(); });
EM_JS(void, FocusPageControl, (int id), { QorcalcPage.focus(id); });
EM_JS(int, FocusedPageControl, (), { return QorcalcPage.focused(); });

}  // namespace

HWND CreateDialog(HINSTANCE program, LPCSTR templateName, HWND, DLGPROC) {
  assert(openDialog == nullptr && "a page holds one dialog");
  if (program == nullptr || templateName == nullptr || openDialog != nullptr) return nullptr;
  const DialogTemplate* dialogTemplate = FindDialogTemplate(*program->resources, templateName);
  if (dialogTemplate == nullptr) return nullptr;

  auto dialog = std::make_unique<PlatformWindow>();
  dialog->dialog = dialog.get();
  // A dialog of a class that is not registered has no procedure and the
  // window colour.
  const WindowClass* windowClass = FindWindowClass(dialogTemplate->className);
  dialog->procedure = windowClass != nullptr ? windowClass->procedure : nullptr;
  const COLORREF background = windowClass != nullptr ? windowClass->background : RGB(255, 255, 255);
  const std::string caption(dialogTemplate->caption);
  MakePageDialog(caption.c_str(), dialogTemplate->width, dialogTemplate->height, static_cast<int>(background),
                 dialogTemplate->fontPoints);
  if (windowClass != nullptr) ShowClassIcon(windowClass->icon);
  for (const ControlTemplate& control : dialogTemplate->controls) {
    auto window = std::make_unique<PlatformWindow>();
    window->id = control.id;
    window->dialog = dialog.get();
    window->isButton = control.controlClass == ControlClass::Button;
    window->isTabStop = (control.style & WS_TABSTOP) != 0;
    const ControlAccessibility* texts = FindControlAccessibility(*program->resources, control.id);
    const std::string controlCaption(control.caption);
    const std::string name(texts != nullptr ? texts->name : std::string_view{});
    const std::string description(texts != nullptr ? texts->description : std::string_view{});
    AddPageControl(control.id, window->isButton ? 1 : 0, controlCaption.c_str(), control.x, control.y,
                   control.width, control.height, (control.style & ES_READONLY) != 0 ? 1 : 0, name.c_str(),
                   description.c_str());
    dialog->controls.push_back(std::move(window));
  }
  PresentToAssistiveTechnology(*program->resources, *dialogTemplate);
  openDialog = std::move(dialog);
  if ((dialogTemplate->style & WS_VISIBLE) != 0) ShowWindow(openDialog.get(), SW_SHOWNORMAL);
  return openDialog.get();
}

BOOL ShowWindow(HWND window, int showCommand) {
  if (window == nullptr || window != openDialog.get()) return FALSE;
  ShowPageDialog(showCommand == SW_HIDE ? 0 : 1);
  return TRUE;
}

BOOL DestroyWindow(HWND window) {
  if (window == nullptr || window != openDialog.get()) return FALSE;
  if (window->procedure != nullptr) window->procedure(window, WM_DESTROY, 0, 0);
  RemovePageDialog();
  openDialog.reset();
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  if (dialog == nullptr || dialog != openDialog.get()) return nullptr;
  for (const auto& control : dialog->controls) {
    if (control->id == id) return control.get();
  }
  return nullptr;
}

HWND SetFocus(HWND window) {
  const HWND previous = WindowOfControl(FocusedPageControl());
  if (window != nullptr && window->dialog == openDialog.get()) FocusPageControl(window->id);
  return previous;
}

HWND WindowOfControl(int id) {
  if (openDialog == nullptr || id < 0) return nullptr;
  return id == 0 ? openDialog.get() : GetDlgItem(openDialog.get(), id);
}

// The dialog on Win32: made by the system's dialog manager from the
// program's template, and the system's own window calls.

#include <cassert>

#include "accessible.h"
#include "dialog_template.h"
#include "dialog_units.h"
#include "program.h"
#include "theme.h"
#include "wide_text.h"
#include "win32_system.h"

api::Window CreateDialog(api::Instance instance, LPCSTR templateName, api::Window owner, api::DialogProcedure) {
  // The program's dialogs have no dialog procedure: the window class their
  // template names handles their messages.
  if (templateName == nullptr) return nullptr;
  const DialogTemplate* found = FindDialogTemplate(ProgramResourcesOf(), templateName);
  if (found == nullptr) return nullptr;
  const std::vector<WORD> systemTemplate = SystemDialogTemplate(*found);
  const HWND dialog = CreateDialogIndirectParamW(SystemInstance(instance),
                                                 reinterpret_cast<LPCDLGTEMPLATEW>(systemTemplate.data()),
                                                 SystemWindow(owner), nullptr, 0);
  // Every caption clear of its button's edges: in larger units where the
  // dialog font's would crowd one.
  if (dialog != nullptr) {
    PlaceControls(dialog, *found, DialogBaseUnits(dialog, *found));
    PresentToAssistiveTechnology(dialog, ProgramResourcesOf(), *found);
    FollowTheme(dialog);
  }
  return InterfaceWindow(dialog);
}

// The program shows and destroys its own live windows only.
BOOL ShowWindow(api::Window window, int showCommand) {
  assert(IsWindow(SystemWindow(window)) && "a live window is shown");
  return ShowWindow(SystemWindow(window), showCommand);
}

BOOL DestroyWindow(api::Window window) {
  assert(IsWindow(SystemWindow(window)) && "a live window is destroyed, once");
  return DestroyWindow(SystemWindow(window));
}

// A question, not an action: the message loop holds the dialog's handle
// until the quit message and asks it about the input that still arrives
// after DestroyWindow. A dialog no longer there has no items, as on the
// other desktops.
api::Window GetDlgItem(api::Window dialog, int id) {
  if (!IsWindow(SystemWindow(dialog))) return nullptr;
  return InterfaceWindow(GetDlgItem(SystemWindow(dialog), id));
}

api::Window SetFocus(api::Window window) { return InterfaceWindow(SetFocus(SystemWindow(window))); }

// What assistive technology hears of a dialog's controls on a web page: the
// shortcut each control's command has in the program's accelerator table,
// and the whole text of a line too narrow for it.

#include "accessible.h"

#include <emscripten.h>

#include <string>

#include "platform/window_api.h"

namespace {

EM_JS(void, DescribePageControl, (int id, const char* shortcut, int wholeTextWhenHidden), {
  QorcalcAccessible.describe(id, UTF8ToString(shortcut), wholeTextWhenHidden != 0);
});
EM_JS(void, MakePageLiveRegion, (), { QorcalcAccessible.makeLiveRegion(); });

// A shortcut as the page's accessibility tree writes it (aria-keyshortcuts:
// "Alt+R", "Alt+Shift+N", "Alt+Delete", "F1"); empty for a key it has no
// name for.
std::string ShortcutText(const Accelerator& shortcut) {
  std::string key;
  const unsigned code = shortcut.key;
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
    key = std::string(1, static_cast<char>(code));
  } else if (code >= VK_F1 && code < VK_F1 + 24) {
    key = "F" + std::to_string(code - VK_F1 + 1);
  } else if (code == VK_RETURN) {
    key = "Enter";
  } else if (code == VK_DELETE) {
    key = "Delete";
  } else if (code == VK_TAB) {
    key = "Tab";
  } else if (code == VK_ESCAPE) {
    key = "Escape";
  } else {
    return {};
  }
  std::string modifiers;
  if ((shortcut.modifiers & FCONTROL) != 0) modifiers += "Control+";
  if ((shortcut.modifiers & FALT) != 0) modifiers += "Alt+";
  if ((shortcut.modifiers & FSHIFT) != 0) modifiers += "Shift+";
  return modifiers + key;
}

}  // namespace

void PresentToAssistiveTechnology(const ProgramResources& resources, const DialogTemplate& dialogTemplate) {
  const AcceleratorTable* shortcuts = FindAcceleratorTable(resources, dialogTemplate.name);
  for (const ControlTemplate& control : dialogTemplate.controls) {
    const Accelerator* shortcut = shortcuts != nullptr ? FindAccelerator(*shortcuts, control.id) : nullptr;
    const ControlAccessibility* texts = FindControlAccessibility(resources, control.id);
    const bool wholeText = texts != nullptr && texts->wholeTextWhenHidden && control.controlClass == ControlClass::Edit;
    DescribePageControl(control.id, shortcut != nullptr ? ShortcutText(*shortcut).c_str() : "", wholeText ? 1 : 0);
  }
  MakePageLiveRegion();
}

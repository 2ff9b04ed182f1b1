// CreateBrushIndirect and LoadIcon where the dialog manager draws the
// dialogs: a brush is its colour and whether the theme decides it, an icon
// the program's icon group of that name, loaded once.

#include "class_objects.h"

#include <deque>

#include "dialog_manager.h"

namespace {

std::deque<PlatformBrush> brushes;  // for the whole run, as a class keeps them
std::deque<PlatformIcon> icons;

}  // namespace

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr) return nullptr;
  brushes.push_back(PlatformBrush{brush->lbColor, brush->lbStyle == BS_THEMED});
  return &brushes.back();
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
  if (name == nullptr) return nullptr;
  const IconGroup* group = FindIconGroup(DialogResources(), name);
  if (group == nullptr) return nullptr;
  for (const PlatformIcon& icon : icons) {
    if (icon.group == group) return &icon;
  }
  icons.push_back(PlatformIcon{group});
  return &icons.back();
}

/*
 * Measures how many pixels a dialog's base units take in its font, enlarged where button captions
 * need it, then sizes the controls and the window from that one result so that they stay in
 * proportion.
 */
#include "dialog_units.h"

#include <algorithm>

#include "platform/dialog_manager/caption_fit.h"
#include "wide_text.h"

BaseUnits DialogBaseUnits(HWND dialog, const DialogTemplate& dialogTemplate) {
  // Four horizontal units make one base width and eight vertical units one base height, so this
  // rectangle maps to the base units themselves, in pixels.
  RECT units{0, 0, 4, 8};
  MapDialogRect(dialog, &units);
  const BaseUnits natural{std::max(static_cast<int>(units.right), 1), std::max(static_cast<int>(units.bottom), 1)};
  const HDC context = GetDC(dialog);
  // Kept before measuring, since the callback may select a different font for each button.
  const HGDIOBJ previous = GetCurrentObject(context, OBJ_FONT);
  const BaseUnits base = BaseUnitsForCaptions(
      natural, dialogTemplate,
      // Measured in the font the button draws it in, which the dialog
      // manager gave it from the template.
      [&](const ControlTemplate& control) {
        SelectObject(context, reinterpret_cast<HGDIOBJ>(SendDlgItemMessageW(dialog, control.id, WM_GETFONT, 0, 0)));
        const std::wstring caption = WideText(control.caption);
        SIZE extent{};
        GetTextExtentPoint32W(context, caption.c_str(), static_cast<int>(caption.size()), &extent);
        return static_cast<double>(extent.cx);
      },
      GetDeviceCaps(context, LOGPIXELSX));
  SelectObject(context, previous);
  ReleaseDC(dialog, context);
  return base;
}

void PlaceControls(HWND dialog, const DialogTemplate& dialogTemplate, BaseUnits base) {
  for (const ControlTemplate& control : dialogTemplate.controls) {
    // Tab order follows the children's z-order, which SWP_NOZORDER leaves alone.
    SetWindowPos(GetDlgItem(dialog, control.id), nullptr, HorizontalPixels(control.x, base),
                 VerticalPixels(control.y, base), HorizontalPixels(control.width, base),
                 VerticalPixels(control.height, base), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Starts as the client area and grows outwards: 300 wide with 8-pixel borders becomes -8 to 308,
  // hence 316 by subtraction.
  RECT frame{0, 0, HorizontalPixels(dialogTemplate.width, base), VerticalPixels(dialogTemplate.height, base)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

#include "theme.h"

#include <array>
#include <string>

// After <windows.h>: custom drawing and the subclasses of the common
// controls.
#include <commctrl.h>

namespace {

bool SystemHighContrast() {
  HIGHCONTRASTW setting{};
  setting.cbSize = sizeof setting;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) != FALSE &&
         (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

HighContrastAnswer highContrast = SystemHighContrast;

// The apps' light or dark setting; light where there is none. The registry
// call is loaded when first needed, so that the program needs no more of
// the system's libraries than it did.
bool AppsPreferDark() {
  using GetValue = LONG(WINAPI*)(HKEY, LPCWSTR, LPCWSTR, DWORD, LPDWORD, PVOID, LPDWORD);
  static const auto getValue = [] {
    const HMODULE library = LoadLibraryW(L"advapi32.dll");
    return library != nullptr ? reinterpret_cast<GetValue>(reinterpret_cast<void*>(GetProcAddress(library, "RegGetValueW")))
                              : nullptr;
  }();
  if (getValue == nullptr) return false;
  DWORD light = 1;
  DWORD size = sizeof light;
  constexpr DWORD kDword = 0x00000010;  // RRF_RT_REG_DWORD
  const LONG status = getValue(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                               L"AppsUseLightTheme", kDword, nullptr, &light, &size);
  return status == ERROR_SUCCESS && light == 0;
}

// The title bar follows the theme where the system draws dark ones
// (DWMWA_USE_IMMERSIVE_DARK_MODE, 20); elsewhere the call is not there, or
// answers that it does not know the attribute, and the title bar stays as it
// is.
void ColourTitleBar(HWND dialog, bool dark) {
  using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
  static const auto setAttribute = [] {
    const HMODULE library = LoadLibraryW(L"dwmapi.dll");
    return library != nullptr
               ? reinterpret_cast<SetAttribute>(reinterpret_cast<void*>(GetProcAddress(library, "DwmSetWindowAttribute")))
               : nullptr;
  }();
  if (setAttribute == nullptr) return;
  constexpr DWORD kImmersiveDarkMode = 20;
  const BOOL value = dark ? TRUE : FALSE;
  setAttribute(dialog, kImmersiveDarkMode, &value, sizeof value);
}

DialogTheme theme = DialogTheme::Light;
bool themeRead = false;

// The grounds made so far: the light one of the program's colour, the dark
// one, and the system's own face colour in high contrast.
HBRUSH lightBrush = nullptr;
HBRUSH darkBrush = nullptr;
COLORREF lightGround = 0;
const DialogThemes* programThemes = nullptr;

// The colours beyond the light theme: the program's dark ones, or the
// system's in high contrast.
DialogColours ColoursNow() {
  if (theme == DialogTheme::HighContrast) {
    DialogColours system{};
    system.ground = GetSysColor(COLOR_BTNFACE);
    system.text = GetSysColor(COLOR_BTNTEXT);
    system.button = GetSysColor(COLOR_BTNFACE);
    system.buttonText = GetSysColor(COLOR_BTNTEXT);
    system.line = GetSysColor(COLOR_WINDOW);
    system.lineText = GetSysColor(COLOR_WINDOWTEXT);
    system.disabledText = GetSysColor(COLOR_GRAYTEXT);
    system.selection = GetSysColor(COLOR_HIGHLIGHT);
    system.selectionText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    system.edge = GetSysColor(COLOR_BTNTEXT);
    system.focus = GetSysColor(COLOR_HIGHLIGHT);
    system.midlight = GetSysColor(COLOR_HIGHLIGHT);
    return system;
  }
  return programThemes != nullptr ? programThemes->dark : DialogColours{};
}

// One solid brush per colour of the dark theme's drawing, made when first
// needed; the system's own brushes in high contrast.
HBRUSH BrushOf(COLORREF colour) {
  struct Made {
    COLORREF colour;
    HBRUSH brush;
  };
  static std::array<Made, 16> made{};
  static std::size_t count = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (made[i].colour == colour) return made[i].brush;
  }
  const HBRUSH brush = CreateSolidBrush(colour);
  if (count < made.size()) made[count++] = Made{colour, brush};
  return brush;
}

HBRUSH GroundNow() {
  switch (theme) {
    case DialogTheme::HighContrast:
      return GetSysColorBrush(COLOR_BTNFACE);
    case DialogTheme::Dark:
      if (darkBrush == nullptr) darkBrush = CreateSolidBrush(ColoursNow().ground);
      return darkBrush;
    case DialogTheme::Light:
      break;
  }
  if (lightBrush == nullptr) lightBrush = CreateSolidBrush(lightGround);
  return lightBrush;
}

bool Themed(HWND dialog) {
  return IsThemedGroundBrush(reinterpret_cast<HBRUSH>(GetClassLongPtrW(dialog, GCLP_HBRBACKGROUND)));
}

// A frame of `width` pixels just inside the rectangle.
void Frame(HDC dc, RECT r, int width, COLORREF colour) {
  const HBRUSH brush = BrushOf(colour);
  for (int i = 0; i < width; ++i) {
    FrameRect(dc, &r, brush);
    InflateRect(&r, -1, -1);
  }
}

// A line's edge beyond the light theme: the theme's edge, or the focus
// colour while it has the focus, over the system's border.
LRESULT CALLBACK LineEdge(HWND line, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  const LRESULT result = DefSubclassProc(line, message, wParam, lParam);
  if (theme == DialogTheme::Light) return result;
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    RedrawWindow(line, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  } else if (message == WM_NCPAINT) {
    // The system's border, however thick (a dialog makes a bordered line's
    // edge sunken), in one colour.
    RECT outer{};
    RECT inner{};
    GetWindowRect(line, &outer);
    GetClientRect(line, &inner);
    const int border = ((outer.right - outer.left) - (inner.right - inner.left)) / 2;
    if (border <= 0) return result;
    OffsetRect(&outer, -outer.left, -outer.top);
    const HDC dc = GetWindowDC(line);
    const DialogColours colours = ColoursNow();
    Frame(dc, outer, border, GetFocus() == line ? colours.focus : colours.edge);
    ReleaseDC(line, dc);
  }
  return result;
}

// A push button beyond the light theme: a flat face within an edge of the
// theme, two pixels in the focus colour while it has the focus, its caption
// in the dialog's font.
LRESULT DrawButton(const NMCUSTOMDRAW& draw) {
  if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  const DialogColours colours = ColoursNow();
  const bool pressed = (draw.uItemState & CDIS_SELECTED) != 0;
  const bool focused = (draw.uItemState & CDIS_FOCUS) != 0;
  RECT r = draw.rc;
  FillRect(draw.hdc, &r, BrushOf(pressed ? colours.midlight : colours.button));
  Frame(draw.hdc, r, focused ? 2 : 1, focused ? colours.focus : colours.edge);
  std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(draw.hdr.hwndFrom)) + 1, L'\0');
  caption.resize(static_cast<std::size_t>(GetWindowTextW(draw.hdr.hwndFrom, caption.data(), static_cast<int>(caption.size()))));
  const HGDIOBJ font = SelectObject(draw.hdc, reinterpret_cast<HGDIOBJ>(SendMessageW(draw.hdr.hwndFrom, WM_GETFONT, 0, 0)));
  SetBkMode(draw.hdc, TRANSPARENT);
  SetTextColor(draw.hdc, IsWindowEnabled(draw.hdr.hwndFrom) ? colours.buttonText : colours.disabledText);
  DrawTextW(draw.hdc, caption.c_str(), static_cast<int>(caption.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(draw.hdc, font);
  return CDRF_SKIPDEFAULT;
}

BOOL CALLBACK RecolourDialog(HWND window, LPARAM) {
  if (!Themed(window)) return TRUE;
  SetClassLongPtrW(window, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(GroundNow()));
  ColourTitleBar(window, theme == DialogTheme::Dark);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return TRUE;
}

// Reads the theme again; every themed dialog of the program takes it, and
// in high contrast the system's new colours too.
void ReadThemeAgain(bool coloursChanged) {
  const DialogTheme before = theme;
  themeRead = false;
  if (SystemTheme() == before && !(coloursChanged && theme == DialogTheme::HighContrast)) return;
  EnumThreadWindows(GetCurrentThreadId(), RecolourDialog, 0);
}

}  // namespace

void AnswerHighContrastWith(HighContrastAnswer answer) { highContrast = answer != nullptr ? answer : SystemHighContrast; }

DialogTheme SystemTheme() {
  if (!themeRead) {
    // A program without dark colours of its own stays light.
    const bool dark = programThemes != nullptr && AppsPreferDark();
    theme = highContrast() ? DialogTheme::HighContrast : dark ? DialogTheme::Dark : DialogTheme::Light;
    themeRead = true;
  }
  return theme;
}

HBRUSH ThemedGroundBrush(COLORREF light, const DialogThemes* themes) {
  lightGround = light;
  programThemes = themes;
  SystemTheme();
  return GroundNow();
}

bool IsThemedGroundBrush(HBRUSH brush) {
  return brush != nullptr && (brush == lightBrush || brush == darkBrush || brush == GetSysColorBrush(COLOR_BTNFACE));
}

void FollowTheme(HWND dialog) {
  if (!Themed(dialog)) return;
  if (theme == DialogTheme::Dark) ColourTitleBar(dialog, true);
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t className[16]{};
    GetClassNameW(child, className, 16);
    if (lstrcmpiW(className, L"Edit") == 0) {
      SetWindowSubclass(child, LineEdge, 1, 0);
      if (theme != DialogTheme::Light) RedrawWindow(child, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
  }
}

bool AnswerThemeMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
      if (Themed(dialog)) ReadThemeAgain(message == WM_SYSCOLORCHANGE);
      return false;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      if (theme == DialogTheme::Light || !Themed(dialog)) return false;
      const DialogColours colours = ColoursNow();
      const auto dc = reinterpret_cast<HDC>(wParam);
      const bool button = message == WM_CTLCOLORBTN;
      SetTextColor(dc, button ? colours.buttonText : colours.lineText);
      SetBkColor(dc, button ? colours.ground : colours.line);
      *result = reinterpret_cast<LRESULT>(button ? GroundNow() : BrushOf(colours.line));
      return true;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (theme == DialogTheme::Light || !Themed(dialog) || header == nullptr || header->code != NM_CUSTOMDRAW) {
        return false;
      }
      wchar_t className[16]{};
      GetClassNameW(header->hwndFrom, className, 16);
      if (lstrcmpiW(className, L"Button") != 0) return false;
      *result = DrawButton(*reinterpret_cast<const NMCUSTOMDRAW*>(lParam));
      return true;
    }
    default:
      return false;
  }
}

// Looks at the calculator's window from outside, as a screen reader or a
// test robot does, through the system's own calls: the texts of its lines,
// where its controls are on the screen, which control has the focus, and
// the message box it shows. Reads one request a line from standard input
// and answers each with one line:
//
//   window          "ok" once the calculator's dialog is on the screen
//   text ID         the text of control ID, UTF-8, a line feed written \n
//   title           the dialog's caption, UTF-8
//   selection ID    "START END" of an edit line, in UTF-16 units
//   center ID       "X Y" of the control's middle, in screen pixels
//   focus           once no message box is open and the focus has settled:
//                   the ID of the control with the focus, "dialog" or "none"
//   alert           "CAPTION|TEXT" of the message box, once one is open and
//                   has the keyboard focus, or "none" after 5 s
//   gone            "yes" once the dialog no longer exists, "no" after 10 s
//   box CAPTION     the text of a message box of that caption that belongs
//                   to no window, once one is on the screen, or "none" after
//                   5 s
//   captions        "clear" when the caption of every push button, as the
//                   screen shows it, keeps clear of the button's edges and
//                   of those of a neighbour that overlaps it; else the IDs
//                   of the buttons whose captions touch or cross an edge
//   sign            the system's sign the open message box shows beside
//                   its text, "information" or "exclamation" (its icon
//                   control's picture on the screen against the system's
//                   own icon, drawn here), "none" without an icon, "other"
//                   for any other picture, "no box" when none is open
//   alertplace      "centred" once a message box is open and its middle is
//                   the dialog's (to a pixel), else "off by DX DY"
//   onscreen        "inside" when the whole of the dialog, and of its
//                   message box when one is open, lies on the screen; else
//                   "dialog" or "box" and by how many pixels it crosses the
//                   left, top, right and bottom edges
//   clipboard       the text on the clipboard, UTF-8, a line feed written \n
//   accessible ID   "ROLE|NAME|DESCRIPTION|SHORTCUT" of control ID, as
//                   assistive technology reads its accessible object (the
//                   role "text", "push button" or "role N", in English
//                   whatever the system's language)
//   announced       the name of the object of the oldest live region change
//                   not yet answered, once there is one, or "none" after 5 s
//   boxes           "SHOWN OPEN": how many message boxes of the calculator
//                   have been shown since the probe started, and "open" while
//                   one is, else "none"
//   tooltip ID      the text of the tool for control ID in one of the
//                   dialog's tooltip controls, UTF-8, or "none" when no
//                   tooltip has a tool for it
//   contrast        "ground RRGGBB text T edges E focus F" of the dialog as
//                   the screen shows it: its ground (the client area's
//                   corner), and the least contrast ratio of text against
//                   its control's face, of a control's edge against the
//                   ground (the focused control left out) and of the
//                   focused control's edge against the ground and the face
//   alertcontrast   the same of the open message box: its text on its
//                   ground, its OK button; "no box" when none is open
//   settingchange TEXT  sends every window WM_SETTINGCHANGE with TEXT, as
//                   the system does when a setting changes; "sent"
//   redraw          has the dialog and its controls drawn again, all at once
//                   (where controls overlap, the one drawn last shows);
//                   "done"
//   syscolourchange sends every window WM_SYSCOLORCHANGE, as the system
//                   does when its colours change; "sent"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>
#include <thread>

namespace {

HWND FindDialog() { return FindWindowW(L"QORCALC", nullptr); }

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// A text on one line of the answer.
std::string Shown(const std::wstring& text) {
  std::string shown;
  for (char c : Utf8(text)) shown += c == '\n' ? std::string("\\n") : std::string(1, c);
  return shown;
}

std::string TextOf(HWND window) {
  // WM_GETTEXT, not GetWindowText, which gives another program's controls'
  // captions only.
  const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()))));
  return Shown(text);
}

std::string ClipboardText() {
  if (!OpenClipboard(nullptr)) return "closed";
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = units;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return Shown(text);
}

// A text that assistive technology reads from an accessible object.
std::string Said(IAccessible* accessible, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                 VARIANT child) {
  BSTR text = nullptr;
  const HRESULT result = (accessible->*get)(child, &text);
  std::string said = result == S_OK && text != nullptr ? Shown(text) : std::string();
  SysFreeString(text);
  return said;
}

std::string AccessibleOf(HWND control) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible))) ||
      accessible == nullptr) {
    return "none";
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  // The role by its number, named as an English system names it (the
  // system's own role text is in the user's language).
  VARIANT role{};
  std::string answer;
  if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
    if (role.lVal == ROLE_SYSTEM_TEXT) answer = "text";
    else if (role.lVal == ROLE_SYSTEM_PUSHBUTTON) answer = "push button";
    else answer = "role " + std::to_string(role.lVal);
  }
  answer += "|" + Said(accessible, &IAccessible::get_accName, self);
  answer += "|" + Said(accessible, &IAccessible::get_accDescription, self);
  answer += "|" + Said(accessible, &IAccessible::get_accKeyboardShortcut, self);
  accessible->Release();
  return answer;
}

// The live region changes of every program, as a screen reader follows
// them: each object's name, read when its event comes.
std::mutex announcedLock;
std::deque<std::string> announced;

void CALLBACK LiveRegionChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  IAccessible* accessible = nullptr;
  VARIANT which{};
  if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                       &which)) ||
      accessible == nullptr) {
    return;
  }
  std::string said = Said(accessible, &IAccessible::get_accName, which);
  accessible->Release();
  const std::lock_guard lock(announcedLock);
  announced.push_back(std::move(said));
}

// The message boxes of the calculator opened so far, counted by a look every
// millisecond for a box that was not there at the look before.
std::atomic<int> boxesShown{0};

HWND FindAlert(HWND dialog);

void CountBoxes() {
  HWND last = nullptr;
  for (;;) {
    const HWND dialog = FindDialog();
    const HWND alert = dialog != nullptr ? FindAlert(dialog) : nullptr;
    if (alert != nullptr && alert != last) ++boxesShown;
    last = alert;
    Sleep(1);
  }
}

void FollowLiveRegions() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, LiveRegionChanged, 0, 0,
                  WINEVENT_OUTOFCONTEXT);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
}

std::string NextAnnounced() {
  for (int i = 0; i < 100; ++i) {
    {
      const std::lock_guard lock(announcedLock);
      if (!announced.empty()) {
        std::string said = std::move(announced.front());
        announced.pop_front();
        return said;
      }
    }
    Sleep(50);
  }
  return "none";
}

// The text of the control's tool in a tooltip control of the dialog's
// thread. The tooltip's messages carry pointers, which the system does not
// carry into another process: they point into a buffer in the calculator's.
std::string TooltipOf(HWND dialog, HWND control) {
  DWORD process = 0;
  const DWORD thread = GetWindowThreadProcessId(dialog, &process);
  const HANDLE calculator = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
  if (calculator == nullptr) return "no process";
  constexpr std::size_t kTextUnits = 1024;
  const std::size_t size = sizeof(TOOLINFOW) + kTextUnits * sizeof(wchar_t);
  auto* remote = static_cast<char*>(VirtualAllocEx(calculator, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
  std::string answer = "none";
  for (HWND tooltip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); remote != nullptr && tooltip != nullptr;
       tooltip = FindWindowExW(nullptr, tooltip, TOOLTIPS_CLASSW, nullptr)) {
    if (GetWindowThreadProcessId(tooltip, nullptr) != thread) continue;
    const auto tools = SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0);
    for (WPARAM i = 0; i < static_cast<WPARAM>(tools); ++i) {
      TOOLINFOW tool{};
      tool.cbSize = TTTOOLINFOW_V2_SIZE;
      WriteProcessMemory(calculator, remote, &tool, sizeof tool, nullptr);
      if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(remote))) continue;
      ReadProcessMemory(calculator, remote, &tool, sizeof tool, nullptr);
      if ((tool.uFlags & TTF_IDISHWND) == 0 || reinterpret_cast<HWND>(tool.uId) != control) continue;
      std::wstring text(kTextUnits, L'\0');
      WriteProcessMemory(calculator, remote + sizeof tool, text.data(), text.size() * sizeof(wchar_t), nullptr);
      tool.lpszText = reinterpret_cast<wchar_t*>(remote + sizeof tool);
      WriteProcessMemory(calculator, remote, &tool, sizeof tool, nullptr);
      SendMessageW(tooltip, TTM_GETTEXTW, kTextUnits, reinterpret_cast<LPARAM>(remote));
      ReadProcessMemory(calculator, remote + sizeof tool, text.data(), text.size() * sizeof(wchar_t), nullptr);
      text.resize(text.find(L'\0'));
      answer = Shown(text);
    }
  }
  if (remote != nullptr) VirtualFreeEx(calculator, remote, 0, MEM_RELEASE);
  CloseHandle(calculator);
  return answer;
}

// The message box owned by the dialog, if one exists, shown or not yet.
HWND FindAlert(HWND dialog) {
  for (HWND w = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); w != nullptr;
       w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
    if (GetWindow(w, GW_OWNER) == dialog) return w;
  }
  return nullptr;
}

// Whether the message box is on the screen with the keyboard focus in it,
// so that a key pressed now reaches it.
bool TakesKeys(HWND alert) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return IsWindowVisible(alert) && GetGUIThreadInfo(GetWindowThreadProcessId(alert, nullptr), &info) &&
         info.hwndActive == alert && info.hwndFocus != nullptr && GetParent(info.hwndFocus) == alert;
}

std::string FocusOf(HWND dialog) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) || info.hwndFocus == nullptr) return "none";
  if (info.hwndFocus == dialog) return "dialog";
  if (GetParent(info.hwndFocus) != dialog) return "elsewhere";
  return std::to_string(GetDlgCtrlID(info.hwndFocus));
}

// The visible part of a control: its screen rectangle less the parts on
// its left and right that another control of the dialog overlaps, which
// may be drawn over it.
RECT VisiblePart(HWND dialog, HWND control) {
  RECT visible{};
  GetWindowRect(control, &visible);
  const RECT whole = visible;
  for (HWND other = GetWindow(dialog, GW_CHILD); other != nullptr; other = GetWindow(other, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(other, &r);
    if (other == control || r.top >= whole.bottom || whole.top >= r.bottom) continue;
    if (r.left > whole.left && r.left < whole.right) visible.right = std::min(visible.right, r.left);
    if (r.right > whole.left && r.right < whole.right) visible.left = std::max(visible.left, r.right);
  }
  return visible;
}

// Whether the dark pixels of a button's caption on the screen lie at least
// two pixels inside its visible part: its one-pixel edge and one pixel of
// the button's face around them.
bool CaptionClear(HWND dialog, HWND button) {
  const RECT r = VisiblePart(dialog, button);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HDC screen = GetDC(nullptr);
  const HDC copy = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  int first = width;
  int last = -1;
  for (int y = 2; y + 2 < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[y * width + x];
      if (((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3 < 128) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  SelectObject(copy, previous);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(nullptr, screen);
  return last < 0 || (first >= 2 && last <= width - 3);
}

// A window's part of the screen, as it is drawn there now.
class ScreenPicture {
 public:
  explicit ScreenPicture(HWND window) {
    GetWindowRect(window, &rect_);
    width_ = rect_.right - rect_.left;
    height_ = rect_.bottom - rect_.top;
    pixels_.resize(static_cast<std::size_t>(std::max(width_, 0) * std::max(height_, 0)));
    if (pixels_.empty()) return;
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC copy = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width_, height_, screen, rect_.left, rect_.top, SRCCOPY);
    std::copy_n(static_cast<const std::uint32_t*>(bits), pixels_.size(), pixels_.begin());
    SelectObject(copy, previous);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
  }
  // The pixel at a point of the screen, 0xRRGGBB.
  std::uint32_t At(LONG x, LONG y) const {
    x -= rect_.left;
    y -= rect_.top;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y * width_ + x)] & 0xFFFFFF;
  }

 private:
  RECT rect_{};
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

double Luminance(std::uint32_t rgb) {
  const auto linear = [](std::uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear((rgb >> 16) & 0xFF) + 0.7152 * linear((rgb >> 8) & 0xFF) + 0.0722 * linear(rgb & 0xFF);
}

double Contrast(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The least contrast of text, edges and the focus over the controls of a
// window, as the screen shows them: the text is the pixel inside a control
// that stands out most from its face (the pixel near its right end, or the
// window's ground for a static text), the edge the pixel of the outer three
// of the middle row that stands out most from the ground, the focus edge
// that pixel against the ground and against the face.
std::string ContrastOf(HWND window, HWND focus) {
  const ScreenPicture picture(window);
  POINT corner{2, 2};
  ClientToScreen(window, &corner);
  const std::uint32_t ground = picture.At(corner.x, corner.y);
  double text = 99, edges = 99, focusRatio = 99;
  for (HWND control = GetWindow(window, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    const bool isStatic = lstrcmpiW(className, L"Static") == 0;
    if (!IsWindowVisible(control) || (isStatic && (GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)) {
      continue;
    }
    std::wstring caption(256, L'\0');
    caption.resize(static_cast<std::size_t>(GetWindowTextW(control, caption.data(), 256)));
    const bool isButton = lstrcmpiW(className, L"Button") == 0;
    if (!isButton && !isStatic && lstrcmpiW(className, L"Edit") != 0) continue;
    RECT r{};
    GetWindowRect(control, &r);
    const LONG middle = (r.top + r.bottom) / 2;
    const std::uint32_t face = isStatic ? ground : picture.At(r.right - 4, middle);
    if (!caption.empty()) {
      std::uint32_t strongest = face;
      for (LONG y = r.top + 3; y < r.bottom - 3; ++y) {
        for (LONG x = r.left + 3; x < r.right - 3; ++x) {
          if (Contrast(picture.At(x, y), face) > Contrast(strongest, face)) strongest = picture.At(x, y);
        }
      }
      text = std::min(text, Contrast(strongest, face));
    }
    if (isStatic) continue;
    double onGround = 0, onFace = 0;
    for (LONG x = r.left; x < r.left + 3; ++x) {
      onGround = std::max(onGround, Contrast(picture.At(x, middle), ground));
      onFace = std::max(onFace, Contrast(picture.At(x, middle), face));
    }
    if (control == focus) {
      focusRatio = std::min({focusRatio, onGround, onFace});
    } else {
      edges = std::min(edges, onGround);
    }
  }
  char answer[96];
  std::snprintf(answer, sizeof answer, "ground %06X text %.1f edges %.1f focus %.1f", static_cast<unsigned>(ground),
                text, edges, focusRatio);
  return answer;
}

HWND FocusedWindow(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// The pixels of a size x size square of a device context, from (x, y).
std::vector<std::uint32_t> PixelsOf(HDC from, int x, int y, int size) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HDC copy = CreateCompatibleDC(from);
  const HBITMAP bitmap = CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, size, size, from, x, y, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> out(pixels, pixels + static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  SelectObject(copy, previous);
  DeleteObject(bitmap);
  DeleteDC(copy);
  return out;
}

// An icon drawn at size x size on a ground of one colour.
std::vector<std::uint32_t> IconOn(HICON icon, int size, COLORREF ground) {
  const HDC screen = GetDC(nullptr);
  const HDC canvas = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
  const HGDIOBJ previous = SelectObject(canvas, bitmap);
  const HBRUSH brush = CreateSolidBrush(ground);
  const RECT all{0, 0, size, size};
  FillRect(canvas, &all, brush);
  DrawIconEx(canvas, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  std::vector<std::uint32_t> pixels = PixelsOf(canvas, 0, 0, size);
  DeleteObject(brush);
  SelectObject(canvas, previous);
  DeleteObject(bitmap);
  DeleteDC(canvas);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Which of the system's signs the message box shows: the picture of its
// icon control against each sign drawn here, over the pixels the sign
// covers whole (the same on a black and on a white ground).
std::string SignOf(HWND box) {
  HWND shown = nullptr;
  for (HWND w = GetWindow(box, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    wchar_t className[16] = {};
    GetClassNameW(w, className, 16);
    if (lstrcmpiW(className, L"Static") == 0 && (GetWindowLongW(w, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
        IsWindowVisible(w) && SendMessageW(w, STM_GETICON, 0, 0) != 0) {
      shown = w;
    }
  }
  if (shown == nullptr) return "none";
  const int size = GetSystemMetrics(SM_CXICON);
  RECT r{};
  GetWindowRect(shown, &r);
  const HDC screen = GetDC(nullptr);
  const std::vector<std::uint32_t> seen = PixelsOf(screen, r.left, r.top, size);
  ReleaseDC(nullptr, screen);
  const struct {
    const char* name;
    LPCTSTR icon;
  } signs[] = {{"information", IDI_INFORMATION}, {"exclamation", IDI_WARNING}};
  for (const auto& sign : signs) {
    const HICON icon = LoadIcon(nullptr, sign.icon);
    const std::vector<std::uint32_t> onBlack = IconOn(icon, size, RGB(0, 0, 0));
    const std::vector<std::uint32_t> onWhite = IconOn(icon, size, RGB(255, 255, 255));
    std::size_t covered = 0;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (onBlack[i] != onWhite[i]) continue;
      ++covered;
      if ((seen[i] & 0xFFFFFF) != (onBlack[i] & 0xFFFFFF)) ++differ;
    }
    if (covered > seen.size() / 4 && differ == 0) return sign.name;
  }
  return "other";
}

std::string Answer(const std::string& request) {
  char verb[16] = {};
  int id = 0;
  std::sscanf(request.c_str(), "%15s %d", verb, &id);
  const std::string what = verb;
  if (what == "window" || what == "gone") {
    for (int i = 0; i < 200; ++i) {
      const HWND dialog = FindDialog();
      if (what == "window" && dialog != nullptr && IsWindowVisible(dialog)) return "ok";
      if (what == "gone" && dialog == nullptr) return "yes";
      Sleep(50);
    }
    return what == "window" ? "none" : "no";
  }
  if (what == "box") {
    const std::wstring caption = Wide(request.substr(request.find(' ') + 1));
    for (int i = 0; i < 100; ++i) {
      const HWND box = FindWindowW(L"#32770", caption.c_str());
      if (box != nullptr && IsWindowVisible(box) && GetWindow(box, GW_OWNER) == nullptr) {
        return TextOf(GetDlgItem(box, 0xFFFF));
      }
      Sleep(50);
    }
    return "none";
  }
  const HWND dialog = FindDialog();
  if (what == "settingchange") {
    const std::wstring text = Wide(request.substr(request.find(' ') + 1));
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                        2000, &ignored);
    return "sent";
  }
  if (what == "syscolourchange") {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    return "sent";
  }
  if (dialog == nullptr) return "no dialog";
  if (what == "redraw") {
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return "done";
  }
  if (what == "contrast") return ContrastOf(dialog, FocusedWindow(dialog));
  if (what == "alertcontrast") {
    const HWND alert = FindAlert(dialog);
    if (alert == nullptr) return "no box";
    return ContrastOf(alert, FocusedWindow(alert));
  }
  if (what == "text") return TextOf(GetDlgItem(dialog, id));
  if (what == "title") return TextOf(dialog);
  if (what == "selection") {
    DWORD start = 0, end = 0;
    SendMessageW(GetDlgItem(dialog, id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return std::to_string(start) + " " + std::to_string(end);
  }
  if (what == "boxes") return std::to_string(boxesShown.load()) + (FindAlert(dialog) != nullptr ? " open" : " none");
  if (what == "clipboard") return ClipboardText();
  if (what == "accessible") return AccessibleOf(GetDlgItem(dialog, id));
  if (what == "announced") return NextAnnounced();
  if (what == "tooltip") return TooltipOf(dialog, GetDlgItem(dialog, id));
  if (what == "center") {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
  }
  if (what == "focus") {
    // Three equal looks 50 ms apart, with no message box open.
    std::string last;
    int same = 0;
    for (int i = 0; i < 100 && same < 3; ++i) {
      const std::string now = FindAlert(dialog) != nullptr ? "alert" : FocusOf(dialog);
      same = now == last && now != "alert" ? same + 1 : 1;
      last = now;
      Sleep(50);
    }
    return last;
  }
  if (what == "captions") {
    std::string crowded;
    for (HWND w = GetWindow(dialog, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      wchar_t className[16] = {};
      GetClassNameW(w, className, 16);
      if (lstrcmpiW(className, L"Button") == 0 && !CaptionClear(dialog, w)) {
        crowded += (crowded.empty() ? "" : " ") + std::to_string(GetDlgCtrlID(w));
      }
    }
    return crowded.empty() ? "clear" : crowded;
  }
  if (what == "alertplace") {
    for (int i = 0; i < 100; ++i) {
      const HWND alert = FindAlert(dialog);
      if (alert != nullptr && TakesKeys(alert)) {
        RECT box{};
        RECT owner{};
        GetWindowRect(alert, &box);
        GetWindowRect(dialog, &owner);
        const long dx = (box.left + box.right) / 2 - (owner.left + owner.right) / 2;
        const long dy = (box.top + box.bottom) / 2 - (owner.top + owner.bottom) / 2;
        if (std::labs(dx) <= 1 && std::labs(dy) <= 1) return "centred";
        return "off by " + std::to_string(dx) + " " + std::to_string(dy);
      }
      Sleep(50);
    }
    return "none";
  }
  if (what == "onscreen") {
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    std::string beyond;
    const auto look = [&](const char* name, HWND window) {
      RECT r{};
      GetWindowRect(window, &r);
      const long left = screen.left - r.left, top = screen.top - r.top;
      const long right = r.right - screen.right, bottom = r.bottom - screen.bottom;
      if (left > 0 || top > 0 || right > 0 || bottom > 0) {
        beyond += std::string(beyond.empty() ? "" : " ") + name + " " + std::to_string(std::max(left, 0L)) + " " +
                  std::to_string(std::max(top, 0L)) + " " + std::to_string(std::max(right, 0L)) + " " +
                  std::to_string(std::max(bottom, 0L));
      }
    };
    look("dialog", dialog);
    if (const HWND alert = FindAlert(dialog); alert != nullptr) look("box", alert);
    return beyond.empty() ? "inside" : beyond;
  }
  if (what == "sign") {
    const HWND alert = FindAlert(dialog);
    return alert != nullptr && TakesKeys(alert) ? SignOf(alert) : "no box";
  }
  if (what == "alert") {
    for (int i = 0; i < 100; ++i) {
      const HWND alert = FindAlert(dialog);
      if (alert != nullptr && TakesKeys(alert)) return TextOf(alert) + "|" + TextOf(GetDlgItem(alert, 0xFFFF));
      Sleep(50);
    }
    return "none";
  }
  return "unknown request";
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::thread(FollowLiveRegions).detach();
  std::thread(CountBoxes).detach();
  std::string request;
  while (std::getline(std::cin, request)) {
    if (!request.empty() && request.back() == '\r') request.pop_back();
    std::cout << Answer(request) << std::endl;
  }
  return 0;
}

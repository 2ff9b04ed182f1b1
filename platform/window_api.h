#pragma once
// The windowing calls of a program's window: its class, its dialog made
// from a template, its keyboard shortcuts, the message loop and the focus.
// Only what the program uses is here; platform/qt implements it with Qt,
// platform/win32 with the system's own calls on Windows, platform/web on the
// page's DOM.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_api.h"
#include "platform/resources.h"

struct PlatformInstance;  // the running program, owner of its resources
struct PlatformIcon;
struct PlatformCursor;
struct PlatformBrush;
struct PlatformAccelerators;  // an accelerator table, loaded

using HINSTANCE = PlatformInstance*;
using HICON = const PlatformIcon*;
using HCURSOR = const PlatformCursor*;
using HBRUSH = const PlatformBrush*;
using HACCEL = const PlatformAccelerators*;
using BOOL = int;
using ATOM = std::uint16_t;
using LPSTR = char*;
using LPCSTR = const char*;
using COLORREF = std::uint32_t;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// A colour: red in the low byte, then green, then blue.
constexpr COLORREF RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
         (static_cast<COLORREF>(blue) << 16);
}

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using DLGPROC = BOOL (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Messages.
inline constexpr UINT WM_DESTROY = 0x0002;  // the window is being destroyed
inline constexpr UINT WM_SETFOCUS = 0x0007; // the window itself has got the focus
inline constexpr UINT WM_CLOSE = 0x0010;    // the user asks to close the window
inline constexpr UINT WM_QUIT = 0x0012;     // ends the message loop; wParam: exit code
inline constexpr UINT WM_KEYDOWN = 0x0100;  // wParam: the key; lParam: kKeyShifted
inline constexpr UINT WM_KEYUP = 0x0101;    // wParam: the key
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;  // a key pressed with Alt; wParam: the key
inline constexpr UINT WM_COMMAND = 0x0111;  // wParam: command identifier

// The mouse as it reaches a dialog's controls, each message in its order
// with the keys; the middle button's messages also stand for any further
// button.
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;

// The keys that a dialog handles itself, and the lParam bit of a WM_KEYDOWN
// that was pressed with Shift held. Any other key comes with wParam 0, but
// for Up and Down and for the keys an accelerator table holds as
// TranslateAccelerator reads them.
inline constexpr WPARAM VK_TAB = 0x09;
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr LPARAM kKeyShifted = 0x1;

// The arrow keys Up and Down, which a program's loop may look at for one of
// its controls before the message is dispatched (the calculator's input line
// brings back its earlier lines with them).
inline constexpr WPARAM VK_UP = 0x26;
inline constexpr WPARAM VK_DOWN = 0x28;

// Keys of accelerator tables beside the letters 'A'..'Z' and the digits
// '0'..'9' of the main row (a digit is the key, whatever Shift makes of it),
// and the modifiers held with them.
inline constexpr WPARAM VK_DELETE = 0x2E;
inline constexpr WPARAM VK_F1 = 0x70;
inline constexpr std::uint8_t FSHIFT = 0x04;
inline constexpr std::uint8_t FCONTROL = 0x08;
inline constexpr std::uint8_t FALT = 0x10;

// Class styles: redraw the whole window when its size changes.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;

// Room a dialog's window class keeps for the dialog manager.
inline constexpr int DLGWINDOWEXTRA = 30;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;

// Brush styles. A themed brush is the dialog's ground in the theme the
// desktop asks for (ProgramResources::themes): lbColor, the light theme's
// ground, whenever the desktop says nothing or has no themes. A window class
// whose background it is follows the desktop: when the desktop's theme
// changes while the program runs, the class's dialogs, their controls and
// their message boxes take the new theme's colours at once.
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_THEMED = 0x0100;

// The system's arrow cursor, for LoadCursor with no instance.
inline constexpr int IDC_ARROW = 32512;

// Window styles of a dialog template.
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;  // on a control
inline constexpr std::uint32_t DS_SETFONT = 0x0040;      // the template names a font
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr std::uint32_t ES_READONLY = 0x0800;
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0000;

// A template's x for "let the window manager place the window".
inline constexpr std::int16_t CW_USEDEFAULT = -32768;

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  int lbHatch;  // ignored for a solid brush
};

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;  // compared without regard to case
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The program's entry point, as the platform calls it.
using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                            int showCommand);

// What a program makes of the arguments it was started with, before any
// window opens: run, show a text (such as its usage or its version) and end,
// or refuse an argument it does not take.
struct CommandLineAnswer {
  enum class Action { Run, ShowText, Refuse };
  Action action = Action::Run;
  std::string text;     // ShowText: the text, ending in a line feed; Refuse: one line naming the argument
  std::string caption;  // ShowText: the caption where the text is shown in a message box
};
using CommandLineProc = CommandLineAnswer (*)(std::span<const std::string_view> arguments);

// The arguments a program was started with, as main receives them.
struct ProgramArguments {
  int count = 0;
  char** values = nullptr;
};

// Starts the program with its resources: opens the desktop and calls winMain
// with this program's instance, no previous instance (every running copy has
// its own classes and windows), an empty command line and SW_SHOWNORMAL.
// Returns its exit code. Without a display to open, it says so on standard
// error, under the program's name, and returns 1.
//
// Before that, the program's own arguments, those that are not the desktop's
// (on Qt, Qt's options such as -platform, -display and -session go to Qt),
// go to answerCommandLine, also without a display:
// - ShowText: on Qt the text goes to standard output and RunProgram returns
//   0 (2, with the reason on standard error, when it cannot be written); on
//   Windows, where the program has no console, it is shown in a message box
//   and RunProgram returns 0.
// - Refuse: on Qt, "<program name>: <text>" goes to standard error and
//   RunProgram returns 2; on Windows, where a program started from the
//   desktop has nowhere to say it, the program runs.
// On Windows the arguments are read from the system's wide command line, in
// UTF-8. A page has none: the program runs.
int RunProgram(const ProgramResources& resources, WinMainProc winMain, ProgramArguments arguments,
               CommandLineProc answerCommandLine);

// The same without arguments.
int RunProgram(const ProgramResources& resources, WinMainProc winMain);

// The languages the desktop's user prefers, most preferred first, as the
// desktop names them: on Qt from the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, as gettext reads them), on Windows the user's preferred
// UI languages, on the page the browser's. RunProgram shows the program in
// the first of them its resources carry (see ProgramResources::languages).
std::vector<std::string> PreferredLanguages();

// A text of the program in the language it runs in (English when it runs
// in English, or when its language lacks the text), each "%s" replaced by
// the next of the values.
std::string ProgramText(const ResourceText& text, std::span<const std::string_view> values = {});

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, int cursor);

// Registers a window class; 0 when a class of that name is registered already.
ATOM RegisterClass(const WNDCLASS* windowClass);

// Makes the dialog of the named template, not yet visible unless the template
// says so. Its window class (named by the template) receives its messages.
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);

BOOL ShowWindow(HWND window, int showCommand);

// Sends WM_DESTROY to the window procedure, then takes the window off the
// screen and frees it; its handle is no longer valid afterwards.
BOOL DestroyWindow(HWND window);

// The dialog's control of that identifier; nullptr when it has none, or
// when the dialog has been destroyed.
HWND GetDlgItem(HWND dialog, int id);

// Gives the keyboard focus to the window; returns the window that had it.
HWND SetFocus(HWND window);

// Waits for the next message of this program's queue. Returns 0 for WM_QUIT,
// which comes once every message posted before it has been taken. Every key
// and mouse button the user gives a dialog is a message of this queue, in
// the order given; a key goes to the control that has the focus when its
// message is taken.
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);

// Takes the next message of the queue as GetMessage does, but never waits:
// once the input that has arrived is in the queue, returns 0 when no message
// is waiting there. `remove` must be PM_REMOVE.
inline constexpr UINT PM_REMOVE = 0x0001;
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove);

// The accelerator table of that name among the program's resources, or
// nullptr.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);

// When the message is a key press the table holds, sends its command to the
// window procedure of `window` as WM_COMMAND, with 1 in the high word of
// wParam (from an accelerator), and returns nonzero. The focus stays where it
// was; any other message is left alone and 0 returned.
int TranslateAccelerator(HWND window, HACCEL table, MSG* message);

// Handles the dialog keys of a message meant for the dialog or one of its
// controls: Tab and Shift+Tab move around the tab stops (an edit line reached
// so has its whole text selected), Escape sends the command IDCANCEL, and
// Enter on a focused push button sends that button's command, anywhere else
// IDOK. Returns nonzero when it took the message.
BOOL IsDialogMessage(HWND dialog, MSG* message);

BOOL TranslateMessage(const MSG* message);

// Hands a message to its window: a key or mouse message, the one taken last,
// to the control of the dialog it goes to; any other message to the window
// procedure of the dialog.
LRESULT DispatchMessage(const MSG* message);

// What a window does with a message its procedure leaves alone: WM_CLOSE
// destroys the window; every other message is answered with 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Asks the message loop to end: GetMessage gives WM_QUIT with this exit code.
// It has C linkage, so that on Windows it is the system's own function.
extern "C" void PostQuitMessage(int exitCode);

#include "program.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "accessible.h"
#include "command_line.h"
#include "edit_line.h"
#include "message_box.h"
#include "platform/languages.h"
#include "theme.h"
#include "wide_text.h"
#include "win32_system.h"

namespace {

// A window class registered by the program: the system calls
// ClassWindowProcedure for each of its windows, which hands the message to
// the program's procedure.
struct RegisteredClass {
  ATOM atom;
  api::WindowProcedure procedure;
};

// An accelerator table the system made of the program's table data.
struct LoadedAccelerators {
  const AcceleratorTable* table;
  HACCEL handle;
};

// What lives for the whole run of the program.
const ProgramResources noResources{};
const ProgramResources* programResources = &noResources;
std::deque<RegisteredClass> classes;
std::vector<LoadedAccelerators> acceleratorTables;

// Tab and Shift+Tab: the system's dialog keys ask the dialog for its next or
// previous tab stop from the control with the focus (or for a given control)
// with WM_NEXTDLGCTL. The system's default dialog procedure would answer it,
// but a program's class leaves its messages to DefWindowProc, which does
// not; the class procedure answers it as the dialog manager does, an edit
// line reached so with its whole text selected.
void MoveToNextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
  const HWND next = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                        : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
  if (next == nullptr) return;
  SetFocus(next);
  if ((SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) SendMessageW(next, EM_SETSEL, 0, -1);
}

// Whether the dialog becomes the user's window again: activated while not
// minimized, or restored while active. The activation that closing a
// message box brings is the return from the box, which puts the focus back
// itself.
bool ComesBack(HWND window, UINT message, WPARAM wParam) {
  if (MessageBoxIsOpen()) return false;
  if (message == WM_ACTIVATE) return LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0;
  return message == WM_SIZE && wParam == SIZE_RESTORED && GetActiveWindow() == window;
}

LRESULT CALLBACK ClassWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto atom = static_cast<ATOM>(GetClassLongPtrW(window, GCW_ATOM));
  const auto known = std::ranges::find(classes, atom, &RegisteredClass::atom);
  // Only the classes RegisterClass made have this procedure.
  assert(known != classes.end() && "a window of a class the program registered");
  if (known == classes.end()) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NEXTDLGCTL) {
    MoveToNextControl(window, wParam, lParam);
    return 0;
  }
  // The colours of a themed dialog's lines and buttons, and the system's
  // changes of theme.
  if (LRESULT answer = 0; AnswerThemeMessage(window, message, wParam, lParam, &answer)) return answer;
  if (message == WM_GETOBJECT) {
    if (const LRESULT announcement = AnswerForAnnouncement(window, wParam, lParam)) return announcement;
  }
  // A line whose text changed, typed or written, may now be too narrow for
  // it, or wide enough again.
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) LineTextChanged(reinterpret_cast<HWND>(lParam));
  LRESULT result = 0;
  {
    const HandlingMessage handling(window);
    result = known->procedure(InterfaceWindow(window), message, wParam, lParam);
    // A dialog that the user comes back to receives the focus, and its
    // window procedure says where it goes.
    if (ComesBack(window, message, wParam)) known->procedure(InterfaceWindow(window), WM_SETFOCUS, 0, 0);
  }
  if (message == WM_NCDESTROY) ForgetDialog(window);
  return result;
}

}  // namespace

const ProgramResources& ProgramResourcesOf() { return *programResources; }

api::Brush CreateBrushIndirect(const api::BrushRecord* brush) {
  if (brush == nullptr) return nullptr;
  if (brush->lbStyle == BS_THEMED) return reinterpret_cast<api::Brush>(ThemedGroundBrush(brush->lbColor, ProgramResourcesOf().themes));
  const LOGBRUSH systemBrush{brush->lbStyle, brush->lbColor, static_cast<ULONG_PTR>(brush->lbHatch)};
  return reinterpret_cast<api::Brush>(CreateBrushIndirect(&systemBrush));
}

// The icon groups are the program's own resources, made at build time from
// the same images as its icon group data.
api::Icon LoadIcon(api::Instance instance, LPCSTR name) {
  if (name == nullptr) return nullptr;
  return reinterpret_cast<api::Icon>(LoadIconW(SystemInstance(instance), WideText(name).c_str()));
}

// An accelerator table is made by the system from the program's table data,
// once, and lives as long as the program. Every key is a virtual key, and
// the modifiers not named must not be held.
api::Accelerators LoadAccelerators(api::Instance, LPCSTR name) {
  if (name == nullptr) return nullptr;
  const AcceleratorTable* table = FindAcceleratorTable(ProgramResourcesOf(), name);
  if (table == nullptr) return nullptr;
  for (const LoadedAccelerators& loaded : acceleratorTables) {
    if (loaded.table == table) return reinterpret_cast<api::Accelerators>(loaded.handle);
  }
  std::vector<ACCEL> entries;
  for (const Accelerator& entry : table->entries) {
    entries.push_back(ACCEL{static_cast<BYTE>(FVIRTKEY | entry.modifiers), entry.key, static_cast<WORD>(entry.command)});
  }
  const HACCEL handle = CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
  if (handle == nullptr) return nullptr;
  acceleratorTables.push_back(LoadedAccelerators{table, handle});
  return reinterpret_cast<api::Accelerators>(handle);
}

api::Cursor LoadCursor(api::Instance instance, int cursor) {
  return reinterpret_cast<api::Cursor>(LoadCursorW(SystemInstance(instance), MAKEINTRESOURCEW(cursor)));
}

ATOM RegisterClass(const api::WindowClass* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr) return 0;
  const std::wstring className = WideText(windowClass->lpszClassName);
  const std::wstring menuName = WideText(windowClass->lpszMenuName);
  WNDCLASSW systemClass{};
  systemClass.style = windowClass->style;
  systemClass.lpfnWndProc = ClassWindowProcedure;
  systemClass.cbClsExtra = windowClass->cbClsExtra;
  systemClass.cbWndExtra = windowClass->cbWndExtra;
  systemClass.hInstance = SystemInstance(windowClass->hInstance);
  systemClass.hIcon = reinterpret_cast<HICON>(const_cast<PlatformIcon*>(windowClass->hIcon));
  systemClass.hCursor = reinterpret_cast<HCURSOR>(const_cast<PlatformCursor*>(windowClass->hCursor));
  systemClass.hbrBackground = reinterpret_cast<HBRUSH>(const_cast<PlatformBrush*>(windowClass->hbrBackground));
  systemClass.lpszMenuName = windowClass->lpszMenuName != nullptr ? menuName.c_str() : nullptr;
  systemClass.lpszClassName = className.c_str();
  const ATOM atom = RegisterClassW(&systemClass);
  if (atom != 0) classes.push_back(RegisteredClass{atom, windowClass->lpfnWndProc});
  return atom;
}

// The user's preferred UI languages, as the system lists them ("de-DE",
// "en-US"), most preferred first; where the system keeps no list, its one
// UI language for the user. Windows applies a change of display language at
// the next sign-in, so the languages are read once, as the program starts.
std::vector<std::string> PreferredLanguages() {
  std::vector<std::string> languages;
  ULONG count = 0;
  ULONG length = 0;
  if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) && length != 0) {
    std::wstring names(length, L'\0');
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &length)) {
      // The names follow each other, each ending in a zero, the list in two.
      for (std::size_t start = 0; start < names.size() && names[start] != L'\0';) {
        const std::size_t end = names.find(L'\0', start);
        languages.push_back(Utf8Text(std::wstring_view(names).substr(start, end - start)));
        start = end + 1;
      }
    }
  }
  if (languages.empty()) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) > 1) {
      languages.push_back(Utf8Text(name));
    }
  }
  return languages;
}

int RunProgram(const ProgramResources& resources, WinMainProc winMain) {
  return RunProgram(resources, winMain, {}, nullptr);
}

// The program's answer to its arguments comes before its window; an
// argument it refuses is passed over, as a program started from the desktop
// has nowhere to say so.
int RunProgram(const ProgramResources& resources, WinMainProc winMain, ProgramArguments,
               CommandLineProc answerCommandLine) {
  assert(winMain != nullptr && "a program has its entry point");
  programResources = &UseProgramLanguage(resources, PreferredLanguages());
  if (answerCommandLine != nullptr) {
    const std::vector<std::string> arguments = CommandLineArguments();
    const std::vector<std::string_view> words(arguments.begin(), arguments.end());
    const CommandLineAnswer answer = answerCommandLine(words);
    if (answer.action == CommandLineAnswer::Action::ShowText) {
      ShowAnswerInMessageBox(answer);
      return 0;
    }
  }
  static char commandLine[] = "";
  return winMain(InterfaceInstance(GetModuleHandleW(nullptr)), nullptr, commandLine, SW_SHOWNORMAL);
}

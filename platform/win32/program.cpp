#include "program.h"

#include <deque>
#include <string>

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

// What lives for the whole run of the program.
const ProgramResources noResources{};
const ProgramResources* programResources = &noResources;
std::deque<RegisteredClass> classes;

LRESULT CALLBACK ClassWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto atom = static_cast<ATOM>(GetClassLongPtrW(window, GCW_ATOM));
  for (const RegisteredClass& known : classes) {
    if (known.atom == atom) return known.procedure(InterfaceWindow(window), message, wParam, lParam);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

const ProgramResources& ProgramResourcesOf() { return *programResources; }

api::Brush CreateBrushIndirect(const api::BrushRecord* brush) {
  if (brush == nullptr) return nullptr;
  const LOGBRUSH systemBrush{brush->lbStyle, brush->lbColor, static_cast<ULONG_PTR>(brush->lbHatch)};
  return reinterpret_cast<api::Brush>(CreateBrushIndirect(&systemBrush));
}

// The icon groups are the program's own resources, made at build time from
// the same images as its icon group data.
api::Icon LoadIcon(api::Instance instance, LPCSTR name) {
  if (name == nullptr) return nullptr;
  return reinterpret_cast<api::Icon>(LoadIconW(SystemInstance(instance), WideText(name).c_str()));
}

// Not loaded yet: no key is a shortcut.
api::Accelerators LoadAccelerators(api::Instance, LPCSTR) { return nullptr; }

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

int RunProgram(const ProgramResources& resources, WinMainProc winMain) {
  programResources = &resources;
  // The program reads no command line.
  static char commandLine[] = "";
  return winMain(InterfaceInstance(GetModuleHandleW(nullptr)), nullptr, commandLine, SW_SHOWNORMAL);
}

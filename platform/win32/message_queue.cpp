// The message loop on Win32: the system's queue, dialog keys and dispatch.

#include "win32_system.h"

namespace {

// The system's message for the interface's: its time and position are those
// of the message GetMessage took last, which is the one the loop handles.
MSG SystemMessage(const api::Message& message) {
  const DWORD position = GetMessagePos();
  return MSG{SystemWindow(message.hwnd), message.message, message.wParam, message.lParam,
             static_cast<DWORD>(GetMessageTime()),
             POINT{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))}};
}

}  // namespace

BOOL GetMessage(api::Message* message, api::Window window, UINT first, UINT last) {
  MSG taken{};
  const BOOL result = GetMessageW(&taken, SystemWindow(window), first, last);
  *message = api::Message{InterfaceWindow(taken.hwnd), taken.message, taken.wParam, taken.lParam};
  return result;
}

BOOL PeekMessage(api::Message* message, api::Window window, UINT first, UINT last, UINT remove) {
  MSG taken{};
  const BOOL result = PeekMessageW(&taken, SystemWindow(window), first, last, remove);
  if (result) *message = api::Message{InterfaceWindow(taken.hwnd), taken.message, taken.wParam, taken.lParam};
  return result;
}

// The system's: the command goes to the dialog's window procedure at once,
// as WM_COMMAND with 1 in the high word of wParam.
int TranslateAccelerator(api::Window window, api::Accelerators table, api::Message* message) {
  MSG systemMessage = SystemMessage(*message);
  return TranslateAcceleratorW(SystemWindow(window), reinterpret_cast<HACCEL>(const_cast<PlatformAccelerators*>(table)),
                               &systemMessage);
}

BOOL IsDialogMessage(api::Window dialog, api::Message* message) {
  MSG systemMessage = SystemMessage(*message);
  return IsDialogMessageW(SystemWindow(dialog), &systemMessage);
}

BOOL TranslateMessage(const api::Message* message) {
  const MSG systemMessage = SystemMessage(*message);
  return TranslateMessage(&systemMessage);
}

LRESULT DispatchMessage(const api::Message* message) {
  const MSG systemMessage = SystemMessage(*message);
  return DispatchMessageW(&systemMessage);
}

LRESULT DefWindowProc(api::Window window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(SystemWindow(window), message, wParam, lParam);
}

// PostQuitMessage is the system's own.

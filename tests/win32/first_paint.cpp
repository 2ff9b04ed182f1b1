#include "first_paint.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace {

HHOOK hook = nullptr;
bool painting = false;

void Report() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  // 100 ns steps since 1601, to microseconds since 1970.
  const std::uint64_t ticks = (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
  const std::uint64_t micros = ticks / 10 - 11644473600ULL * 1000000ULL;
  std::printf("painted_at=%llu.%06llu\n", static_cast<unsigned long long>(micros / 1000000),
              static_cast<unsigned long long>(micros % 1000000));
  std::fflush(stdout);
}

// Sees each message the loop takes. The first WM_PAINT of a top-level window
// is dispatched right after; a message posted now is taken once that paint
// is done.
LRESULT CALLBACK MessageTaken(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && hook != nullptr) {
    if (!painting && message->message == WM_PAINT && message->hwnd != nullptr &&
        GetParent(message->hwnd) == nullptr) {
      painting = true;
      PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    } else if (painting && message->message == WM_NULL && message->hwnd == nullptr) {
      Report();
      UnhookWindowsHookEx(hook);
      hook = nullptr;
      PostQuitMessage(0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void ReportFirstPaint() {
  hook = SetWindowsHookExW(WH_GETMESSAGE, MessageTaken, nullptr, GetCurrentThreadId());
}

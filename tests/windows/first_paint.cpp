#include "first_paint.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace {

HHOOK hook = nullptr;

// Called after each window procedure of this thread returns: the first
// WM_PAINT of a top-level window has painted it.
LRESULT CALLBACK AfterWindowProcedure(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && hook != nullptr && call->message == WM_PAINT && GetParent(call->hwnd) == nullptr) {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    // 100 ns steps since 1601, to microseconds since 1970.
    const std::uint64_t ticks = (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
    const std::uint64_t micros = ticks / 10 - 11644473600ULL * 1000000ULL;
    std::printf("painted_at=%llu.%06llu\n", static_cast<unsigned long long>(micros / 1000000),
                static_cast<unsigned long long>(micros % 1000000));
    std::fflush(stdout);
    UnhookWindowsHookEx(hook);
    hook = nullptr;
    PostQuitMessage(0);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void ReportFirstPaint() {
  hook = SetWindowsHookExW(WH_CALLWNDPROCRET, AfterWindowProcedure, nullptr, GetCurrentThreadId());
}

// The test build's high-contrast setting, from the registry.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

bool TestHighContrast() {
  DWORD on = 0;
  DWORD size = sizeof on;
  return RegGetValueW(HKEY_CURRENT_USER, L"Software\\QORCALC tests", L"HighContrast", RRF_RT_REG_DWORD, nullptr, &on,
                      &size) == ERROR_SUCCESS &&
         on == 1;
}

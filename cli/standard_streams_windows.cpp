#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cerrno>
#include <climits>

#include "cli/standard_streams.h"
#include "text/utf16.h"

namespace {

HANDLE StreamHandle(int stream) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(stream));
}

// A console takes and gives text in UTF-16; files and pipes take bytes.
bool IsConsole(int stream) {
  DWORD mode = 0;
  return GetConsoleMode(StreamHandle(stream), &mode) != 0;
}

}  // namespace

void PrepareStandardStreams() {
  for (int stream : {kStandardInput, kStandardOutput, kStandardError}) _setmode(stream, _O_BINARY);
}

std::ptrdiff_t ReadStream(int stream, char* buffer, std::size_t size) {
  if (!IsConsole(stream)) return _read(stream, buffer, static_cast<unsigned>(size > INT_MAX ? INT_MAX : size));
  // A character read from the console takes at most 3 bytes of UTF-8 for
  // each of its UTF-16 units.
  wchar_t wide[4096];
  const DWORD wanted = static_cast<DWORD>(size / 3 < 4096 ? size / 3 : 4096);
  DWORD units = 0;
  if (wanted == 0 || !ReadConsoleW(StreamHandle(stream), wide, wanted, &units, nullptr)) {
    errno = EIO;
    return -1;
  }
  // Ctrl+Z at the start of a console line ends the input, as on Windows.
  if (units > 0 && wide[0] == 0x1A) return 0;
  const std::string utf8 = Utf8FromUtf16(std::wstring_view(wide, units));
  std::copy(utf8.begin(), utf8.end(), buffer);
  return static_cast<std::ptrdiff_t>(utf8.size());
}

std::ptrdiff_t WriteStream(int stream, const char* bytes, std::size_t size) {
  const unsigned chunk = static_cast<unsigned>(size > INT_MAX ? INT_MAX : size);
  if (!IsConsole(stream)) return _write(stream, bytes, chunk);
  const std::wstring wide = Utf16Text<wchar_t>(std::string_view(bytes, chunk));
  DWORD written = 0;
  if (!WriteConsoleW(StreamHandle(stream), wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)) {
    errno = EIO;
    return -1;
  }
  return static_cast<std::ptrdiff_t>(chunk);
}

bool SameDestination(int a, int b) {
  if (IsConsole(a) && IsConsole(b)) return true;
  const HANDLE ha = StreamHandle(a), hb = StreamHandle(b);
  if (ha == INVALID_HANDLE_VALUE || hb == INVALID_HANDLE_VALUE) return false;
  if (ha == hb) return true;
  // One file: the same volume and the same file on it.
  BY_HANDLE_FILE_INFORMATION fa{}, fb{};
  if (GetFileInformationByHandle(ha, &fa) && GetFileInformationByHandle(hb, &fb)) {
    return fa.dwVolumeSerialNumber == fb.dwVolumeSerialNumber && fa.nFileIndexHigh == fb.nFileIndexHigh &&
           fa.nFileIndexLow == fb.nFileIndexLow;
  }
  // One pipe: Windows 10 compares the objects behind two handles.
  using Compare = BOOL(WINAPI*)(HANDLE, HANDLE);
  const auto compare = reinterpret_cast<Compare>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "CompareObjectHandles")));
  return compare != nullptr && compare(ha, hb);
}

std::vector<std::string> ArgumentWords(int, char**) {
  // The command line as the user typed it, not in the ANSI code page.
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> utf8;
  for (int i = 1; i < count; ++i) utf8.push_back(Utf8FromUtf16(std::wstring_view(words[i])));
  LocalFree(words);
  return utf8;
}

std::vector<std::string> UserLanguages() {
  ULONG count = 0;
  ULONG length = 0;
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) || length == 0) return {};
  std::wstring names(length, L'\0');
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &length)) return {};
  // The names ("de-DE") follow each other, each ending in a zero, the list
  // in two.
  std::vector<std::string> languages;
  for (std::size_t start = 0; start < names.size() && names[start] != L'\0';) {
    const std::size_t end = names.find(L'\0', start);
    languages.push_back(Utf8FromUtf16(std::wstring_view(names).substr(start, end - start)));
    start = end + 1;
  }
  return languages;
}

#include "text/utf16.h"

#include <cwchar>

#include "text/utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

template <typename Unit>
std::basic_string<Unit> Utf16Text(std::string_view utf8) {
  std::basic_string<Unit> utf16;
  utf16.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // The ASCII run first, each byte one unit.
    const std::size_t ascii = Utf8AsciiPrefix(utf8.substr(pos));
    for (const char c : utf8.substr(pos, ascii)) utf16.push_back(static_cast<Unit>(c));
    pos += ascii;
    if (pos == utf8.size()) break;
    const std::size_t length = Utf8CharacterLength(utf8.substr(pos));
    const char32_t c = length == 0 ? kReplacement : Utf8CodePoint(utf8.substr(pos, length));
    pos += length == 0 ? 1 : length;
    if (c < 0x10000) {
      utf16.push_back(static_cast<Unit>(c));
    } else {  // a surrogate pair
      utf16.push_back(static_cast<Unit>(0xD800 + ((c - 0x10000) >> 10)));
      utf16.push_back(static_cast<Unit>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  return utf16;
}

template <typename Unit>
std::string Utf8FromUtf16(std::basic_string_view<Unit> utf16) {
  std::string utf8;
  utf8.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = static_cast<char16_t>(utf16[i]);
    if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(static_cast<char16_t>(utf16[i + 1]))) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(utf16[++i]) - 0xDC00);
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = kReplacement;
    }
    char bytes[kUtf8MaxLength];
    utf8.append(bytes, PutUtf8(c, bytes));
  }
  return utf8;
}

template std::u16string Utf16Text<char16_t>(std::string_view);
template std::string Utf8FromUtf16<char16_t>(std::u16string_view);
#if WCHAR_MAX == 0xFFFF
template std::wstring Utf16Text<wchar_t>(std::string_view);
template std::string Utf8FromUtf16<wchar_t>(std::wstring_view);
#endif

#pragma once
// Text in UTF-16, as the wide-character calls of Windows take and give it,
// and back in UTF-8. A byte that forms no UTF-8 character becomes one U+FFFD,
// as the calculator counts it one character; half of a surrogate pair
// becomes U+FFFD on the way back.
//
// Unit is char16_t, or wchar_t where it has 16 bits (on Windows).

#include <string>
#include <string_view>

template <typename Unit>
std::basic_string<Unit> Utf16Text(std::string_view utf8);

template <typename Unit>
std::string Utf8FromUtf16(std::basic_string_view<Unit> utf16);

// Text in UTF-16 for the wide-character calls of Windows, and back: each
// character the same, each byte that forms no UTF-8 character one U+FFFD.

#include "text/utf16.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <string_view>

#if WCHAR_MAX == 0xFFFF
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

using namespace std::string_view_literals;

struct Case {
  std::string_view utf8;
  std::u16string_view utf16;
};

TEST(Utf16, EachCharacterBecomesItsUnitsAndEachStrayByteOneReplacement) {
  const Case cases[] = {
      {""sv, u""sv},
      {"5+4*(6-2)/4"sv, u"5+4*(6-2)/4"sv},
      {"\xC3\xA9\xE2\x82\xAC"sv, u"\u00E9\u20AC"sv},           // é €
      {"1\xF0\x9F\x98\x80" "2"sv, u"1\xD83D\xDE00" "2"sv},     // an emoji: a surrogate pair
      {"\xF4\x8F\xBF\xBF"sv, u"\xDBFF\xDFFF"sv},               // U+10FFFF
      {"a\0b"sv, u"a\0b"sv},
      {"\x80\xFF"sv, u"\xFFFD\xFFFD"sv},                       // stray bytes
      {"\xE2\x82" "+"sv, u"\xFFFD\xFFFD+"sv},                  // a character cut off
      {"\xED\xA0\x80"sv, u"\xFFFD\xFFFD\xFFFD"sv},             // a surrogate written in UTF-8
      {"\xC0\xAF"sv, u"\xFFFD\xFFFD"sv},                       // an overlong form
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.utf8)));
    EXPECT_EQ(Utf16Text<char16_t>(c.utf8), c.utf16);
  }
}

TEST(Utf16, HalfOfASurrogatePairBecomesOneReplacement) {
  const Case cases[] = {
      {"1\xF0\x9F\x98\x80" "2"sv, u"1\xD83D\xDE00" "2"sv},
      {"\xEF\xBF\xBD" "2"sv, u"\xD83D" "2"sv},                 // a high half alone
      {"\xEF\xBF\xBD"sv, u"\xD83D"sv},                         // a high half at the end
      {"\xEF\xBF\xBD\xEF\xBF\xBD"sv, u"\xDE00\xD83D"sv},       // the halves the wrong way round
      {"\xEF\xBF\xBD\xEF\xBF\xBD"sv, u"\xD83D\xD83D"sv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.utf8)));
    EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
  }
}

// Every code point there is, each alone and among ASCII: written in UTF-8,
// read back whole, and carried through UTF-16 and back unchanged.
TEST(Utf16, EveryCodePointGoesThereAndBack) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const auto code = static_cast<unsigned>(c);
    char bytes[kUtf8MaxLength];
    const std::string_view character(bytes, PutUtf8(c, bytes));
    const std::size_t expected = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    ASSERT_EQ(character.size(), expected) << code;
    ASSERT_EQ(Utf8CharacterLength(character), expected) << code;
    ASSERT_EQ(Utf8CodePoint(character), c) << code;
    const std::u16string utf16 = Utf16Text<char16_t>(character);
    ASSERT_EQ(utf16.size(), c < 0x10000 ? 1u : 2u) << code;
    ASSERT_EQ(Utf8FromUtf16(std::u16string_view(utf16)), character) << code;
  }
  const std::string line = "12345678\xE2\x82\xAC" "9";
  EXPECT_EQ(Utf8FromUtf16(std::u16string_view(Utf16Text<char16_t>(line))), line);
}

#if WCHAR_MAX == 0xFFFF
// On Windows the programs hand these texts to the system's W functions,
// which read them as its own conversion from UTF-8 does.
TEST(Utf16, WellFormedTextConvertsAsWindowsConvertsIt) {
  const std::string_view texts[] = {
      "5+4*(6-2)/4"sv, "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"sv, "12345678\xF0\x9F\x98\x80" "9"sv,
      "\xEF\xBF\xBF\xF4\x8F\xBF\xBF"sv, "\xE2\x80\xAE" "42"sv,
  };
  for (const std::string_view text : texts) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    const int length = static_cast<int>(text.size());
    std::wstring system(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0)),
                        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, system.data(), static_cast<int>(system.size()));
    EXPECT_EQ(Utf16Text<wchar_t>(text), system);
    EXPECT_EQ(Utf8FromUtf16(std::wstring_view(system)), text);
  }
  // Half of a pair, as a console may hand it over.
  const std::wstring half = L"1\xD83D";
  std::string system(4, '\0');
  system.resize(static_cast<std::size_t>(
      WideCharToMultiByte(CP_UTF8, 0, half.data(), 2, system.data(), 4, nullptr, nullptr)));
  EXPECT_EQ(Utf8FromUtf16(std::wstring_view(half)), system);
}
#endif

}  // namespace

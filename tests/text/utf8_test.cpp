// The one reading of UTF-8 that every layer shares: which bytes make a
// character, how many characters a text has, and where it may be cut.

#include "text/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

struct Case {
  std::string_view text;
  std::size_t characters;
  std::size_t offsetOfSecond;  // where the second character starts
  std::size_t wholeInFour;     // bytes of the longest start of at most 4 bytes
};

TEST(Utf8, EachByteThatFormsNoCharacterCountsAsOne) {
  const Case cases[] = {
      {""sv, 0, 0, 0},
      {"5+4"sv, 3, 1, 3},
      {"\xC3\xA9t\xC3\xA9"sv, 3, 2, 3},               // é t é
      {"\xE2\x82\xAC\xE2\x82\xAC"sv, 2, 3, 3},        // € €: the second does not fit in 4
      {"\xF0\x9F\x98\x80!"sv, 2, 4, 4},               // an emoji, then '!'
      {"\x80\x80" "abc"sv, 5, 1, 4},                  // stray continuation bytes
      {"\xC3(x"sv, 3, 1, 3},                          // a lead byte without its continuation
      {"\xE0\x80\x80"sv, 3, 1, 3},                    // an overlong form
      {"\xED\xA0\x80"sv, 3, 1, 3},                    // a surrogate
      {"\xF4\x90\x80\x80"sv, 4, 1, 4},                // past U+10FFFF
      {"\xE2\x82"sv, 2, 1, 2},                        // a character cut off by the end
      {"a\0b"sv, 3, 1, 3},                            // NUL is a character like any
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(Utf8CharacterCount(c.text), c.characters);
    EXPECT_EQ(Utf8CharacterOffset(c.text, 1), c.offsetOfSecond);
    EXPECT_EQ(Utf8CharacterOffset(c.text, c.characters), c.text.size());
    EXPECT_EQ(Utf8CharacterOffset(c.text, c.characters + 5), c.text.size());
    EXPECT_EQ(Utf8WholeCharacters(c.text, 4), c.wholeInFour);
  }
}

// ASCII is taken eight bytes at a time, so a character of more bytes (or a
// byte that forms none) is put at every place within and after a run of
// eight, and the text counted, indexed and cut at every place around it.
TEST(Utf8, ACharacterOfMoreBytesIsFoundWhereverItStandsAmongAscii) {
  const std::string_view pieces[] = {"\xC3\xA9"sv, "\xE2\x82\xAC"sv, "\xF0\x9F\x98\x80"sv, "\x80"sv, "\xFF"sv};
  for (const std::string_view piece : pieces) {
    const std::size_t width = Utf8CharacterWidth(piece);
    for (std::size_t before = 0; before <= 17; ++before) {
      for (std::size_t after : {0, 1, 7, 8, 9}) {
        const std::string text = std::string(before, 'a') + std::string(piece) + std::string(after, 'b');
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(Utf8AsciiPrefix(text), before);
        EXPECT_EQ(Utf8CharacterCount(text), before + 1 + after);
        for (std::size_t index = 0; index <= before + after + 2; ++index) {
          const std::size_t offset = index <= before ? index : std::min(index - 1 + width, text.size());
          EXPECT_EQ(Utf8CharacterOffset(text, index), offset) << index;
        }
        for (std::size_t bytes = 0; bytes <= text.size() + 1; ++bytes) {
          const std::size_t whole = bytes < before + width ? std::min(bytes, before) : std::min(bytes, text.size());
          EXPECT_EQ(Utf8WholeCharacters(text, bytes), whole) << bytes;
        }
      }
    }
  }
  EXPECT_EQ(Utf8AsciiPrefix(std::string(20, 'x')), 20u);
}

TEST(Utf8, WellFormedCharactersHaveTheirLength) {
  EXPECT_EQ(Utf8CharacterLength("a"), 1u);
  EXPECT_EQ(Utf8CharacterLength("\xC3\xA9"), 2u);
  EXPECT_EQ(Utf8CharacterLength("\xE2\x82\xAC"), 3u);
  EXPECT_EQ(Utf8CharacterLength("\xF0\x9F\x98\x80"), 4u);
  EXPECT_EQ(Utf8CharacterLength("\x80"), 0u);
  EXPECT_EQ(Utf8CharacterLength("\xC0\xAF"), 0u);  // overlong '/'
  EXPECT_EQ(Utf8CharacterLength(""), 0u);
}

}  // namespace

#pragma once
// How the invalid-character alert shows the character it names: as itself
// when it can be seen, otherwise by a visible stand-in, so that the alert
// never shows an empty pair of quotes nor has its text turned around by a
// direction control.

#include <array>
#include <cstdint>
#include <string_view>

// The shown form in UTF-8: the character, its control picture, "U+202E", or
// U+FFFD for a byte that is not UTF-8.
struct ShownCharacter {
  std::array<char, 8> bytes{};
  std::uint8_t length = 0;

  std::string_view view() const { return {bytes.data(), length}; }
};

// Whether the code point is one that shows nothing by itself: a control, a
// format character (direction controls, zero-width characters, the byte
// order mark), a space other than the plain space, a line or paragraph
// separator, a default-ignorable character or a noncharacter.
bool IsInvisibleCharacter(char32_t codePoint);

// The shown form of one character of a line: `character` is one well-formed
// UTF-8 character, or a single byte that forms none (`wellFormed` false).
ShownCharacter VisibleCharacter(std::string_view character, bool wellFormed);

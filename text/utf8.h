#pragma once
// How the calculator reads UTF-8 text: which bytes form a character, so that
// a byte that forms none counts as one invalid character wherever a line is
// read, counted, cut, scanned or written back. The engine, qorcalc-cli, the
// window's command line and the in-memory and Win32 platforms read UTF-8 through these few functions
// only (Win32 by way of the UTF-16 conversion of text/utf16.h); the Qt
// platform hands whole texts to QString and cuts what it gives back with
// Utf8WholeCharacters.

#include <cstddef>
#include <string_view>

// Length in bytes of the well-formed UTF-8 character at the start of text, or
// 0 when its first byte starts none (a stray continuation byte, an overlong
// form, a surrogate, a value past U+10FFFF, a character cut off by the end).
std::size_t Utf8CharacterLength(std::string_view text);

// The code point of one well-formed UTF-8 character, all of `character`
// (as long as Utf8CharacterLength says).
char32_t Utf8CodePoint(std::string_view character);

// Longest UTF-8 form of a character, in bytes.
inline constexpr std::size_t kUtf8MaxLength = 4;

// Writes the UTF-8 form of a code point (up to U+10FFFF, not a surrogate)
// to `out`, which has room for kUtf8MaxLength bytes, and answers its length.
std::size_t PutUtf8(char32_t codePoint, char* out);

// Bytes taken by the character at the start of text (which is not empty):
// its length, or 1 for a byte that forms no character, which the calculator
// counts as one character of its own.
// ASCII, nearly every character of a calculation, is answered here at once.
std::size_t Utf8MultibyteWidth(std::string_view text);
inline std::size_t Utf8CharacterWidth(std::string_view text) {
  return static_cast<unsigned char>(text[0]) < 0x80 ? 1 : Utf8MultibyteWidth(text);
}

// How many bytes at the start of text are ASCII: the text up to the first
// byte of 0x80 or above. Each of them is a character of its own. Read eight
// bytes at a time.
std::size_t Utf8AsciiPrefix(std::string_view text);

// How many characters the text has, each byte that forms no character
// counted as one.
std::size_t Utf8CharacterCount(std::string_view text);

// The byte offset at which the character `index` starts (counted as
// Utf8CharacterCount counts), or the text's size when it has no more.
std::size_t Utf8CharacterOffset(std::string_view text, std::size_t index);

// The text's first `count` characters (all of it when it has no more).
inline std::string_view Utf8FirstCharacters(std::string_view text, std::size_t count) {
  // Every character has at least one byte, so a text of no more bytes than
  // that has nothing to cut.
  if (text.size() <= count) return text;
  return text.substr(0, Utf8CharacterOffset(text, count));
}

// The longest start of text of at most `bytes` bytes that cuts no character
// in two.
std::size_t Utf8WholeCharacters(std::string_view text, std::size_t bytes);

// How many bytes at the end of text begin a character that the next bytes
// could still complete (0 to 3). A line cut there and read on later reads
// as the whole line does.
std::size_t Utf8OpenTail(std::string_view text);

#pragma once
// Text read eight bytes at a time as one 64-bit word: the fast paths over
// the runs of plain ASCII that nearly every line of a calculation is made of.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The high bit of each of a word's eight bytes: a byte of 0x80 or above,
// which starts or continues a character of more bytes, has it set.
inline constexpr std::uint64_t kEachByteHighBit = 0x8080808080808080u;

// Eight bytes of text from `pos`, which has at least eight.
inline std::uint64_t EightBytes(std::string_view text, std::size_t pos) {
  std::uint64_t word;
  std::memcpy(&word, text.data() + pos, sizeof word);
  return word;
}

// Where the run of words that `plain` accepts ends, read from `pos` eight
// bytes at a time: at the start of the first word it refuses, or at the
// text's end. The last bytes, fewer than eight, are judged at once as well,
// by the text's last eight bytes, which hold all that is left. Bytes from
// the answer on are the caller's to read one by one.
template <typename WordTest>
std::size_t SkipPlainWords(std::string_view text, std::size_t pos, WordTest plain) {
  while (pos + 8 <= text.size() && plain(EightBytes(text, pos))) pos += 8;
  if (pos + 8 > text.size() && text.size() >= 8 && plain(EightBytes(text, text.size() - 8))) {
    return text.size();
  }
  return pos;
}

#include "text/utf8.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Eight bytes of text from `pos`, which has at least eight.
std::uint64_t EightBytes(std::string_view text, std::size_t pos) {
  std::uint64_t word;
  std::memcpy(&word, text.data() + pos, sizeof word);
  return word;
}

struct LeadByte {
  std::size_t length;      // 0: starts no character
  unsigned char low, high; // range of the first continuation byte
};

LeadByte ClassifyLead(unsigned char lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};  // no overlong forms
  if (lead == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};  // no overlong forms
  if (lead == 0xF4) return {4, 0x80, 0x8F};  // nothing past U+10FFFF
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  return {0, 0, 0};
}

// Whether the bytes after the lead, as many as text holds up to the
// character's length, are the continuation bytes it needs.
bool ContinuationsFit(std::string_view text, const LeadByte& lead) {
  for (std::size_t i = 1; i < text.size() && i < lead.length; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const bool fits = i == 1 ? (b >= lead.low && b <= lead.high) : (b & 0xC0) == 0x80;
    if (!fits) return false;
  }
  return true;
}

}  // namespace

std::size_t Utf8CharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const LeadByte lead = ClassifyLead(static_cast<unsigned char>(text[0]));
  if (lead.length == 0 || text.size() < lead.length) return 0;
  return ContinuationsFit(text, lead) ? lead.length : 0;
}

std::size_t Utf8MultibyteWidth(std::string_view text) {
  const std::size_t length = Utf8CharacterLength(text);
  return length == 0 ? 1 : length;
}

std::size_t Utf8OpenTail(std::string_view text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const std::string_view tail = text.substr(text.size() - back);
    const LeadByte lead = ClassifyLead(static_cast<unsigned char>(tail[0]));
    if (lead.length > back) return ContinuationsFit(tail, lead) ? back : 0;
    if (lead.length != 0) return 0;  // a complete character or ASCII ends the text
  }
  return 0;
}

std::size_t Utf8AsciiPrefix(std::string_view text) {
  std::size_t pos = 0;
  while (pos + 8 <= text.size() && (EightBytes(text, pos) & kHighBits) == 0) pos += 8;
  // The last bytes, fewer than eight, at once as well: the last eight bytes
  // of the text, whose first ones are known to be ASCII.
  if (pos + 8 > text.size() && text.size() >= 8 && (EightBytes(text, text.size() - 8) & kHighBits) == 0) {
    return text.size();
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

// Each function below takes the ASCII run before a character of more bytes
// at once, since each of its bytes is one character.

std::size_t Utf8CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) {
    const std::size_t ascii = Utf8AsciiPrefix(text.substr(pos));
    pos += ascii;
    count += ascii;
    if (pos == text.size()) break;
    pos += Utf8MultibyteWidth(text.substr(pos));
  }
  return count;
}

std::size_t Utf8CharacterOffset(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < index && pos < text.size(); ++n) {
    const std::size_t ascii = Utf8AsciiPrefix(text.substr(pos, index - n));
    if (ascii > 0) {
      pos += ascii;
      n += ascii - 1;
      continue;
    }
    pos += Utf8MultibyteWidth(text.substr(pos));
  }
  return pos;
}

std::size_t Utf8WholeCharacters(std::string_view text, std::size_t bytes) {
  std::size_t pos = Utf8AsciiPrefix(text.substr(0, bytes));
  while (pos < text.size()) {
    const std::size_t width = Utf8CharacterWidth(text.substr(pos));
    if (pos + width > bytes) break;
    pos += width;
  }
  return pos;
}

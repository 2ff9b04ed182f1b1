#include "text/utf8.h"

#include <cstdint>

#include "text/eight_bytes.h"

namespace {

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

char32_t Utf8CodePoint(std::string_view character) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(character[i])); };
  switch (character.size()) {
    case 1: return byte(0);
    case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default:
      return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
  }
}

std::size_t PutUtf8(char32_t codePoint, char* out) {
  const auto put = [&](std::size_t i, char32_t bits) { out[i] = static_cast<char>(bits); };
  if (codePoint < 0x80) {
    put(0, codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    put(0, 0xC0 | (codePoint >> 6));
    put(1, 0x80 | (codePoint & 0x3F));
    return 2;
  }
  if (codePoint < 0x10000) {
    put(0, 0xE0 | (codePoint >> 12));
    put(1, 0x80 | ((codePoint >> 6) & 0x3F));
    put(2, 0x80 | (codePoint & 0x3F));
    return 3;
  }
  put(0, 0xF0 | (codePoint >> 18));
  put(1, 0x80 | ((codePoint >> 12) & 0x3F));
  put(2, 0x80 | ((codePoint >> 6) & 0x3F));
  put(3, 0x80 | (codePoint & 0x3F));
  return 4;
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
  std::size_t pos = SkipPlainWords(text, 0, [](std::uint64_t word) { return (word & kEachByteHighBit) == 0; });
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

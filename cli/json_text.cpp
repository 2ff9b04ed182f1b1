#include "cli/json_text.h"

#include <array>
#include <cstdint>

#include "text/eight_bytes.h"
#include "text/utf8.h"

namespace {

constexpr std::string_view kReplacement = "\\ufffd";

// Whether any of eight bytes needs more than to be copied: a control
// character, '"', '\\', or a byte of 0x80 and above. A byte b below 0x80
// has its high bit set in b + (0x80 - n) exactly when b >= n; the sums of
// the eight bytes do not carry into each other.
bool AnyByteToEscape(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  const std::uint64_t low = word & kLow7;
  const std::uint64_t atLeastSpace = low + kOnes * (0x80 - 0x20);
  const std::uint64_t quote = (low ^ (kOnes * '"')) + kLow7;     // high bit clear: the byte is '"'
  const std::uint64_t backslash = (low ^ (kOnes * '\\')) + kLow7;
  return ((word | ~atLeastSpace | ~quote | ~backslash) & kEachByteHighBit) != 0;
}

// Whether a well-formed character is U+2028 or U+2029 (E2 80 A8, E2 80 A9).
// JSON lets them stand raw, but JavaScript before ES2019 and every reader
// that splits lines on Unicode line breaks would cut the record there.
bool IsLineOrParagraphSeparator(std::string_view character) {
  return character.size() == 3 && character[0] == '\xE2' && character[1] == '\x80' &&
         (character[2] == '\xA8' || character[2] == '\xA9');
}

}  // namespace

void AppendJsonEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::size_t pos = 0;
  while (pos < text.size()) {
    // The plain run: printable ASCII that needs no escape, copied at once.
    std::size_t run = SkipPlainWords(text, pos, [](std::uint64_t word) { return !AnyByteToEscape(word); });
    while (run < text.size()) {
      const auto c = static_cast<unsigned char>(text[run]);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
      ++run;
    }
    out.append(text.data() + pos, run - pos);
    pos = run;
    if (pos == text.size()) break;

    const auto c = static_cast<unsigned char>(text[pos]);
    if (c >= 0x80) {
      const std::size_t length = Utf8CharacterLength(text.substr(pos));
      if (length == 0) {
        out.append(kReplacement);
        ++pos;
      } else if (IsLineOrParagraphSeparator(text.substr(pos, length))) {
        const std::array<char, 6> escape{'\\', 'u', '2', '0', '2', text[pos + 2] == '\xA8' ? '8' : '9'};
        out.append(escape.data(), escape.size());
        pos += length;
      } else {
        out.append(text.data() + pos, length);
        pos += length;
      }
      continue;
    }
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\n': out.append("\\n"); break;
      case '\t': out.append("\\t"); break;
      case '\r': out.append("\\r"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      default: {
        const std::array<char, 6> escape{'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out.append(escape.data(), escape.size());
        break;
      }
    }
    ++pos;
  }
}

void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  AppendJsonEscaped(out, text);
  out.push_back('"');
}

#include "json_check.h"

#include <cstddef>
#include <cstdint>

namespace {

// Well-formed UTF-8 (RFC 3629): no overlong forms, surrogates or values past
// U+10FFFF, decoded here to code points and compared with their bounds.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    std::uint32_t value = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, value = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, value = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, value = lead & 0x07u;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80) return false;
      value = (value << 6) | (b & 0x3Fu);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  bool Document() {
    Space();
    if (Peek() != '{' || !Value()) return false;
    Space();
    return pos_ == text_.size();
  }
  std::size_t pos() const { return pos_; }

 private:
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool Take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) return ++pos_, true;
    return false;
  }
  bool Word(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }
  void Space() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r')) ++pos_;
  }
  static bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  bool String() {
    if (!Take('"')) return false;
    while (pos_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[pos_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') continue;
      const char e = Peek();
      ++pos_;
      if (e == 'u') {
        for (int k = 0; k < 4; ++k) {
          if (!IsHex(Peek())) return false;
          ++pos_;
        }
      } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos || e == '\0') {
        return false;
      }
    }
    return false;
  }
  bool Number() {
    Take('-');
    if (Take('0')) {
    } else if (IsDigit(Peek())) {
      while (IsDigit(Peek())) ++pos_;
    } else {
      return false;
    }
    if (Take('.')) {
      if (!IsDigit(Peek())) return false;
      while (IsDigit(Peek())) ++pos_;
    }
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (!IsDigit(Peek())) return false;
      while (IsDigit(Peek())) ++pos_;
    }
    return true;
  }
  template <typename Item>
  bool Sequence(char close, Item item) {
    Space();
    if (Take(close)) return true;
    do {
      Space();
      if (!item()) return false;
      Space();
    } while (Take(','));
    return Take(close);
  }
  bool Value() {
    switch (Peek()) {
      case '{':
        ++pos_;
        return Sequence('}', [this] {
          if (!String()) return false;
          Space();
          if (!Take(':')) return false;
          Space();
          return Value();
        });
      case '[':
        ++pos_;
        return Sequence(']', [this] { return Value(); });
      case '"':
        return String();
      case 't':
        return Word("true");
      case 'f':
        return Word("false");
      case 'n':
        return Word("null");
      default:
        return Number();
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string JsonLinesProblem(std::string_view text) {
  if (!IsUtf8(text)) return "not well-formed UTF-8";
  // Valid JSON, but readers that split lines on Unicode line breaks would
  // cut a record there.
  if (text.find("\xE2\x80\xA8") != std::string_view::npos || text.find("\xE2\x80\xA9") != std::string_view::npos) {
    return "a raw line or paragraph separator (U+2028, U+2029)";
  }
  if (!text.empty() && text.back() != '\n') return "the last line has no line feed";
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    ++lineNumber;
    Parser parser(text.substr(start, end - start));
    if (!parser.Document()) {
      return "line " + std::to_string(lineNumber) + " is no JSON object (stopped at byte " +
             std::to_string(parser.pos()) + ")";
    }
    start = end + 1;
  }
  return {};
}

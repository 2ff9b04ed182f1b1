#include "engine/visible_character.h"

#include <algorithm>

#include "text/utf8.h"

namespace {

struct CodePointRange {
  char32_t first, last;
};

// The characters that show nothing by themselves, after Unicode 15.0: the
// controls (Cc), the format characters (Cf), the spaces (Zs) but the plain
// space, which ends a number and never reaches the alert, the line and
// paragraph separators (Zl, Zp), the default-ignorable characters
// (combining grapheme joiner, Hangul fillers, Khmer inherent vowels,
// Mongolian variation selectors, variation selectors, the tag block and the
// reserved places among them) and the noncharacters U+FDD0..U+FDEF. The
// last two code points of every plane, also noncharacters, are tested apart.
// Sorted, without overlaps.
constexpr CodePointRange kInvisible[] = {
    {0x0000, 0x001F},    // C0 controls
    {0x007F, 0x009F},    // DEL and the C1 controls
    {0x00A0, 0x00A0},    // no-break space
    {0x00AD, 0x00AD},    // soft hyphen
    {0x034F, 0x034F},    // combining grapheme joiner
    {0x0600, 0x0605},    // Arabic number signs (format)
    {0x061C, 0x061C},    // Arabic letter mark
    {0x06DD, 0x06DD},    // Arabic end of ayah (format)
    {0x070F, 0x070F},    // Syriac abbreviation mark
    {0x0890, 0x0891},    // Arabic pound and piastre marks (format)
    {0x08E2, 0x08E2},    // Arabic disputed end of ayah (format)
    {0x115F, 0x1160},    // Hangul fillers
    {0x1680, 0x1680},    // Ogham space mark
    {0x17B4, 0x17B5},    // Khmer inherent vowels
    {0x180B, 0x180F},    // Mongolian variation selectors and vowel separator
    {0x2000, 0x200F},    // spaces, zero-width space and joiners, direction marks
    {0x2028, 0x202F},    // line and paragraph separators, direction embeddings, narrow space
    {0x205F, 0x206F},    // medium space, word joiner, invisible operators, isolates
    {0x3000, 0x3000},    // ideographic space
    {0x3164, 0x3164},    // Hangul filler
    {0xFDD0, 0xFDEF},    // noncharacters
    {0xFE00, 0xFE0F},    // variation selectors
    {0xFEFF, 0xFEFF},    // byte order mark, zero-width no-break space
    {0xFFA0, 0xFFA0},    // halfwidth Hangul filler
    {0xFFF0, 0xFFFB},    // reserved, interlinear annotation controls
    {0x110BD, 0x110BD},  // Kaithi number sign
    {0x110CD, 0x110CD},  // Kaithi number sign above
    {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical symbol format controls
    {0xE0000, 0xE0FFF},  // tags, variation selectors supplement, reserved
};

}  // namespace

bool IsInvisibleCharacter(char32_t codePoint) {
  if ((codePoint & 0xFFFE) == 0xFFFE) return true;  // U+FFFE, U+FFFF, U+1FFFE ... U+10FFFF
  const auto* range = std::lower_bound(std::begin(kInvisible), std::end(kInvisible), codePoint,
                                       [](const CodePointRange& r, char32_t c) { return r.last < c; });
  return range != std::end(kInvisible) && range->first <= codePoint;
}

ShownCharacter VisibleCharacter(std::string_view character, bool wellFormed) {
  ShownCharacter shown;
  const auto put = [&](char32_t c) { shown.bytes[shown.length++] = static_cast<char>(c); };
  const auto putUtf8 = [&](char32_t c) {
    shown.length = static_cast<std::uint8_t>(shown.length + PutUtf8(c, shown.bytes.data() + shown.length));
  };
  if (!wellFormed) {
    putUtf8(0xFFFD);  // the replacement character
    return shown;
  }
  const char32_t c = Utf8CodePoint(character);
  if (c < 0x20) {
    putUtf8(0x2400 + c);  // the control pictures: tab shows as U+2409
  } else if (c == 0x7F) {
    putUtf8(0x2421);
  } else if (IsInvisibleCharacter(c)) {
    // Its code point, at least four hexadecimal digits: "U+202E".
    static constexpr char kHex[] = "0123456789ABCDEF";
    put('U');
    put('+');
    int digits = 4;
    while (digits < 6 && (c >> (4 * digits)) != 0) ++digits;
    for (int i = digits - 1; i >= 0; --i) put(static_cast<unsigned char>(kHex[(c >> (4 * i)) & 0xF]));
  } else {
    for (char b : character) shown.bytes[shown.length++] = b;
  }
  return shown;
}

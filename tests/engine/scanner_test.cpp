// How the scanner reads a line: sign mode, numbers and tokens, and every
// alert in the order the user sees them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scanner.h"
#include "test_values.h"

namespace {

using K = AlertKind;

struct Scan {
  bool passed;
  std::string tokens;
  std::vector<ExtendedNumber> numbers;
  std::vector<AlertKind> alerts;
};

Scan ScanText(std::string_view line) {
  ScannedInput record = ClearedScannedInput();
  AlertList alerts;
  Scan scan;
  scan.passed = ScanLine(line, record, alerts);
  scan.tokens.assign(record.tokens.data(), static_cast<std::size_t>(record.tokenCount));
  scan.numbers.assign(record.numbers.begin(), record.numbers.begin() + record.numberCount);
  scan.alerts = Kinds(alerts);
  return scan;
}

struct Case {
  const char* line;
  bool passed;
  const char* tokens;
  std::vector<ExtendedNumber> numbers;
  std::vector<AlertKind> alerts;
};

void Expect(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Scan scan = ScanText(c.line);
    EXPECT_EQ(scan.passed, c.passed) << '"' << c.line << '"';
    EXPECT_EQ(scan.tokens, c.tokens) << '"' << c.line << '"';
    EXPECT_EQ(scan.numbers, c.numbers) << '"' << c.line << '"';
    EXPECT_EQ(scan.alerts, c.alerts) << '"' << c.line << '"';
  }
}

TEST(Scanner, SignModeGivesEachMinusToItsNumber) {
  Expect({
      {"12 -3 4.5", true, "NNN", {12, -3, 4.5}, {}},
      {"5 -3", true, "NN", {5, -3}, {}},
      {"-5 3 -2", true, "NNN", {-5, 3, -2}, {}},
      {"- 5", true, "NN", {0, 5}, {}},
      {"5-", true, "NN", {5, 0}, {}},
      {"5 3 -", true, "NNN", {5, 3, 0}, {}},
      {"1 2 3", true, "NNN", {1, 2, 3}, {}},
      {"-.5", true, "N", {-0.5}, {}},
  });
}

TEST(Scanner, ExpressionModeMakesMinusAnOperator) {
  Expect({
      {"5 - 3", true, "N-N", {5, 3}, {}},
      {"5-3", true, "N-N", {5, 3}, {}},
      {"5 -3+1", true, "N-N+N", {5, 3, 1}, {}},
      {"-5+3", true, "-N+N", {5, 3}, {}},
      {"+", true, "+", {}, {}},
      {"125+15%", true, "N+N%", {125, 15}, {}},
      {"2(3)", true, "N(N)", {2, 3}, {}},
      {"((1))", true, "((N))", {1}, {}},
      {"(1000=1)(1075=?)", true, "(N=N)(N=?)", {1000, 1, 1075}, {}},
      {"-1234567890123456789+1", true, "-N+N", {Decimal("1234567890123456789"), 1}, {}},
  });
}

TEST(Scanner, EmptyLinesPass) {
  Expect({
      {"", true, "", {}, {}},
      {"     ", true, "", {}, {}},
  });
}

TEST(Scanner, NumberTexts) {
  Expect({
      {"1.2.3", true, "N", {Decimal("1.2")}, {}},
      {"1..5", true, "N", {1}, {}},
      {".", true, "N", {0}, {}},
      {"..5", true, "N", {0}, {}},
      {"007", true, "N", {7}, {}},
      {".5", true, "N", {0.5}, {}},
      {"9999999999999999999", true, "N", {Decimal("9999999999999999999")}, {}},
      {"-123456789012345678", true, "N", {Decimal("-123456789012345678")}, {}},
  });
  // Zero is always positive zero, however it was typed.
  for (const char* line : {"-0", "-0.000", "-", "-."}) {
    const Scan scan = ScanText(line);
    ASSERT_EQ(scan.numbers.size(), 1u) << line;
    EXPECT_FALSE(PartsOf(scan.numbers[0]).negative) << line;
  }
  // Every integer of up to 19 digits is held exactly.
  EXPECT_EQ(ScanText("9999999999999999999").numbers[0], ExtendedNumber(std::uint64_t{9999999999999999999u}));
}

// A number text of 19 characters at most is read as the decimal conversion
// reads it, to the nearest number: with 18 decimals, with the point first or
// last, with digits after a second point, and with an invalid character
// inside it.
TEST(Scanner, NumberTextsReadToTheNearestNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {".000000000000000001", "0.000000000000000001"},
      {".999999999999999999", "0.999999999999999999"},
      {"0.00000000000000001", "0.00000000000000001"},
      {"123456789.123456789", "123456789.123456789"},
      {"12345678901234567.8", "12345678901234567.8"},
      {"999999999999999999.", "999999999999999999"},
      {"8413248.36599162550", "8413248.3659916255"},
      {"0.1234567890123.456", "0.1234567890123"},
      {"-.00000000000000001", "-0.00000000000000001"},
      {"-12345678901234567.", "-12345678901234567"},
      {"3.1415926535897932x3", "3.14159265358979323"},
  };
  for (const auto& [line, value] : cases) {
    const Scan scan = ScanText(line);
    ASSERT_EQ(scan.numbers.size(), 1u) << line;
    EXPECT_EQ(scan.numbers[0], Decimal(value)) << line;
  }
}

TEST(Scanner, OrderCheckShowsOneAlertAtMost) {
  Expect({
      {"1 2+3", false, "NN+N", {1, 2, 3}, {K::TwoNumbers}},
      {"1 2 3+4", false, "NNN+N", {1, 2, 3, 4}, {K::TwoNumbers}},
      {"2*-3", false, "N*-N", {2, 3}, {K::TwoFunctions}},
      {"(-5)", false, "(-N)", {5}, {K::TwoFunctions}},
      {"5%%", false, "N%%", {5}, {K::TwoPercents}},
      {"5% %", false, "N%%", {5}, {K::TwoPercents}},
      {"5%3", false, "N%N", {5, 3}, {K::TwoNumbers}},
      {"(2)3", false, "(N)N", {2, 3}, {K::TwoNumbers}},
      {"2*?", true, "N*?", {2}, {}},  // '?' counts as a number here
  });
}

TEST(Scanner, Brackets) {
  Expect({
      {"(((((1)))))", true, "(((((N)))))", {1}, {}},
      {"((((((1))))))", false, "((((((N))))))", {1}, {K::TooManyBrackets}},
      {"(((((((1", false, "(((((((N", {1}, {K::TooManyBrackets, K::TooManyBrackets, K::BracketsDontMatch}},
      {"(1+2", false, "(N+N", {1, 2}, {K::BracketsDontMatch}},
      {")1+2(", true, ")N+N(", {1, 2}, {}},
      // The balance is tested in sign mode and after other alerts too.
      {"(x", false, "(", {}, {K::InvalidCharacter, K::BracketsDontMatch}},
  });
}

TEST(Scanner, TooManyDigits) {
  Expect({
      {"12345678901234567890", false, "", {}, {K::TooManyDigits}},
      {"123456789012345678.9", false, "", {}, {K::TooManyDigits}},
      {"-1234567890123456789", false, "", {}, {K::TooManyDigits}},
      {"12345678901234567890 98765432109876543210", false, "", {}, {K::TooManyDigits, K::TooManyDigits}},
      // The too-long number ends at the '(' before the '(' counts as too deep.
      {"(((((12345678901234567890(", false, "((((((", {}, {K::TooManyDigits, K::TooManyBrackets, K::BracketsDontMatch}},
  });
}

TEST(Scanner, InvalidCharactersJoinTheDigitsAroundThem) {
  Expect({
      {"2x3", false, "N", {23}, {K::InvalidCharacter}},
      {"1,5", false, "N", {15}, {K::InvalidCharacter}},
      {"12x34", false, "N", {1234}, {K::InvalidCharacter}},
      {"a+b", false, "+", {}, {K::InvalidCharacter, K::InvalidCharacter}},
  });
}

// The alert names the character the user typed, whole, however many bytes it
// takes; characters that cannot be seen are shown by a visible stand-in.
TEST(Scanner, InvalidCharacterAlertShowsTheCharacter) {
  const struct {
    std::string line;
    std::vector<std::string> texts;
  } cases[] = {
      {"2x3", {"'x' is not a valid input character."}},
      {"5\xC3\xA9", {"'\xC3\xA9' is not a valid input character."}},          // é
      {"\xE2\x82\xAC" "5", {"'\xE2\x82\xAC' is not a valid input character."}},  // €
      {"1\xF0\x9F\x99\x82", {"'\xF0\x9F\x99\x82' is not a valid input character."}},
      {"1\t2", {"'\xE2\x90\x89' is not a valid input character."}},             // tab as U+2409
      {std::string("1\0" "2", 3), {"'\xE2\x90\x80' is not a valid input character."}},
      {"\x7F", {"'\xE2\x90\xA1' is not a valid input character."}},
      // Bytes that are not UTF-8: each is one invalid character, shown as U+FFFD.
      {"\xFF\xC3", {"'\xEF\xBF\xBD' is not a valid input character.", "'\xEF\xBF\xBD' is not a valid input character."}},
      {"\xED\xA0\x80", std::vector<std::string>(3, "'\xEF\xBF\xBD' is not a valid input character.")},  // a surrogate
  };
  for (const auto& c : cases) {
    ScannedInput record{};
    AlertList alerts;
    EXPECT_FALSE(ScanLine(c.line, record, alerts)) << c.line;
    std::vector<std::string> texts;
    for (const Alert& alert : alerts) texts.push_back(Text(alert));
    EXPECT_EQ(texts, c.texts) << c.line;
  }
}

// A character that shows nothing by itself, or that would turn the alert's
// text around, is named by its code point; its visible neighbours are shown
// as they are.
TEST(Scanner, InvalidCharacterAlertNamesInvisibleCharactersByCodePoint) {
  const struct {
    const char* character;
    const char* shown;
  } cases[] = {
      {"\xC2\x85", "U+0085"},              // next line, a C1 control
      {"\xC2\x9F", "U+009F"},              // last C1 control
      {"\xC2\xA0", "U+00A0"},              // no-break space
      {"\xC2\xA1", "\xC2\xA1"},          // inverted exclamation mark, visible
      {"\xC2\xAD", "U+00AD"},              // soft hyphen
      {"\xCD\x8F", "U+034F"},              // combining grapheme joiner
      {"\xD8\x9B", "\xD8\x9B"},          // Arabic semicolon, visible
      {"\xD8\x9C", "U+061C"},              // Arabic letter mark
      {"\xE1\xA0\x8E", "U+180E"},         // Mongolian vowel separator
      {"\xE2\x80\x8B", "U+200B"},         // zero-width space
      {"\xE2\x80\x8D", "U+200D"},         // zero-width joiner
      {"\xE2\x80\x8F", "U+200F"},         // right-to-left mark
      {"\xE2\x80\x90", "\xE2\x80\x90"},  // hyphen, visible
      {"\xE2\x80\xA8", "U+2028"},         // line separator
      {"\xE2\x80\xA9", "U+2029"},         // paragraph separator
      {"\xE2\x80\xAE", "U+202E"},         // right-to-left override
      {"\xE2\x80\xAF", "U+202F"},         // narrow no-break space
      {"\xE2\x80\xB0", "\xE2\x80\xB0"},  // per mille sign, visible
      {"\xE2\x81\xA0", "U+2060"},         // word joiner
      {"\xE2\x81\xA7", "U+2067"},         // right-to-left isolate
      {"\xE2\x81\xB0", "\xE2\x81\xB0"},  // superscript zero, visible
      {"\xE3\x80\x80", "U+3000"},         // ideographic space
      {"\xEF\xB7\x90", "U+FDD0"},         // noncharacter
      {"\xEF\xB8\x8F", "U+FE0F"},         // variation selector 16
      {"\xEF\xBB\xBF", "U+FEFF"},         // byte order mark
      {"\xEF\xBF\xB9", "U+FFF9"},         // interlinear annotation anchor
      {"\xEF\xBF\xBC", "\xEF\xBF\xBC"},  // object replacement character, visible
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},  // the replacement character itself
      {"\xEF\xBF\xBE", "U+FFFE"},         // noncharacter
      {"\xF0\x93\x90\xBF", "U+1343F"},   // Egyptian hieroglyph format control
      {"\xF0\x9F\xBF\xBF", "U+1FFFF"},   // noncharacter at a plane's end
      {"\xF3\xA0\x80\x81", "U+E0001"},   // language tag
      {"\xF3\xA0\x84\x80", "U+E0100"},   // variation selector 17
      {"\xF4\x8F\xBF\xBD", "\xF4\x8F\xBF\xBD"},  // private use, shown as a box
      {"\xF4\x8F\xBF\xBF", "U+10FFFF"},  // the last code point
  };
  for (const auto& c : cases) {
    ScannedInput record{};
    AlertList alerts;
    EXPECT_FALSE(ScanLine(std::string("1") + c.character + "2", record, alerts)) << c.shown;
    ASSERT_EQ(alerts.count, 1) << c.shown;
    EXPECT_EQ(Text(alerts.items[0]), std::string("'") + c.shown + "' is not a valid input character.") << c.shown;
    // The character is skipped as any invalid one is: the digits join.
    EXPECT_EQ(record.numberCount, 1) << c.shown;
  }
}

TEST(Scanner, AlertTextsAndCaptions) {
  AlertList alerts;
  ScannedInput record{};
  ScanLine("1 2+3", record, alerts);
  ASSERT_EQ(alerts.count, 1);
  EXPECT_EQ(Text(alerts.items[0]),
            "Input Format Error. There are two numbers not separated by a function on the input line.\n"
            "Functions:   + - / * (");
  EXPECT_EQ(AlertCaption(alerts.items[0].kind), "Input Error");
  EXPECT_EQ(Text(Alert{K::TooManyDigits}),
            "Input line contains a number with too many digits. The maximum size of any input number is 19 "
            "digits. Count a decimal point as a digit and count all numbers before and after the decimal point.");
  EXPECT_EQ(Text(Alert{K::BracketsDontMatch}),
            "Brackets Don't Match Error. One or more brackets are not matched on input line.");
}

// The token string holds every token of the longest line; a line is read only
// as far as the input line holds it, 149 characters.
TEST(Scanner, LongestLines) {
  std::string sum = "1";
  for (int i = 0; i < 74; ++i) sum += "+1";
  ASSERT_EQ(sum.size(), 149u);
  const Scan scan = ScanText(sum);
  EXPECT_TRUE(scan.passed);
  EXPECT_EQ(scan.tokens.size(), 149u);
  EXPECT_EQ(scan.numbers.size(), 75u);

  std::string spaced;
  for (int i = 0; i < 75; ++i) spaced += i == 0 ? "7" : " 7";
  EXPECT_EQ(ScanText(spaced).numbers.size(), 75u);
  // In sign mode a '-' at the line's end is a number of its own, right after
  // the one before it.
  std::string signs = "-1";
  for (int i = 0; i < 73; ++i) signs += " 1";
  signs += "-";
  ASSERT_EQ(signs.size(), 149u);
  EXPECT_EQ(ScanText(signs).numbers.size(), 75u);
  EXPECT_EQ(ScanText(signs).tokens, std::string(75, 'N'));

  EXPECT_EQ(ScanText(std::string(149, '(')).alerts.size(), 144u + 1);  // 144 too deep, then unmatched
  EXPECT_EQ(ScanText(std::string(200, 'x')).alerts.size(), 149u);      // the rest is past the line's end
  EXPECT_EQ(ScanText(std::string(300, '\xFF')).alerts.size(), 149u);
  std::string accents;
  for (int i = 0; i < 150; ++i) accents += "\xC3\xA9";  // 150 characters of two bytes each
  EXPECT_EQ(ScanText(accents).alerts.size(), 149u);
  EXPECT_EQ(ScanText(accents.substr(0, 2 * 149) + "7").numbers.size(), 0u);  // the 7 is the 150th
  EXPECT_EQ(CountLineCharacters("5\xC3\xA9\xFF"), 3);
}

// A scan overwrites the counts and the first entries; later entries keep what
// an earlier, longer scan left.
TEST(Scanner, RecordKeepsEntriesPastTheCounts) {
  ScannedInput record = ClearedScannedInput();
  AlertList alerts;
  ScanLine("1+2+3", record, alerts);
  ScanLine("9", record, alerts);
  EXPECT_EQ(record.numberCount, 1);
  EXPECT_EQ(record.tokenCount, 1);
  EXPECT_EQ(std::string(record.tokens.data(), 6), "N+N+N#");
  EXPECT_EQ(record.numbers[1], ExtendedNumber(2));
}

}  // namespace

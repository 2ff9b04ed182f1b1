// JSON strings of arbitrary bytes, and where a line may be cut between reads.

#include "cli/json_text.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct EscapeCase {
  std::string bytes;
  std::string escaped;
};

TEST(JsonText, EscapesWhatJsonRequiresAndReplacesBytesThatAreNotUtf8) {
  const EscapeCase cases[] = {
      {"5+4*(6-2)/4", "5+4*(6-2)/4"},
      {"say \"=\" \\ /", "say \\\"=\\\" \\\\ /"},
      {"\n\t\r\b\f", "\\n\\t\\r\\b\\f"},
      {"\x01\x1f"s + '\0', "\\u0001\\u001f\\u0000"},
      {"\x7f", "\x7f"},
      {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},  // é € and an emoji
      {"\x80", "\\ufffd"},                                   // a stray continuation byte
      {"\xc0\xaf\xc1\xbf", "\\ufffd\\ufffd\\ufffd\\ufffd"},  // overlong two-byte forms
      {"\xe0\x80\xaf", "\\ufffd\\ufffd\\ufffd"},             // an overlong three-byte form
      {"\xed\xa0\x80", "\\ufffd\\ufffd\\ufffd"},             // a surrogate
      {"\xf4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},  // past U+10FFFF
      {"\xf5\xff", "\\ufffd\\ufffd"},
      {"\xe2\x82", "\\ufffd\\ufffd"},                        // cut off by the end
      {"1\xe2\x82+2", "1\\ufffd\\ufffd+2"},                  // cut off by the next character
      {"\xf0\x9f\x98\xc3\xa9", "\\ufffd\\ufffd\\ufffd\xc3\xa9"},
      // The line and paragraph separators, which readers that split lines
      // on Unicode line breaks would cut at; their neighbours stay raw.
      {"1\xe2\x80\xa8" "2\xe2\x80\xa9", "1\\u20282\\u2029"},
      {"\xe2\x80\xa7\xe2\x80\xaa\xe2\x81\xa8", "\xe2\x80\xa7\xe2\x80\xaa\xe2\x81\xa8"},  // U+2027, U+202A, U+2068
      {"\xe2\x80", "\\ufffd\\ufffd"},                        // a separator cut off by the end
  };
  for (const EscapeCase& c : cases) {
    std::string out = "[";
    AppendJsonEscaped(out, c.bytes);
    EXPECT_EQ(out, "[" + c.escaped) << c.escaped;
  }
  std::string quoted;
  AppendJsonString(quoted, "a\"b");
  EXPECT_EQ(quoted, "\"a\\\"b\"");
}

// Plain text is copied eight bytes at a time, so each byte that needs more
// is tried at every place within and after a run of eight, with the bytes
// either side of the limits of what is copied as it is.
TEST(JsonText, FindsEachByteToEscapeWhereverItStandsInAPlainRun) {
  const EscapeCase specials[] = {
      {"\"", "\\\""}, {"\\", "\\\\"}, {"\n", "\\n"}, {"\x1f", "\\u001f"}, {"\0"s, "\\u0000"},
      {"\x7f", "\x7f"}, {" ", " "}, {"!", "!"}, {"#", "#"}, {"[", "["}, {"]", "]"},
      {"\xc3\xa9", "\xc3\xa9"}, {"\xff", "\\ufffd"}, {"\xa2", "\\ufffd"}, {"\xdc", "\\ufffd"},
      {"\xe2\x80\xa8", "\\u2028"}, {"\xe2\x80\xa9", "\\u2029"},
  };
  for (const EscapeCase& special : specials) {
    for (std::size_t before = 0; before <= 17; ++before) {
      for (std::size_t after : {0, 1, 7, 8, 9}) {
        const std::string plain(before, 'a'), rest(after, '~');
        std::string out;
        AppendJsonEscaped(out, plain + special.bytes + rest);
        EXPECT_EQ(out, plain + special.escaped + rest) << before << " before " << special.escaped;
      }
    }
  }
}

struct TailCase {
  std::string bytes;
  std::size_t open;
};

TEST(JsonText, OpenTailIsTheStartOfACharacterThatTheNextBytesMayComplete) {
  const TailCase cases[] = {
      {"", 0},
      {"12+3", 0},
      {"1\xe2", 1},
      {"1\xe2\x82", 2},
      {"1\xf0\x9f\x98", 3},
      {"1\xe2\x82\xac", 0},  // complete
      {"1\xc3", 1},
      {"1\xe0\x80", 0},      // can only become an overlong form
      {"1\xed\xa0", 0},      // can only become a surrogate
      {"1\xf4\x90", 0},      // can only pass U+10FFFF
      {"1\x80\x80\x80", 0},  // continuation bytes without a lead
      {"1\xe2" "A", 0},
  };
  for (const TailCase& c : cases) EXPECT_EQ(Utf8OpenTail(c.bytes), c.open) << c.bytes.size();
}

}  // namespace

/*
 * A recursive descent over one line of text: ParseJson builds a Reader, whose Value chooses by the
 * next character and calls itself for nested elements and String for texts and keys. They share
 * one position, and each leaves it just past what it read, so the calls must follow the order of
 * the text. No error is reported; the grammar has to be checked beforehand.
 */
#pragma once
// Reads back one line of qorcalc-cli's JSON (already checked to be strict
// JSON): objects, arrays, strings with their escapes decoded to UTF-8, null.
// Numbers and booleans, which the program never writes, read as null.

#include <string>
#include <string_view>
#include <vector>

// The kind tells which fields hold data. Keys and values grow together, so one index in both is
// one member of the object.
struct JsonValue {
  enum class Kind { Null, String, Array, Object };
  Kind kind = Kind::Null;
  std::string text;                                   // String
  std::vector<JsonValue> items;                       // Array
  std::vector<std::string> keys;                      // Object, with
  std::vector<JsonValue> values;                      // the value of each key

  // Duplicate keys give the first one's value. The pointer reaches into this object's own vector,
  // so it ends with the object or with a change to values.
  const JsonValue* Member(std::string_view name) const {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == name) return &values[i];
    }
    return nullptr;
  }
};

namespace json_value_detail {

// U+00E9 takes the two-byte branch: 0xC0 | 3 is C3 and 0x80 | 0x29 is A9.
inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  JsonValue Value() {
    Space();
    JsonValue value;
    if (pos_ >= text_.size()) return value;
    const char c = text_[pos_];
    if (c == '"') {
      value.kind = JsonValue::Kind::String;
      value.text = String();
    } else if (c == '[') {
      value.kind = JsonValue::Kind::Array;
      ++pos_;
      // The comma operator skips spaces before the test, so "[ ]" ends at once with no items.
      while (Space(), pos_ < text_.size() && text_[pos_] != ']') {
        value.items.push_back(Value());
        Space();
        if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
      }
      ++pos_;
    } else if (c == '{') {
      value.kind = JsonValue::Kind::Object;
      ++pos_;
      while (Space(), pos_ < text_.size() && text_[pos_] != '}') {
        std::string key = String();
        Space();
        ++pos_;  // ':'
        value.keys.push_back(std::move(key));
        value.values.push_back(Value());
        Space();
        if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
      }
      ++pos_;
    } else {
      while (pos_ < text_.size() && std::string_view(",]} ").find(text_[pos_]) == std::string_view::npos) ++pos_;
    }
    return value;
  }

 private:
  void Space() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  char32_t Hex4() {
    char32_t value = 0;
    for (int i = 0; i < 4 && pos_ < text_.size(); ++i, ++pos_) {
      const char h = text_[pos_];
      // Setting bit 0x20 folds capitals to small letters: 'C' becomes 'c', and 'c' - 'a' + 10 is
      // 12.
      value = value * 16 + static_cast<char32_t>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
    }
    return value;
  }

  // Must be called with the position on the opening quote, which is stepped over unread.
  std::string String() {
    std::string out;
    ++pos_;  // '"'
    while (pos_ < text_.size() && text_[pos_] != '"') {
      const char c = text_[pos_++];
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      const char e = text_[pos_++];
      switch (e) {
        case 'n': out.push_back('\n'); break;
        case 't': out.push_back('\t'); break;
        case 'r': out.push_back('\r'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'u': {
          char32_t c32 = Hex4();
          if (c32 >= 0xD800 && c32 < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
            pos_ += 2;
            c32 = 0x10000 + ((c32 - 0xD800) << 10) + (Hex4() - 0xDC00);
          }
          AppendUtf8(out, c32);
          break;
        }
        default: out.push_back(e); break;  // '"', '\\', '/'
      }
    }
    ++pos_;
    return out;
  }

  // A view, not a copy: the text must outlive the Reader.
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace json_value_detail

inline JsonValue ParseJson(std::string_view text) { return json_value_detail::Reader(text).Value(); }

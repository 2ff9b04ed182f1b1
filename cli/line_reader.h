#pragma once
// Reads input lines from a file descriptor through one large buffer.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

// A piece of the input: a whole line, or a part of a line too long for the
// buffer. Its line ending ("\n" with an optional "\r" before it) is removed.
struct LinePiece {
  std::string_view bytes;
  bool endsLine;  // false: the line goes on in the next piece
};

// A UTF-8 byte-order mark at the very start of the input, as some editors
// save it, is passed over, as text tools do: it is no part of the first line.
class LineReader {
 public:
  // The buffer holds at least 4096 bytes, so a line that does not fit in it
  // has far more than the 149 characters of an input line.
  LineReader(int fd, std::size_t capacity);

  // Called before each read from the descriptor, which may wait for input.
  void SetBeforeRead(std::function<void()> beforeRead) { beforeRead_ = std::move(beforeRead); }

  // The next piece; false at the end of the input or on a read error. The
  // bytes stay valid until the next call.
  bool Next(LinePiece& piece);

  // The errno of a failed read, 0 when the input simply ended.
  int error() const { return error_; }

 private:
  bool Fill();

  int fd_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // first byte not yet handed out
  std::size_t end_ = 0;    // end of the bytes read
  bool atEnd_ = false;
  bool inLine_ = false;    // a part of the current line was handed out
  bool startRead_ = false; // the start of the input was looked at for a byte-order mark
  int error_ = 0;
  std::function<void()> beforeRead_;
};

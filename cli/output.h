#pragma once
// Buffered standard output and standard error.

#include <cstddef>
#include <string>

// One output stream: text gathers in a buffer and goes to the descriptor
// when the buffer is full, on Flush, and at the end.
class OutputStream {
 public:
  explicit OutputStream(int fd);
  ~OutputStream() { Flush(); }
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  std::string& text() { return text_; }
  void FlushIfFull() {
    if (text_.size() >= kFlushSize) Flush();
  }
  void Flush();

  // The errno of the first failed write; once failed, the stream drops text.
  int error() const { return error_; }

 private:
  static constexpr std::size_t kFlushSize = std::size_t{1} << 20;
  int fd_;
  std::string text_;
  int error_ = 0;
};

// Standard output and standard error. When both lead to the same place (a
// terminal, or one file or pipe as after 2>&1), each switch from one to the
// other first flushes the one written so far, so that results and alerts
// appear in the order they were made; otherwise each is buffered apart.
class Outputs {
 public:
  Outputs();

  std::string& Out() {
    if (shared_) err_.Flush();
    return out_.text();
  }
  std::string& Err() {
    if (shared_) out_.Flush();
    return err_.text();
  }
  void FlushIfFull() {
    out_.FlushIfFull();
    err_.FlushIfFull();
  }
  void Flush() {
    out_.Flush();
    err_.Flush();
  }
  int outError() const { return out_.error(); }
  int errError() const { return err_.error(); }

 private:
  OutputStream out_;
  OutputStream err_;
  bool shared_;
};

#include "cli/output.h"

#include <cerrno>

#include "cli/standard_streams.h"

OutputStream::OutputStream(int fd) : fd_(fd) { text_.reserve(kFlushSize + 4096); }

void OutputStream::Flush() {
  std::size_t done = 0;
  while (error_ == 0 && done < text_.size()) {
    const std::ptrdiff_t n = WriteStream(fd_, text_.data() + done, text_.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
  text_.clear();
}

Outputs::Outputs()
    : out_(kStandardOutput), err_(kStandardError), shared_(SameDestination(kStandardOutput, kStandardError)) {}

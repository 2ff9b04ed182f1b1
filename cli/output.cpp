#include "cli/output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool SameDestination(int a, int b) {
  struct stat sa {}, sb {};
  if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

OutputStream::OutputStream(int fd) : fd_(fd) { text_.reserve(kFlushSize + 4096); }

void OutputStream::Flush() {
  std::size_t done = 0;
  while (error_ == 0 && done < text_.size()) {
    const ssize_t n = write(fd_, text_.data() + done, text_.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
  text_.clear();
}

Outputs::Outputs() : out_(STDOUT_FILENO), err_(STDERR_FILENO), shared_(SameDestination(STDOUT_FILENO, STDERR_FILENO)) {}

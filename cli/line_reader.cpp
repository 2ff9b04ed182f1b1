#include "cli/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/standard_streams.h"
#include "text/utf8.h"

namespace {

constexpr std::size_t kMinimumCapacity = 4096;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LineReader::LineReader(int fd, std::size_t capacity)
    : fd_(fd), buffer_(std::max(capacity, kMinimumCapacity)) {}

bool LineReader::Fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (beforeRead_) beforeRead_();
  for (;;) {
    const std::ptrdiff_t n = ReadStream(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n > 0) {
      end_ += static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      atEnd_ = true;
      return true;
    }
    if (errno != EINTR) {
      error_ = errno;
      return false;
    }
  }
}

bool LineReader::Next(LinePiece& piece) {
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    if (!startRead_) {
      // The input's first bytes decide whether it starts with the mark; a
      // first line shorter than the mark is answered without waiting.
      if (available < kByteOrderMark.size() && !atEnd_ && std::memchr(start, '\n', available) == nullptr) {
        if (!Fill()) return false;
        continue;
      }
      startRead_ = true;
      if (std::string_view(start, available).starts_with(kByteOrderMark)) begin_ += kByteOrderMark.size();
      continue;
    }
    if (const void* found = std::memchr(start, '\n', available)) {
      std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
      begin_ += length + 1;
      if (length > 0 && start[length - 1] == '\r') --length;
      piece = {{start, length}, true};
      inLine_ = false;
      return true;
    }
    if (atEnd_) {
      // A last line without a line ending counts, and so does the end of a
      // long line whose parts were handed out already.
      if (available == 0 && !inLine_) return false;
      begin_ = end_;
      piece = {{start, available}, true};
      inLine_ = false;
      return true;
    }
    if (begin_ == 0 && end_ == buffer_.size()) {
      // No line ending in a full buffer: hand out this part of the line, but
      // keep back a '\r' that may begin the line ending and the start of a
      // character that the next bytes complete, so that every part reads
      // (counted, escaped) as it does within the whole line.
      const std::string_view bytes{start, available};
      const std::size_t keep = bytes.back() == '\r' ? 1 : Utf8OpenTail(bytes);
      begin_ += available - keep;
      piece = {bytes.substr(0, available - keep), false};
      inLine_ = true;
      return true;
    }
    if (!Fill()) return false;
  }
}

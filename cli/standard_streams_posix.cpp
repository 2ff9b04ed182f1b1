#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "cli/standard_streams.h"
#include "platform/languages.h"

#if defined(__EMSCRIPTEN__)
namespace {

// Node puts /dev/null, opened for reading and writing, in the place of a
// standard stream that was closed when it started, and from inside node
// that cannot be told from a /dev/null a caller opened both ways on
// purpose (as a script's DEVNULL or a daemon does). The qorcalc-cli
// launcher beside qorcalc-cli.js sees the streams before node does and
// names the closed ones in QORCALC_CLI_CLOSED_STREAMS ("0", "1", "2" or
// several of them): reading or writing those fails with EBADF, as the
// native program finds it. Started without the launcher, the program takes
// the streams as node gives them. Bit n: stream n.
EM_JS(int, NodeClosedStreams, (), {
  let closed = 0;
  try {
    const named = process.env.QORCALC_CLI_CLOSED_STREAMS || '';
    for (let fd = 0; fd <= 2; ++fd) {
      if (named.includes(String(fd))) closed |= 1 << fd;
    }
  } catch (e) {
  }
  return closed;
});

int closedStreams = 0;

bool Closed(int stream) { return stream >= 0 && stream <= 2 && (closedStreams & (1 << stream)) != 0; }

}  // namespace

void PrepareStandardStreams() { closedStreams = NodeClosedStreams(); }
#else
namespace {

// The system itself answers for a closed stream.
bool Closed(int) { return false; }

}  // namespace

void PrepareStandardStreams() {}
#endif

std::ptrdiff_t ReadStream(int stream, char* buffer, std::size_t size) {
  if (Closed(stream)) {
    errno = EBADF;
    return -1;
  }
  return read(stream, buffer, size);
}

std::ptrdiff_t WriteStream(int stream, const char* bytes, std::size_t size) {
  if (Closed(stream)) {
    errno = EBADF;
    return -1;
  }
  return write(stream, bytes, size);
}

#if defined(__EMSCRIPTEN__)
// On WebAssembly under node the streams are node's own, which the C library
// cannot look at: node compares them.
EM_JS(int, SameNodeStream, (int a, int b), {
  try {
    const fs = require('fs');
    const sa = fs.fstatSync(a);
    const sb = fs.fstatSync(b);
    return sa.dev === sb.dev && sa.ino === sb.ino ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

bool SameDestination(int a, int b) { return !Closed(a) && !Closed(b) && SameNodeStream(a, b) != 0; }
#else
bool SameDestination(int a, int b) {
  struct stat sa {}, sb {};
  if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
#endif

std::vector<std::string> ArgumentWords(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

#if defined(__EMSCRIPTEN__)
namespace {

// Under node the C library's environment is a made-up one of its own: the
// variable comes from node's, copied into the buffer. Its length in bytes,
// or -1 when it is not set.
EM_JS(int, NodeVariable, (const char* name, char* buffer, int size), {
  try {
    const value = process.env[UTF8ToString(name)];
    if (value === undefined) return -1;
    stringToUTF8(value, buffer, size);
    return lengthBytesUTF8(value);
  } catch (e) {
    return -1;
  }
});

}  // namespace

std::vector<std::string> UserLanguages() {
  std::vector<std::string> values;
  return PosixLanguagePreferences([&values](const char* name) -> const char* {
    std::string value(64, '\0');
    int length = NodeVariable(name, value.data(), static_cast<int>(value.size()));
    if (length >= static_cast<int>(value.size())) {
      value.assign(static_cast<std::size_t>(length) + 1, '\0');
      length = NodeVariable(name, value.data(), static_cast<int>(value.size()));
    }
    if (length < 0) return nullptr;
    value.resize(static_cast<std::size_t>(length));
    values.push_back(std::move(value));
    return values.back().c_str();
  });
}
#else
std::vector<std::string> UserLanguages() {
  return PosixLanguagePreferences([](const char* name) { return std::getenv(name); });
}
#endif

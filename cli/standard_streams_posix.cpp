#include <sys/stat.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "cli/standard_streams.h"

void PrepareStandardStreams() {}

std::ptrdiff_t ReadStream(int stream, char* buffer, std::size_t size) { return read(stream, buffer, size); }

std::ptrdiff_t WriteStream(int stream, const char* bytes, std::size_t size) { return write(stream, bytes, size); }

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

bool SameDestination(int a, int b) { return SameNodeStream(a, b) != 0; }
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

#include <sys/stat.h>
#include <unistd.h>

#include "cli/standard_streams.h"

void PrepareStandardStreams() {}

std::ptrdiff_t ReadStream(int stream, char* buffer, std::size_t size) { return read(stream, buffer, size); }

std::ptrdiff_t WriteStream(int stream, const char* bytes, std::size_t size) { return write(stream, bytes, size); }

bool SameDestination(int a, int b) {
  struct stat sa {}, sb {};
  if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::vector<std::string> ArgumentWords(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

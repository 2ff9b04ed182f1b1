#pragma once
// Standard input, output and error and the command line as qorcalc-cli
// meets them, and the user's languages, on POSIX systems and on Windows alike: bytes pass in and out
// unchanged, and the arguments arrive in UTF-8. Each system has its own
// source file; the program's behaviour is the same on both.

#include <cstddef>
#include <string>
#include <vector>

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Makes the three streams carry bytes unchanged (on Windows, no line-ending
// translation) and, under node, takes the ones that the launcher found
// closed when the program started, which then fail as they do natively.
void PrepareStandardStreams();

// As read(2) and write(2): the bytes read (0 at the end) or written, or -1
// with errno set.
std::ptrdiff_t ReadStream(int stream, char* buffer, std::size_t size);
std::ptrdiff_t WriteStream(int stream, const char* bytes, std::size_t size);

// Whether two streams lead to the same place: one terminal or console, or
// one file or pipe as after 2>&1.
bool SameDestination(int a, int b);

// The program's arguments after its name, in UTF-8.
std::vector<std::string> ArgumentWords(int argc, char** argv);

// The languages the user prefers, most preferred first, as the system says
// them: on Windows the user's UI languages, elsewhere (and under node)
// gettext's reading of the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG).
std::vector<std::string> UserLanguages();

#pragma once
// The scanned input line: its numbers and its token string, shared by every
// calculation. The calculator's state holds one record; each scan overwrites
// it.

#include <array>
#include <cstdint>

#include "engine/number.h"

// The input line and the memory lines hold at most this many characters.
inline constexpr int kMaxLineCharacters = 149;

// A buffer that reads a whole line: 149 characters of up to four UTF-8 bytes
// each, and the terminating zero.
inline constexpr int kLineBufferBytes = kMaxLineCharacters * 4 + 1;

// A line of 149 characters holds at most 75 numbers (one-digit numbers with
// single spaces between them).
inline constexpr int kNumberCapacity = 80;

// A line yields at most one token per character, so the token string has room
// for every token of the longest line: a sum of 75 one-digit numbers is 149.
inline constexpr int kTokenCapacity = kMaxLineCharacters + 1;

struct ScannedInput {
  std::array<ExtendedNumber, kNumberCapacity> numbers;  // values in input order
  std::array<char, kTokenCapacity> tokens;           // 'N' for a number, else the operator
  std::int16_t numberCount;
  std::int16_t tokenCount;
};

// The record before any scan and after "Clear": every number 0, every token
// '#', both counts 0.
ScannedInput ClearedScannedInput();

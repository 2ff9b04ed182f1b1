/*
 * Builds the blank record explicitly, since ScannedInput's members have no default values.
 */
#include "engine/scanned_input.h"

ScannedInput ClearedScannedInput() {
  ScannedInput record;
  record.numbers.fill(ExtendedNumber{0});
  record.tokens.fill('#');
  record.numberCount = 0;
  record.tokenCount = 0;
  return record;
}

#include "engine/scanned_input.h"

void ClearScannedInput(ScannedInput& record) {
  record.numbers.fill(ExtendedNumber{0});
  record.tokens.fill('#');
  record.numberCount = 0;
  record.tokenCount = 0;
}

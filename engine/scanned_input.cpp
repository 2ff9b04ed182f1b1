#include "engine/scanned_input.h"

void ClearScannedInput(ScannedInput& record) {
  record.numbers.fill(0.0L);
  record.tokens.fill('#');
  record.numberCount = 0;
  record.tokenCount = 0;
}

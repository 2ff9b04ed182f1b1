#include "engine/calculation_state.h"

ScannedInput scannedInput{};
ExtendedNumber lastResult = 0;

void ResetCalculation() {
  ClearScannedInput(scannedInput);
  lastResult = 0;
}

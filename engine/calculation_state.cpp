#include "engine/calculation_state.h"

ScannedInput scannedInput{};
long double lastResult = 0.0L;

void ResetCalculation() {
  ClearScannedInput(scannedInput);
  lastResult = 0.0L;
}

// The calculator as the program starts it, reporting the moment its window
// is first painted; scripts/measure_startup_windows.sh runs it under Wine.

#include "first_paint.h"
#include "resources/calculator_resources.h"
#include "window/calculator.h"

int main() {
  ReportFirstPaint();
  return RunProgram(kCalculatorResources, WinMain);
}

// The calculator as a test build whose high-contrast setting is the value
// HighContrast (a DWORD, 1: on) under HKCU\Software\QORCALC tests, read each
// time the calculator asks: Wine 8's SystemParametersInfo always answers
// that high contrast is off, and cannot be told otherwise. theme_test.sh
// turns it on and off with `wine reg add` and the system's settings-change
// message.

#include "platform/win32/high_contrast_answer.h"
#include "resources/calculator_resources.h"
#include "window/calculator.h"

bool TestHighContrast();  // test_high_contrast.cpp

int main() {
  AnswerHighContrastWith(TestHighContrast);
  return RunProgram(kCalculatorResources, WinMain);
}

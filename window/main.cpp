#include "resources/calculator_resources.h"
#include "window/calculator.h"

int main() { return RunProgram(kCalculatorResources, WinMain); }

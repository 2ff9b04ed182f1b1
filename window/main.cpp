#include "resources/calculator_resources.h"
#include "window/calculator.h"

int main(int argc, char** argv) {
  return RunProgram(kCalculatorResources, WinMain, {argc, argv}, AnswerCommandLine);
}

#include "window/calculator.h"

int main(int, char** argv) { return RunProgram(argv[0], WinMain); }

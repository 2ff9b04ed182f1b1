#pragma once
// The command line on Win32: the program's arguments as the system gives
// them, and a program's answer to them shown on the desktop.

#include <string>
#include <vector>

#include "platform/window_api.h"

// The arguments after the program's name, split as the system splits its
// wide command line, in UTF-8.
std::vector<std::string> CommandLineArguments();

// Shows the text of a ShowText answer in a message box of its own, its
// paragraphs' lines joined for the box to wrap.
void ShowAnswerInMessageBox(const CommandLineAnswer& answer);

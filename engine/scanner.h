#pragma once
// The input scanner: turns the text of the input line into numbers and
// operator tokens and checks them.

#include <string_view>

#include "engine/alerts.h"
#include "engine/scanned_input.h"

// Scans a line's text (UTF-8; only its first 149 characters count, as the
// input line holds no more) into the record, adding an alert for each error
// in the order in which they are found. Answers whether no alert was found.
bool ScanLine(std::string_view line, ScannedInput& record, AlertList& alerts);

// How many characters the line has, counted as the input line counts them: a
// byte that is not part of a well-formed UTF-8 character is one character.
int CountLineCharacters(std::string_view line);

#pragma once
// The system's high-contrast setting as the dialog's theme reads it: the
// system's own answer (SystemParametersInfo), unless a test build gives its
// own, as Wine always answers "off".

using HighContrastAnswer = bool (*)();

// nullptr: the system's answer again.
void AnswerHighContrastWith(HighContrastAnswer answer);

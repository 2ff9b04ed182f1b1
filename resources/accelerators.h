#pragma once
// The calculator's keyboard shortcuts, the accelerator table "QORCALC": one
// for each of the 34 buttons and one that copies the result line; and the
// keys its message loop takes for a control itself.

#include <span>

#include "platform/resources.h"

extern const AcceleratorTable kCalculatorAccelerators;

// Up and Down in the input line, which the message loop takes before the
// shortcuts and the dialog keys to bring back the line's earlier lines
// (RecallInputLine, window/input_history.h).
extern const std::span<const LoopKey> kCalculatorLoopKeys;

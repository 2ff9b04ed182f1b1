#pragma once
// The calculator's keyboard shortcuts, the accelerator table "QORCALC": one
// for each of the 34 buttons and one that copies the result line.

#include "platform/resources.h"

extern const AcceleratorTable kCalculatorAccelerators;

#pragma once
// The calculator's dialog template "QORCALC" as data: the dialog's own style,
// size, class, caption and font, and its 41 controls in template order (which
// is also the Tab order and the order in which they are stacked).

#include "platform/resources.h"

extern const DialogTemplate kCalculatorDialog;

#pragma once
// The calculator's icon group "QORCALC": one 32 x 32 image in two colours and
// one in 16 colours, each kept as XPM text under resources/icon/.

#include "platform/resources.h"

extern const IconGroup kCalculatorIcon;

#pragma once
// The calculator's icon group "QORCALC": one 32 x 32 image in two colours and
// one in 16 colours, and the 16 x 16 and 24 x 24 images in 16 colours that
// title bars and task bars show, each kept as XPM text under resources/icon/.

#include "platform/resources.h"

extern const IconGroup kCalculatorIcon;

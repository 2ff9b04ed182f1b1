#include "resources/icon_group.h"

#include <array>

namespace {
#include "icon/qorcalc-16-color.xpm"
#include "icon/qorcalc-24-color.xpm"
#include "icon/qorcalc-32-color.xpm"
#include "icon/qorcalc-32-mono.xpm"

const std::array<IconImage, 4> kImages{{
    {32, 32, 2, qorcalc_32_mono_xpm},
    {32, 32, 16, qorcalc_32_color_xpm},
    {16, 16, 16, qorcalc_16_color_xpm},
    {24, 24, 16, qorcalc_24_color_xpm},
}};
}  // namespace

const IconGroup kCalculatorIcon{"QORCALC", kImages};

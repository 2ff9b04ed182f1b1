#include "resources/icon_group.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {
#include "resources/icon/qorcalc-32-color.xpm"
#include "resources/icon/qorcalc-32-mono.xpm"

const std::array<IconImage, 2> kImages{{
    {32, 32, 2, qorcalc_32_mono_xpm},
    {32, 32, 16, qorcalc_32_color_xpm},
}};

const IconGroup kCalculatorIcon{"QORCALC", kImages};

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}
}  // namespace

const IconGroup* FindIconGroup(std::string_view name) {
  return SameName(name, kCalculatorIcon.name) ? &kCalculatorIcon : nullptr;
}

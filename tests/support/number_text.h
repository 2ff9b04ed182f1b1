#pragma once
// The number nearest to a decimal text, for the tests and benchmarks that
// need values no line of the calculator can type: "1e4000", the largest
// number, subnormals. The calculator reads its own number texts itself.

#include <cstddef>
#include <string_view>

#include "engine/number.h"

// The longest text NumberFromText reads.
inline constexpr std::size_t kMaxNumberTextLength = 63;

// The number nearest to a text of an optional '-', digits with at most one
// point, and an optional exponent ("-12.5", ".5", "1e72", "3.3e-4932"),
// rounded as every step of the calculator rounds: a subnormal below the
// smallest normal number, infinity past the largest, zero below half the
// smallest subnormal, with the text's sign. Any other text, or one longer
// than kMaxNumberTextLength, is refused: std::invalid_argument.
ExtendedNumber NumberFromText(std::string_view text);

// The formatter against an independent reference: any finite value of the
// 80-bit type, made from the input's bytes (significand, exponent, sign), in
// the result line's form and with each count of decimals, on both paths of
// the digits: the fast one and the exact expansion it falls back on.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/formatter.h"
#include "formatter_reference.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  std::uint64_t significand = 0;
  std::memcpy(&significand, data, 8);
  std::uint16_t exponentBits = 0;
  std::memcpy(&exponentBits, data + 8, 2);
  // Exponents over the whole range, subnormals included, for one value in
  // 32 (each costs thousands of digits); values near the places the
  // layout changes (10^-10, 10^12, 10^21, 10^69) are the common ones, from
  // exponents within 2^8 of 2^0.
  const bool wide = (exponentBits & 0xF800) == 0xF800;
  const int exponent = wide ? static_cast<int>(exponentBits % 32900) - 16445 - 63
                            : static_cast<int>((exponentBits >> 1) % 512) - 256 - 63;
  long double value = std::ldexp(static_cast<long double>(significand), exponent);
  if (exponentBits & 1) value = -value;
  if (!std::isfinite(value)) return 0;

  const FormatterReference reference(value);
  const std::string expected = reference.Result();
  for (const DigitPath path : {DigitPath::Fast, DigitPath::Exact}) {
    const char* const name = path == DigitPath::Fast ? "fast" : "exact";
    const std::string shown(FormatResult(value, path).view());
    FUZZ_CHECK(shown == expected, "%La shows \"%s\" on the %s path, the reference \"%s\"", value, shown.c_str(), name,
               expected.c_str());
    const std::string problem = ShownTextProblem(shown);
    FUZZ_CHECK(problem.empty(), "%La shows \"%s\": %s", value, shown.c_str(), problem.c_str());

    // Each count of decimals; for the values of the whole range, whose texts
    // cost thousands of digits each, the result line's text alone.
    for (int places = 0; places <= 9 && !wide; ++places) {
      // Beyond the 79 characters of the result buffer, the scientific form.
      std::string fixed = reference.Fixed(places);
      if (fixed.size() > 79) fixed = reference.Scientific();
      const std::string text(FormatFixed(value, places, path).view());
      FUZZ_CHECK(text == fixed, "%La at %d places is \"%s\" on the %s path, the reference \"%s\"", value, places,
                 text.c_str(), name, fixed.c_str());
    }
  }
  return 0;
}

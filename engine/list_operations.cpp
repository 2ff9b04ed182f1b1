#include "engine/list_operations.h"

#include <cstddef>


namespace {

// The length and weight factors are doubles, each the double nearest to its
// decimal; they are widened to the calculator's numbers exactly when used, so "1" metre
// in yards shows "1.093613298" and large inputs show the digits the double
// gives.
constexpr double kInchToCm = 2.54;
constexpr double kCmToInch = 0.3937;
constexpr double kYardToMetre = 0.9144;
constexpr double kMetreToYard = 1.0936132983377;
constexpr double kMileToKm = 1.60934;
constexpr double kKmToMile = 0.621371;
constexpr double kPoundToKilo = 0.453592;
constexpr double kKiloToPound = 2.204622;

ExtendedNumber Widened(double factor) { return ExtendedNumber{factor}; }

// The constants of the temperature formulas, converted exactly.
const ExtendedNumber kFive = 5;
const ExtendedNumber kNine = 9;
const ExtendedNumber kThirtyTwo = 32;
const ExtendedNumber kZero = 0;

ExtendedNumber Convert(CalculationCommand command, const ExtendedNumber& x) {
  using enum CalculationCommand;
  switch (command) {
    case FahrenheitToCelsius: return ((x - kThirtyTwo) * kFive) / kNine;
    case CelsiusToFahrenheit: return ((x * kNine) / kFive) + kThirtyTwo;
    case InchToCm: return x * Widened(kInchToCm);
    case CmToInch: return x * Widened(kCmToInch);
    case YardToMetre: return x * Widened(kYardToMetre);
    case MetreToYard: return x * Widened(kMetreToYard);
    case MileToKm: return x * Widened(kMileToKm);
    case KmToMile: return x * Widened(kKmToMile);
    case PoundToKilo: return x * Widened(kPoundToKilo);
    case KiloToPound: return x * Widened(kKiloToPound);
    default: return x;
  }
}

}  // namespace

ListResult ComputeListOperation(const ScannedInput& record, CalculationCommand command) {
  using enum CalculationCommand;
  ListResult result;
  const int n = record.numberCount;
  if (n == 0) return result;  // a line without numbers gives 0 for every command
  const auto x = [&](int i) { return record.numbers[static_cast<std::size_t>(i)]; };

  ExtendedNumber v = x(0);
  switch (command) {
    case Add:
      for (int i = 1; i < n; ++i) v = v + x(i);
      break;
    case Subtract:
      for (int i = 1; i < n; ++i) v = v - x(i);
      break;
    case Multiply:
      for (int i = 1; i < n; ++i) v = v * x(i);
      break;
    case Divide:
      // The first number is no divisor: "0 5" is 0, "5 0" is refused.
      for (int i = 1; i < n; ++i) {
        if (x(i) == kZero) {
          result.divideByZero = true;
          return result;
        }
      }
      for (int i = 1; i < n; ++i) v = v / x(i);
      break;
    case Mean:
      for (int i = 1; i < n; ++i) v = v + x(i);
      v = v / ExtendedNumber(n);
      break;
    case Min:
      for (int i = 1; i < n; ++i) {
        if (x(i) < v) v = x(i);
      }
      break;
    case Max:
      for (int i = 1; i < n; ++i) {
        if (x(i) > v) v = x(i);
      }
      break;
    default:
      v = Convert(command, v);  // the numbers after the first are ignored
      break;
  }
  result.value = v;
  return result;
}

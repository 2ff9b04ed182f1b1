#pragma once
// The calculator's 19 calculation commands as the engine names them: "=",
// "Ratio", the seven list operations and the ten unit conversions. The name
// a command line gives each is in engine/command_names.h; which button of
// the dialog sends which is the window's business.

#include <cstdint>

enum class CalculationCommand : std::uint8_t {
  Equals,
  Ratio,
  // The list operations, on the bare list of the line's numbers.
  Add,
  Subtract,
  Multiply,
  Divide,
  Mean,
  Min,
  Max,
  // The unit conversions of the line's first number, each beside its inverse.
  FahrenheitToCelsius,
  CelsiusToFahrenheit,
  InchToCm,
  CmToInch,
  YardToMetre,
  MetreToYard,
  MileToKm,
  KmToMile,
  PoundToKilo,
  KiloToPound,
};

// The commands are numbered from 0 in the order above, "=" first.
inline constexpr int kCalculationCommandCount = static_cast<int>(CalculationCommand::KiloToPound) + 1;

#pragma once
// The ratio solver: "(A=B)(C=D)" with one place a '?', meaning A : B = C : D.

#include <optional>

#include "engine/alerts.h"
#include "engine/scanned_input.h"

struct RatioResult {
  ExtendedNumber value = 0;
  std::optional<AlertKind> alert;  // a form or zero error; value is then 0
};

// Solves the proportion of a record that the scanner accepted.
RatioResult SolveRatioRecord(const ScannedInput& record);

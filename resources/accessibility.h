#pragma once
// What assistive technology announces for each control of the calculator
// dialog: a short name and a description of what the control does. The
// captions the user sees are not changed by these.

#include <span>

#include "platform/resources.h"
#include "resources/control_ids.h"

// The texts of the dialog's 41 controls, as the windowing layer takes them.
extern const std::span<const ControlAccessibility> kControlAccessibility;

struct AccessibleText {
  const char* name;
  const char* description;
};

// The name and description of the control; both are empty texts ("") for an
// identifier that is not one of the dialog's 41 controls.
AccessibleText AccessibleTextOf(ControlId id);

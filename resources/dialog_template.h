#pragma once
// The calculator's dialog template "QORCALC" as data: the dialog's own style,
// size, class, caption and font, and its 41 controls in template order (which
// is also the Tab order and the order in which they are stacked).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/window_api.h"
#include "resources/control_ids.h"

enum class ControlClass : std::uint8_t { Edit, Button };

// One control. Its rectangle is in dialog units: a horizontal unit is a
// quarter of the dialog font's average character width, a vertical unit an
// eighth of the font's height.
struct ControlTemplate {
  ControlId id;
  ControlClass controlClass;
  std::string_view caption;  // spaces kept exactly
  std::int16_t x, y, width, height;
  std::uint32_t style;
};

struct DialogTemplate {
  std::string_view name;       // the template's resource name
  std::uint32_t style;
  std::int16_t x, y, width, height;
  std::string_view className;  // the window class, compared without regard to case
  std::string_view caption;
  std::int16_t fontPoints;
  std::string_view fontName;   // "System": the desktop's default user-interface font
  std::span<const ControlTemplate> controls;
};

// The template of the given name, or nullptr; names compare without regard
// to case.
const DialogTemplate* FindDialogTemplate(std::string_view name);

// The calculator's dialog.
extern const DialogTemplate kCalculatorDialog;

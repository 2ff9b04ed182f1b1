// Every button runs from the keyboard: Alt and a letter, and Shift for the
// other half of a pair (the reverse conversion, Max after Min, "S" after "R"
// of the same memory row). The digits are the keys of the main row. Keys the
// edit lines use (typing, Ctrl with a letter, Home, End, the arrows) and keys
// that desktops and browsers keep for themselves (Alt+D, Alt+E, Alt+F, the
// F-keys but F1, Ctrl+Alt) are left alone.

#include "resources/accelerators.h"

#include <array>

#include "platform/window_api.h"
#include "resources/control_ids.h"

namespace {

constexpr std::uint8_t kAlt = FALT;
constexpr std::uint8_t kAltShift = FALT | FSHIFT;

constexpr std::uint16_t Key(WPARAM key) { return static_cast<std::uint16_t>(key); }

constexpr std::array<Accelerator, 35> kShortcuts{{
    // Enter is "=", as the dialog's own Enter is.
    {0, Key(VK_RETURN), IDC_EQUALS},
    {kAlt, 'R', IDC_RATIO},

    // The list operations.
    {kAlt, 'A', IDC_ADD},
    {kAlt, 'S', IDC_SUBTRACT},
    {kAlt, 'X', IDC_MULTIPLY},
    {kAlt, 'V', IDC_DIVIDE},
    {kAlt, 'M', IDC_MEAN},
    {kAlt, 'N', IDC_MIN},
    {kAltShift, 'N', IDC_MAX},

    // The unit conversions: the first way with Alt, back with Shift too.
    {kAlt, 'T', IDC_F_TO_C},
    {kAltShift, 'T', IDC_C_TO_F},
    {kAlt, 'I', IDC_INCH_TO_CM},
    {kAltShift, 'I', IDC_CM_TO_INCH},
    {kAlt, 'Y', IDC_YARD_TO_METRE},
    {kAltShift, 'Y', IDC_METRE_TO_YARD},
    {kAlt, 'L', IDC_MILE_TO_KM},
    {kAltShift, 'L', IDC_KM_TO_MILE},
    {kAlt, 'O', IDC_POUND_TO_KILO},
    {kAltShift, 'O', IDC_KILO_TO_POUND},

    {kAlt, 'P', IDC_PI},

    // The memory rows by their numbers: recall with Alt, store with Shift too.
    {kAlt, '1', IDC_RECALL1},
    {kAltShift, '1', IDC_STORE1},
    {kAlt, '2', IDC_RECALL2},
    {kAltShift, '2', IDC_STORE2},
    {kAlt, '3', IDC_RECALL3},
    {kAltShift, '3', IDC_STORE3},
    {kAlt, '4', IDC_RECALL4},
    {kAltShift, '4', IDC_STORE4},
    {kAlt, '5', IDC_RECALL5},
    {kAltShift, '5', IDC_STORE5},

    // The window's own commands, and the copy of the result line.
    {kAlt, Key(VK_DELETE), IDC_CLEAR},
    {0, Key(VK_F1), IDC_HELP},
    {kAlt, 'B', IDC_ABOUT},
    {kAlt, 'Q', IDC_QUIT},
    {kAlt, 'C', IDC_COPY_RESULT},
}};

}  // namespace

const AcceleratorTable kCalculatorAccelerators{"QORCALC", kShortcuts};

namespace {

constexpr std::array<LoopKey, 2> kLoopKeys{{
    {IDC_INPUT, Key(VK_UP)},
    {IDC_INPUT, Key(VK_DOWN)},
}};

}  // namespace

const std::span<const LoopKey> kCalculatorLoopKeys{kLoopKeys};

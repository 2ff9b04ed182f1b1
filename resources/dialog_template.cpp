#include "resources/dialog_template.h"

#include <array>

#include "platform/window_api.h"
#include "resources/control_ids.h"

namespace {

constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
constexpr std::uint32_t kLine = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr std::uint32_t kButton = kChild | BS_PUSHBUTTON;

constexpr ControlClass kEdit = ControlClass::Edit;
constexpr ControlClass kPush = ControlClass::Button;

// The panel reads row by row between the input line at the top and the result
// line at the bottom; the order below is the template's, not the panel's.
constexpr std::array<ControlTemplate, 41> kControls{{
    {IDC_INPUT, kEdit, "", 9, 7, 211, 12, kLine},
    {IDC_CLEAR, kPush, "Clear", 188, 24, 32, 14, kButton | WS_TABSTOP},
    {IDC_MEMORY1, kEdit, "", 138, 25, 32, 12, kLine},
    {IDC_MEMORY2, kEdit, "", 138, 41, 32, 12, kLine},
    {IDC_MEMORY3, kEdit, "", 138, 57, 32, 12, kLine},
    {IDC_MEMORY4, kEdit, "", 138, 73, 32, 12, kLine},
    {IDC_MEMORY5, kEdit, "", 138, 89, 32, 12, kLine},
    {IDC_EQUALS, kPush, "=", 28, 24, 32, 14, kButton},
    {IDC_ADD, kPush, "+", 9, 24, 14, 14, kButton},
    {IDC_SUBTRACT, kPush, "-", 9, 40, 14, 14, kButton},
    {IDC_MULTIPLY, kPush, "*", 9, 56, 14, 14, kButton},
    {IDC_DIVIDE, kPush, "/", 9, 72, 14, 14, kButton},
    {IDC_PI, kPush, "Pi", 9, 88, 14, 14, kButton},
    {IDC_RATIO, kPush, "Ratio", 28, 40, 32, 14, kButton},
    {IDC_MEAN, kPush, "Mean", 28, 56, 32, 14, kButton},
    {IDC_MIN, kPush, "Min", 28, 72, 32, 14, kButton},
    {IDC_MAX, kPush, "Max", 28, 88, 32, 14, kButton},
    {IDC_F_TO_C, kPush, "     F    >", 65, 24, 28, 14, kButton},
    {IDC_C_TO_F, kPush, "<  oC    ", 92, 24, 28, 14, kButton},
    {IDC_INCH_TO_CM, kPush, "  Inch  >", 65, 40, 28, 14, kButton},
    {IDC_CM_TO_INCH, kPush, "<  CM   ", 92, 40, 28, 14, kButton},
    {IDC_YARD_TO_METRE, kPush, "  Yard >", 65, 56, 28, 14, kButton},
    {IDC_METRE_TO_YARD, kPush, "< Metre", 92, 56, 28, 14, kButton},
    {IDC_MILE_TO_KM, kPush, "  Mile  >", 65, 72, 28, 14, kButton},
    {IDC_KM_TO_MILE, kPush, "<  KM   ", 92, 72, 28, 14, kButton},
    {IDC_POUND_TO_KILO, kPush, " Pound>", 65, 88, 28, 14, kButton},
    {IDC_KILO_TO_POUND, kPush, "<  Kilo  ", 92, 88, 28, 14, kButton},
    {IDC_QUIT, kPush, "Quit", 188, 88, 32, 14, kButton},
    {IDC_RESULT, kEdit, "", 9, 111, 211, 12, kChild | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {IDC_ABOUT, kPush, "About", 188, 56, 32, 14, kButton},
    {IDC_HELP, kPush, "Help", 188, 40, 32, 14, kButton},
    {IDC_STORE1, kPush, "S", 125, 24, 14, 14, kButton},
    {IDC_RECALL1, kPush, "R", 169, 24, 14, 14, kButton},
    {IDC_STORE2, kPush, "S", 125, 40, 14, 14, kButton},
    {IDC_RECALL2, kPush, "R", 169, 40, 14, 14, kButton},
    {IDC_STORE3, kPush, "S", 125, 56, 14, 14, kButton},
    {IDC_RECALL3, kPush, "R", 169, 56, 14, 14, kButton},
    {IDC_STORE5, kPush, "S", 125, 88, 14, 14, kButton},
    {IDC_RECALL5, kPush, "R", 169, 88, 14, 14, kButton},
    {IDC_STORE4, kPush, "S", 125, 72, 14, 14, kButton},
    {IDC_RECALL4, kPush, "R", 169, 72, 14, 14, kButton},
}};

}  // namespace

// A window with a caption, a system menu and a minimize box, made hidden and
// shown by the program; no maximize box and no sizing border.
const DialogTemplate kCalculatorDialog{
    "QORCALC",
    WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT,
    CW_USEDEFAULT, 0, 229, 136,
    "QORCalc",
    "QOR Calculator",
    8, "System",
    kControls,
};

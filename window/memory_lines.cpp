#include <array>
#include <cassert>

#include "window/calculator.h"
#include "window/dialog_calculation.h"
#include "window/input_history.h"

namespace {

// The five rows, top to bottom. Rows 4 and 5 run against the order of the
// identifiers: row 4 is line 1008 with buttons 54 and 55, row 5 is line 1007
// with buttons 52 and 53.
struct MemoryRow {
  ControlId store;
  ControlId recall;
  ControlId line;
};

constexpr std::array<MemoryRow, 5> kMemoryRows{{
    {IDC_STORE1, IDC_RECALL1, IDC_MEMORY1},
    {IDC_STORE2, IDC_RECALL2, IDC_MEMORY2},
    {IDC_STORE3, IDC_RECALL3, IDC_MEMORY3},
    {IDC_STORE4, IDC_RECALL4, IDC_MEMORY4},
    {IDC_STORE5, IDC_RECALL5, IDC_MEMORY5},
}};

const MemoryRow* RowOfButton(ControlId button) {
  for (const MemoryRow& row : kMemoryRows) {
    if (row.store == button || row.recall == button) return &row;
  }
  return nullptr;
}

}  // namespace

void StoreMemory(HWND dialog, ControlId storeButton) {
  const MemoryRow* row = RowOfButton(storeButton);
  assert(row != nullptr && "StoreMemory takes the \"S\" button of a memory row");
  if (row == nullptr) return;
  // The text the result line shows for the last result, caret at the line's
  // start.
  ShowResult(dialog, calculatorState, calculatorState.lastResult, row->line);
}

void RecallMemory(HWND dialog, ControlId recallButton) {
  const MemoryRow* row = RowOfButton(recallButton);
  assert(row != nullptr && "RecallMemory takes the \"R\" button of a memory row");
  if (row == nullptr) return;
  // The input line keeps its caret and selection while the "R" button has the
  // focus, so both insertions land where the user left the input line; its
  // limit cuts what would not fit.
  SendDlgItemMessage(dialog, IDC_INPUT, EM_REPLACESEL, 0, TextParameter(" "));
  std::array<char, kLineBufferBytes> text{};
  GetDlgItemText(dialog, row->line, text.data(), static_cast<int>(text.size()));
  SendDlgItemMessage(dialog, IDC_INPUT, EM_REPLACESEL, 0, TextParameter(text.data()));
}

void ClearAll(HWND dialog) {
  const HWND input = GetDlgItem(dialog, IDC_INPUT);
  assert(input != nullptr && "the calculator's dialog has its input line");
  ShowClearedCalculator(dialog, calculatorState);
  // The earlier lines stay; Up starts again from the most recent one.
  inputHistory.StartOver();
  SetFocus(input);
}

#include "dialog_template.h"

#include <string_view>

#include "platform/resources.h"
#include "wide_text.h"

namespace {

// The predefined classes of the controls, by their atoms.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;

class TemplateWriter {
 public:
  void Word(WORD value) { words_.push_back(value); }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  void Short(std::int16_t value) { Word(static_cast<WORD>(value)); }
  // A zero-terminated UTF-16 text.
  void Text(std::string_view utf8) {
    for (wchar_t unit : WideText(utf8)) Word(static_cast<WORD>(unit));
    Word(0);
  }
  void AlignToDword() {
    if (words_.size() % 2 != 0) Word(0);
  }
  std::vector<WORD> Take() { return std::move(words_); }

 private:
  std::vector<WORD> words_;
};

}  // namespace

std::vector<WORD> SystemDialogTemplate(const DialogTemplate& dialogTemplate) {
  TemplateWriter out;
  out.Dword(dialogTemplate.style);
  out.Dword(0);  // no extended style
  out.Word(static_cast<WORD>(dialogTemplate.controls.size()));
  // An x of CW_USEDEFAULT lets the system place the window.
  out.Short(dialogTemplate.x);
  out.Short(dialogTemplate.y);
  out.Short(dialogTemplate.width);
  out.Short(dialogTemplate.height);
  out.Word(0);  // no menu
  out.Text(dialogTemplate.className);
  out.Text(dialogTemplate.caption);
  if ((dialogTemplate.style & DS_SETFONT) != 0) {
    out.Short(dialogTemplate.fontPoints);
    out.Text(dialogTemplate.fontName == "System" ? std::string_view("MS Shell Dlg") : dialogTemplate.fontName);
  }
  for (const ControlTemplate& control : dialogTemplate.controls) {
    out.AlignToDword();
    out.Dword(control.style);
    out.Dword(0);
    out.Short(control.x);
    out.Short(control.y);
    out.Short(control.width);
    out.Short(control.height);
    out.Word(static_cast<WORD>(control.id));
    out.Word(0xFFFF);
    out.Word(control.controlClass == ControlClass::Edit ? kEditAtom : kButtonAtom);
    out.Text(control.caption);
    out.Word(0);  // no creation data
  }
  return out.Take();
}

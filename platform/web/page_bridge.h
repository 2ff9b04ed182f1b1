#pragma once
// The one boundary between the program (WebAssembly) and the page's script:
// every call from here into the page (page.js, accessible.js, through the
// object QorcalcBridge of page_bridge.js) and every call from the page into
// the program is in page_bridge.cpp. The page builds elements, keeps the
// text fields' text and selection, measures text in its font, runs its
// message box and forwards the user's raw events; whatever is decided about
// them is decided on this side. Text is UTF-8, positions in a line count
// characters (code points).

#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_manager/dialog_manager.h"

namespace page {

// The browser's preferred languages, most wanted first, as it names them
// (BCP 47 tags: navigator.languages, else navigator.language).
std::vector<std::string> PreferredLanguages();
// The page's words besides the dialog's, in the program's language: the
// document's language as a BCP 47 tag ("de", "pt-BR"), the footer's link,
// and how a line's description joins its whole text ("%s" each).
struct PageWords {
  std::string_view tag, footer, wholeText;
};
void Speak(const PageWords& words);

// The dialog's section with its caption (also the page's title), the
// client area's colour and font, the template's size in dialog units, and
// its live region.
void MakeDialog(std::string_view caption, COLORREF background, int fontPoints, int unitsWide, int unitsHigh);
// One image of the window's icon as the page's icon: XPM lines.
void AddIcon(int width, int height, std::string_view xpm);
// The colours the page draws the dialog and its boxes in, as custom
// properties of its style sheet: the light theme's caption bar and, for a
// dialog that follows the theme (`dark` not nullptr), the dark theme's
// colours, which the style sheet takes while the browser prefers dark. The
// page's address bar and task switcher take the caption's colour of the
// theme in use. While the browser forces its own colours, they are drawn.
void UseColours(const DialogColours& light, const DialogColours* dark);
struct ControlTexts {
  std::string_view caption, name, description;
  std::string_view shortcut;  // as aria-keyshortcuts writes it; "" for none
  bool wholeTextWhenHidden = false;
};
void MakeControl(int id, bool isButton, bool readOnly, PixelRect rect, const ControlTexts& texts);
// The dialog's caption (and the page's title), and a control's caption (a
// button's; a line keeps its text), name and description, anew: the
// program's language changed.
void Retitle(std::string_view caption);
// The dialog's caption as the page shows it last, which is the page's title.
std::string_view Title();
void Retext(int id, const ControlTexts& texts);
// A control to its rectangle; the dialog (id kDialog) its client size.
inline constexpr int kDialog = -1;
void Place(int id, PixelRect rect);
void Show(bool shown);
void RemoveDialog();

// The page's focus and lines as the program last learnt them hold until it
// waits, runs a box or changes them: asked again, they cost no call.
void Focus(int id);  // kDialog: no control
// The control with the focus (kDialog: none of the dialog's), and whether
// the focus is in the dialog with no box over it.
int Focused(bool& active);

LineContent Read(int id);
void Select(int id, int anchor, int caret);
void ReplaceSelection(int id, std::string_view text);
void CopyToClipboard(std::string_view text);

// The modal box, with the sign of its style's icon (the exclamation or the
// information sign, or none) and its button's caption; returns once closed.
void RunModalBox(std::string_view text, std::string_view caption, UINT style, std::string_view ok);
// Waits until the page has handed the program input (or after
// `milliseconds`; negative: no limit). As the program goes on after a wait
// or a box, the dialog manager hears of the keys and pointer buttons the
// page noted meanwhile (InputArrived), which do not call the program one
// by one.
void Wait(int milliseconds);

void Announce(std::string_view text);

// A text's width in the dialog's font, in pixels with their fractions, and
// the font's line height.
double TextWidth(std::string_view text);
int LineHeight();

// The program has ended: the page says so (the note), with a button that
// starts it again.
void ShowEnded(std::string_view note, std::string_view startAgain);

}  // namespace page

// What the page's raw events become, told by the bridge to whoever started
// it (the page's backend). Each runs while the program waits for the page
// and only posts or notes: what it causes runs when the wait returns.
class PageEvents {
 public:
  // A key went down in the dialog's control `id` (kDialog: in the dialog
  // beside its controls; `key` and `code` as the browser names them):
  // whether the program took it, so that the page holds back the browser's
  // own action.
  virtual bool KeyDown(int id, std::string_view key, std::string_view code, std::uint8_t modifiers) = 0;
  // A button was pressed (a click, the space bar, assistive technology).
  virtual void ButtonClicked(int id) = 0;
  // The page was shown again, or the dialog pressed beside its controls:
  // whether that is a return to the dialog, which the next wait delivers.
  virtual bool ShownAgain() = 0;
  virtual bool PressedBesideControls() = 0;
  // The browser's languages changed: whether the program is to read them
  // again, which the next wait does.
  virtual bool LanguagesChanged() = 0;
  // Of `inserted` (UTF-16, typed, pasted or dropped into the line), how many
  // units go in, `kept` characters staying besides.
  virtual int FittingInsertion(int id, std::u16string_view inserted, int kept) = 0;

 protected:
  ~PageEvents() = default;
};

namespace page {

// Starts the page's side, which from then on tells `events` what happens.
void Start(PageEvents& events);

}  // namespace page

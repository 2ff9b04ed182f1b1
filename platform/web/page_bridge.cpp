// Every call between the program and the page's script, both ways: the
// EM_JS and EM_ASYNC_JS functions that call the page (always through
// QorcalcBridge, page_bridge.js) and the functions the page calls
// (page_*, exported). No number of the program's interface crosses: the
// page gets texts, pixels, identifiers and yes-or-no, and gives the
// browser's own names of keys.

#include "page_bridge.h"

#include <emscripten.h>

#include <cassert>
#include <string>
#include <vector>

namespace {

// Where the page writes a key's names; a line's text, read; and a text
// being put into a line, grown when a text needs more.
char keyNames[128];
std::vector<char> text(4096);
std::vector<char16_t> units(4096);

EM_JS(void, StartBridge, (char* keyNames, int keyNamesSize, char16_t* units, int unitsSize), {
  QorcalcBridge.start(keyNames, keyNamesSize, units, unitsSize);
});

EM_JS(void, MakePageDialog,
      (const char* caption, int captionLength, int red, int green, int blue, int points, int unitsWide, int unitsHigh),
      {
        QorcalcBridge.makeDialog(UTF8ToString(caption, captionLength), red, green, blue, points, unitsWide,
                                 unitsHigh);
      });

EM_JS(void, AddPageIcon, (int width, int height, const char* xpm, int xpmLength), {
  QorcalcBridge.addIcon(width, height, UTF8ToString(xpm, xpmLength));
});

EM_JS(void, MakePageControl,
      (int id, int isButton, int readOnly, int x, int y, int width, int height, const char* caption,
       int captionLength, const char* name, int nameLength, const char* description, int descriptionLength,
       const char* shortcut, int shortcutLength, int wholeText),
      {
        QorcalcBridge.makeControl(id, isButton != 0, readOnly != 0, x, y, width, height,
                                  UTF8ToString(caption, captionLength), UTF8ToString(name, nameLength),
                                  UTF8ToString(description, descriptionLength),
                                  UTF8ToString(shortcut, shortcutLength), wholeText != 0);
      });

EM_JS(void, PlacePageControl, (int id, int x, int y, int width, int height), {
  QorcalcBridge.place(id, x, y, width, height);
});
EM_JS(void, ShowPageDialog, (int shown), { QorcalcBridge.show(shown != 0); });
EM_JS(void, RemovePageDialog, (), { QorcalcBridge.removeDialog(); });
EM_JS(void, FocusPageControl, (int id), { QorcalcBridge.focus(id); });
EM_JS(int, FocusedPageControl, (int* active), { return QorcalcBridge.focused(active); });

// The line's text into the buffer when it fits (its length in bytes is
// returned either way) and its anchor and caret into positions[0..1].
EM_JS(int, ReadPageLine, (int id, char* buffer, int size, int* positions), {
  return QorcalcBridge.read(id, buffer, size, positions);
});
EM_JS(void, SelectPageLine, (int id, int anchor, int caret), { QorcalcBridge.select(id, anchor, caret); });
EM_JS(void, ReplacePageSelection, (int id, const char* inserted, int length), {
  QorcalcBridge.replaceSelection(id, UTF8ToString(inserted, length));
});
EM_JS(void, CopyToPageClipboard, (const char* copied, int length), {
  QorcalcBridge.copy(UTF8ToString(copied, length));
});

EM_ASYNC_JS(void, RunPageBox, (const char* text, int textLength, const char* caption, int captionLength,
                               const char* sign, int signLength), {
  await QorcalcBridge.messageBox(UTF8ToString(text, textLength), UTF8ToString(caption, captionLength),
                                 UTF8ToString(sign, signLength));
});
EM_ASYNC_JS(void, WaitForPage, (int milliseconds), { await QorcalcBridge.wait(milliseconds); });

EM_JS(void, AnnounceOnPage, (const char* said, int length), { QorcalcBridge.announce(UTF8ToString(said, length)); });
EM_JS(void, MeasurePageFont, (int* measures), { QorcalcBridge.measureFont(measures); });
EM_JS(int, PageCaptionPixels, (const char* caption, int length), {
  return QorcalcBridge.captionPixels(UTF8ToString(caption, length));
});
EM_JS(void, ShowPageEnded, (int exitCode), { QorcalcBridge.ended(exitCode); });

int Length(std::string_view text) { return static_cast<int>(text.size()); }

PageEvents* events = nullptr;

PageEvents& Events() {
  assert(events != nullptr && "the page's side is started before it forwards events");
  return *events;
}

}  // namespace

namespace page {

void Start(PageEvents& told) {
  events = &told;
  StartBridge(keyNames, static_cast<int>(sizeof keyNames), units.data(), static_cast<int>(units.size()));
}

void MakeDialog(std::string_view caption, COLORREF background, int fontPoints, int unitsWide, int unitsHigh) {
  // COLORREF holds red in its low byte, then green and blue.
  MakePageDialog(caption.data(), Length(caption), static_cast<int>(background & 0xFF),
                 static_cast<int>((background >> 8) & 0xFF), static_cast<int>((background >> 16) & 0xFF), fontPoints,
                 unitsWide, unitsHigh);
}

void AddIcon(int width, int height, std::string_view xpm) { AddPageIcon(width, height, xpm.data(), Length(xpm)); }

void MakeControl(int id, bool isButton, bool readOnly, PixelRect rect, const ControlTexts& texts) {
  MakePageControl(id, isButton ? 1 : 0, readOnly ? 1 : 0, rect.x, rect.y, rect.width, rect.height, texts.caption.data(),
                  Length(texts.caption), texts.name.data(), Length(texts.name), texts.description.data(),
                  Length(texts.description), texts.shortcut.data(), Length(texts.shortcut),
                  texts.wholeTextWhenHidden ? 1 : 0);
}

void Place(int id, PixelRect rect) { PlacePageControl(id, rect.x, rect.y, rect.width, rect.height); }
void Show(bool shown) { ShowPageDialog(shown ? 1 : 0); }
void RemoveDialog() { RemovePageDialog(); }
void Focus(int id) { FocusPageControl(id); }

int Focused(bool& active) {
  int inDialog = 0;
  const int id = FocusedPageControl(&inDialog);
  active = inDialog != 0;
  return id;
}

LineContent Read(int id) {
  int positions[2] = {};
  int length = ReadPageLine(id, text.data(), static_cast<int>(text.size()), positions);
  if (length >= static_cast<int>(text.size())) {
    text.resize(static_cast<std::size_t>(length) + 1);
    length = ReadPageLine(id, text.data(), static_cast<int>(text.size()), positions);
  }
  return LineContent{std::string(text.data(), static_cast<std::size_t>(length)), positions[0], positions[1]};
}

void Select(int id, int anchor, int caret) { SelectPageLine(id, anchor, caret); }
void ReplaceSelection(int id, std::string_view inserted) { ReplacePageSelection(id, inserted.data(), Length(inserted)); }
void CopyToClipboard(std::string_view copied) { CopyToPageClipboard(copied.data(), Length(copied)); }

void RunModalBox(std::string_view boxText, std::string_view caption, std::string_view sign) {
  RunPageBox(boxText.data(), Length(boxText), caption.data(), Length(caption), sign.data(), Length(sign));
}

void Wait(int milliseconds) { WaitForPage(milliseconds); }
void Announce(std::string_view said) { AnnounceOnPage(said.data(), Length(said)); }

void MeasureFont(int& lettersWidth, int& lineHeight) {
  int measures[2] = {};
  MeasurePageFont(measures);
  lettersWidth = measures[0];
  lineHeight = measures[1];
}

int CaptionPixels(std::string_view caption) { return PageCaptionPixels(caption.data(), Length(caption)); }
void ShowEnded(int exitCode) { ShowPageEnded(exitCode); }

}  // namespace page

// The page's calls into the program, told to the page's events.
extern "C" {

// A key went down in the dialog: its `key` and `code` are in keyNames, one
// after the other, each ended by a zero.
EMSCRIPTEN_KEEPALIVE int page_key(int shift, int control, int alt, int meta) {
  keyNames[sizeof keyNames - 1] = '\0';
  const std::string_view key(keyNames);
  const std::string_view code(key.size() + 1 < sizeof keyNames ? keyNames + key.size() + 1 : "");
  const std::uint8_t modifiers = (shift != 0 ? kModifierShift : 0) | (control != 0 ? kModifierControl : 0) |
                                 (alt != 0 ? kModifierAlt : 0) | (meta != 0 ? kModifierMeta : 0);
  return Events().KeyDown(key, code, modifiers) ? 1 : 0;
}

// Any other key or pointer button went down or up on the page.
EMSCRIPTEN_KEEPALIVE void page_input() { InputArrived(); }

EMSCRIPTEN_KEEPALIVE void page_click(int id) { Events().ButtonClicked(id); }
EMSCRIPTEN_KEEPALIVE int page_shown() { return Events().ShownAgain() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int page_pressed_beside() { return Events().PressedBesideControls() ? 1 : 0; }

// A text of `length` UTF-16 units in the units buffer goes into line `id`.
EMSCRIPTEN_KEEPALIVE int page_fitting(int id, int length, int kept) {
  return Events().FittingInsertion(id, std::u16string_view(units.data(), static_cast<std::size_t>(length)), kept);
}

// The units buffer, at least `length` long.
EMSCRIPTEN_KEEPALIVE char16_t* page_units(int length) {
  if (length > static_cast<int>(units.size())) units.resize(static_cast<std::size_t>(length));
  return units.data();
}

}  // extern "C"

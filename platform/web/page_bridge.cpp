// Every call between the program and the page's script, both ways: the
// EM_JS and EM_ASYNC_JS functions that call the page (always through
// QorcalcBridge, page_bridge.js) and the functions the page calls
// (page_*, exported). No number of the program's interface crosses: the
// page gets texts, pixels, identifiers and yes-or-no (and, at start, the
// values that stand for no control and for no input), and gives the
// browser's own names of keys.

#include "page_bridge.h"

#include <emscripten.h>

#include <cassert>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where the page writes a key's names; a line's text, read; and a text
// being put into a line, grown when a text needs more.
char keyNames[128];
std::vector<char> text(4096);
std::vector<char16_t> units(4096);

// What the page says for no input since the program last heard.
constexpr int kNoInputSince = -1;

// The signs a message box shows on the page: the style's icon, the page's
// name of it (its style sheet's class draws the shape) and the letter in it.
struct Sign {
  UINT icon;
  std::string_view name;
  std::string_view letter;
};
constexpr Sign kSigns[] = {{MB_ICONEXCLAMATION, "exclamation", "!"}, {MB_ICONINFORMATION, "information", "i"}};

EM_JS(void, StartBridge,
      (char* keyNames, int keyNamesSize, char16_t* units, int unitsSize, int noControl, int noInput,
       const char* signs, int signsLength),
      {
        QorcalcBridge.start(keyNames, keyNamesSize, units, unitsSize, noControl, noInput,
                            UTF8ToString(signs, signsLength));
      });

// The browser's languages, one a line, into the buffer when they fit; their
// length in bytes either way.
EM_JS(int, PageLanguages, (char* buffer, int size), {
  const languages = QorcalcBridge.languages();
  const length = lengthBytesUTF8(languages);
  if (length < size) stringToUTF8(languages, buffer, size);
  return length;
});
EM_JS(void, SpeakOnPage,
      (const char* tag, int tagLength, const char* footer, int footerLength, const char* whole, int wholeLength), {
        QorcalcBridge.speak(UTF8ToString(tag, tagLength), UTF8ToString(footer, footerLength),
                            UTF8ToString(whole, wholeLength));
      });

EM_JS(void, MakePageDialog,
      (const char* caption, int captionLength, int red, int green, int blue, int points, int unitsWide, int unitsHigh),
      {
        QorcalcBridge.makeDialog(UTF8ToString(caption, captionLength), red, green, blue, points, unitsWide,
                                 unitsHigh);
      });

// colours: a custom property's name (without its dashes) and its colour,
// each parted by a space.
EM_JS(void, SetPageColours, (const char* colours, int length), {
  QorcalcBridge.colours(UTF8ToString(colours, length));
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

EM_JS(void, RetitlePageDialog, (const char* caption, int captionLength), {
  QorcalcBridge.retitle(UTF8ToString(caption, captionLength));
});
EM_JS(void, RetextPageControl,
      (int id, const char* caption, int captionLength, const char* name, int nameLength, const char* description,
       int descriptionLength),
      {
        QorcalcBridge.retext(id, UTF8ToString(caption, captionLength), UTF8ToString(name, nameLength),
                             UTF8ToString(description, descriptionLength));
      });

EM_JS(void, PlacePageControl, (int id, int x, int y, int width, int height), {
  QorcalcBridge.place(id, x, y, width, height);
});
EM_JS(void, ShowPageDialog, (int shown), { QorcalcBridge.show(shown != 0); });
EM_JS(void, RemovePageDialog, (), { QorcalcBridge.removeDialog(); });
// Focusing returns the focus as focused() reports it after.
EM_JS(int, FocusPageControl, (int id, int* active), { return QorcalcBridge.focus(id, active); });
EM_JS(int, FocusedPageControl, (int* active), { return QorcalcBridge.focused(active); });

// The line's text into the buffer when it fits (its length in bytes is
// returned either way) and its anchor and caret into positions[0..1];
// selecting and replacing return the line so read after them.
EM_JS(int, ReadPageLine, (int id, char* buffer, int size, int* positions), {
  return QorcalcBridge.read(id, buffer, size, positions);
});
EM_JS(int, SelectPageLine, (int id, int anchor, int caret, char* buffer, int size, int* positions), {
  return QorcalcBridge.select(id, anchor, caret, buffer, size, positions);
});
EM_JS(int, ReplacePageSelection, (int id, const char* inserted, int length, char* buffer, int size, int* positions), {
  return QorcalcBridge.replaceSelection(id, UTF8ToString(inserted, length), buffer, size, positions);
});
EM_JS(void, CopyToPageClipboard, (const char* copied, int length), {
  QorcalcBridge.copy(UTF8ToString(copied, length));
});

// Both return, as the program goes on, how many milliseconds ago the page
// last noted a key or pointer button (kNoInputSince: none since it last
// said).
EM_ASYNC_JS(int, RunPageBox, (const char* text, int textLength, const char* caption, int captionLength,
                              const char* sign, int signLength, const char* ok, int okLength), {
  await QorcalcBridge.messageBox(UTF8ToString(text, textLength), UTF8ToString(caption, captionLength),
                                 UTF8ToString(sign, signLength), UTF8ToString(ok, okLength));
  return QorcalcBridge.sinceInput();
});
EM_ASYNC_JS(int, WaitForPage, (int milliseconds), {
  await QorcalcBridge.wait(milliseconds);
  return QorcalcBridge.sinceInput();
});

EM_JS(void, AnnounceOnPage, (const char* said, int length), { QorcalcBridge.announce(UTF8ToString(said, length)); });
EM_JS(double, PageTextWidth, (const char* measured, int length), {
  return QorcalcBridge.textWidth(UTF8ToString(measured, length));
});
EM_JS(int, PageLineHeight, (), { return QorcalcBridge.lineHeight(); });
EM_JS(void, ShowPageEnded, (const char* note, int noteLength, const char* again, int againLength), {
  QorcalcBridge.ended(UTF8ToString(note, noteLength), UTF8ToString(again, againLength));
});

int Length(std::string_view text) { return static_cast<int>(text.size()); }

// A colour (red in the low byte, then green and blue) as CSS writes it.
std::string CssColour(std::uint32_t colour) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string written = "#";
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned channel = (colour >> shift) & 0xFF;
    written += kDigits[channel >> 4];
    written += kDigits[channel & 0xF];
  }
  return written;
}

PageEvents* events = nullptr;
std::string title;  // the page's, the dialog's caption

// What the program last learnt of the focus and of one line. The page's
// elements change only in the page's events, which run only while the
// program waits, and through the program's own calls: what the program
// learnt holds until it waits again or changes the page. Each of these
// calls reports what it leaves, so that the program's next question
// needs no call of its own.
struct Known {
  bool focus = false;
  int focusId = 0;
  bool focusActive = false;
  bool lineKnown = false;
  int lineId = 0;
  LineContent line;
};
Known known;

void Forget() { known = Known{}; }

// A line as the page has just written it into `text` (`length` bytes) and
// `positions`; not kept when it did not fit.
LineContent Learnt(int id, int length, const int (&positions)[2]) {
  if (length >= static_cast<int>(text.size())) {
    known.lineKnown = false;
    return LineContent{};
  }
  known.lineKnown = true;
  known.lineId = id;
  known.line = LineContent{std::string(text.data(), static_cast<std::size_t>(length)), positions[0], positions[1]};
  return known.line;
}

// The program goes on after a wait or a box: the page's events have run,
// and the input they noted is told.
void Resumed(int millisecondsSinceInput) {
  Forget();
  if (millisecondsSinceInput != kNoInputSince) InputArrived(std::chrono::milliseconds{millisecondsSinceInput});
}

PageEvents& Events() {
  assert(events != nullptr && "the page's side is started before it forwards events");
  return *events;
}

}  // namespace

namespace page {

void Start(PageEvents& told) {
  events = &told;
  std::string signs;
  for (const Sign& sign : kSigns) {
    signs.append(signs.empty() ? "" : " ").append(sign.name).append(" ").append(sign.letter);
  }
  StartBridge(keyNames, static_cast<int>(sizeof keyNames), units.data(), static_cast<int>(units.size()), kDialog,
              kNoInputSince, signs.data(), Length(signs));
}

std::vector<std::string> PreferredLanguages() {
  int length = PageLanguages(text.data(), static_cast<int>(text.size()));
  if (length >= static_cast<int>(text.size())) {
    text.resize(static_cast<std::size_t>(length) + 1);
    length = PageLanguages(text.data(), static_cast<int>(text.size()));
  }
  std::vector<std::string> languages;
  std::string_view listed(text.data(), static_cast<std::size_t>(length));
  while (!listed.empty()) {
    const std::size_t end = listed.find('\n');
    if (end != 0) languages.emplace_back(listed.substr(0, end));
    listed = end == std::string_view::npos ? std::string_view() : listed.substr(end + 1);
  }
  return languages;
}

void Speak(const PageWords& words) {
  SpeakOnPage(words.tag.data(), Length(words.tag), words.footer.data(), Length(words.footer),
              words.wholeText.data(), Length(words.wholeText));
}

void MakeDialog(std::string_view caption, COLORREF background, int fontPoints, int unitsWide, int unitsHigh) {
  Forget();
  title = std::string(caption);
  // COLORREF holds red in its low byte, then green and blue.
  MakePageDialog(caption.data(), Length(caption), static_cast<int>(background & 0xFF),
                 static_cast<int>((background >> 8) & 0xFF), static_cast<int>((background >> 16) & 0xFF), fontPoints,
                 unitsWide, unitsHigh);
}

void AddIcon(int width, int height, std::string_view xpm) { AddPageIcon(width, height, xpm.data(), Length(xpm)); }

void UseColours(const DialogColours& light, const DialogColours* dark) {
  std::string colours;
  const auto add = [&colours](std::string_view name, std::uint32_t colour) {
    colours.append(colours.empty() ? "" : " ").append(name).append(" ").append(CssColour(colour));
  };
  add("caption", light.caption);
  add("caption-text", light.captionText);
  if (dark != nullptr) {
    // A pressed button's face is its half-lit bevel, as the desktops draw it.
    const std::pair<std::string_view, std::uint32_t> drawn[] = {
        {"dark-ground", dark->ground},         {"dark-text", dark->text},
        {"dark-button", dark->button},         {"dark-button-text", dark->buttonText},
        {"dark-pressed", dark->midlight},      {"dark-line", dark->line},
        {"dark-line-text", dark->lineText},    {"dark-selection", dark->selection},
        {"dark-selection-text", dark->selectionText},
        {"dark-edge", dark->edge},             {"dark-focus", dark->focus},
        {"dark-caption", dark->caption},       {"dark-caption-text", dark->captionText},
    };
    for (const auto& [name, colour] : drawn) add(name, colour);
  }
  SetPageColours(colours.data(), Length(colours));
}

void MakeControl(int id, bool isButton, bool readOnly, PixelRect rect, const ControlTexts& texts) {
  MakePageControl(id, isButton ? 1 : 0, readOnly ? 1 : 0, rect.x, rect.y, rect.width, rect.height, texts.caption.data(),
                  Length(texts.caption), texts.name.data(), Length(texts.name), texts.description.data(),
                  Length(texts.description), texts.shortcut.data(), Length(texts.shortcut),
                  texts.wholeTextWhenHidden ? 1 : 0);
}

void Retitle(std::string_view caption) {
  title = std::string(caption);
  RetitlePageDialog(caption.data(), Length(caption));
}
std::string_view Title() { return title; }
void Retext(int id, const ControlTexts& texts) {
  RetextPageControl(id, texts.caption.data(), Length(texts.caption), texts.name.data(), Length(texts.name),
                    texts.description.data(), Length(texts.description));
}

void Place(int id, PixelRect rect) { PlacePageControl(id, rect.x, rect.y, rect.width, rect.height); }
void Show(bool shown) {
  Forget();
  ShowPageDialog(shown ? 1 : 0);
}
void RemoveDialog() {
  Forget();
  RemovePageDialog();
}

void Focus(int id) {
  int inDialog = 0;
  known.focusId = FocusPageControl(id, &inDialog);
  known.focusActive = inDialog != 0;
  known.focus = true;
}

int Focused(bool& active) {
  if (!known.focus) {
    int inDialog = 0;
    known.focusId = FocusedPageControl(&inDialog);
    known.focusActive = inDialog != 0;
    known.focus = true;
  }
  active = known.focusActive;
  return known.focusId;
}

LineContent Read(int id) {
  if (known.lineKnown && known.lineId == id) return known.line;
  int positions[2] = {};
  int length = ReadPageLine(id, text.data(), static_cast<int>(text.size()), positions);
  if (length >= static_cast<int>(text.size())) {
    text.resize(static_cast<std::size_t>(length) + 1);
    length = ReadPageLine(id, text.data(), static_cast<int>(text.size()), positions);
  }
  return Learnt(id, length, positions);
}

void Select(int id, int anchor, int caret) {
  int positions[2] = {};
  Learnt(id, SelectPageLine(id, anchor, caret, text.data(), static_cast<int>(text.size()), positions), positions);
}
void ReplaceSelection(int id, std::string_view inserted) {
  int positions[2] = {};
  Learnt(id,
         ReplacePageSelection(id, inserted.data(), Length(inserted), text.data(), static_cast<int>(text.size()),
                              positions),
         positions);
}
void CopyToClipboard(std::string_view copied) { CopyToPageClipboard(copied.data(), Length(copied)); }

void RunModalBox(std::string_view boxText, std::string_view caption, UINT style, std::string_view ok) {
  std::string_view sign;
  for (const Sign& candidate : kSigns) {
    if ((style & 0xF0) == candidate.icon) sign = candidate.name;
  }
  Forget();
  Resumed(RunPageBox(boxText.data(), Length(boxText), caption.data(), Length(caption), sign.data(), Length(sign),
                     ok.data(), Length(ok)));
}

void Wait(int milliseconds) {
  Forget();
  Resumed(WaitForPage(milliseconds));
}
void Announce(std::string_view said) { AnnounceOnPage(said.data(), Length(said)); }

double TextWidth(std::string_view measured) { return PageTextWidth(measured.data(), Length(measured)); }
int LineHeight() { return PageLineHeight(); }
void ShowEnded(std::string_view note, std::string_view startAgain) {
  ShowPageEnded(note.data(), Length(note), startAgain.data(), Length(startAgain));
}

}  // namespace page

// The page's calls into the program, told to the page's events.
extern "C" {

// A key went down in the dialog's control `id`: its `key` and `code` are in
// keyNames, one after the other, each ended by a zero.
EMSCRIPTEN_KEEPALIVE int page_key(int id, int shift, int control, int alt, int meta) {
  keyNames[sizeof keyNames - 1] = '\0';
  const std::string_view key(keyNames);
  const std::string_view code(key.size() + 1 < sizeof keyNames ? keyNames + key.size() + 1 : "");
  const std::uint8_t modifiers = (shift != 0 ? kModifierShift : 0) | (control != 0 ? kModifierControl : 0) |
                                 (alt != 0 ? kModifierAlt : 0) | (meta != 0 ? kModifierMeta : 0);
  return Events().KeyDown(id, key, code, modifiers) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void page_click(int id) { Events().ButtonClicked(id); }
EMSCRIPTEN_KEEPALIVE int page_shown() { return Events().ShownAgain() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int page_pressed_beside() {
  // It asks where the focus is, which the page's events may have moved.
  Forget();
  return Events().PressedBesideControls() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int page_languages_changed() { return Events().LanguagesChanged() ? 1 : 0; }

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

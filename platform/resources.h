#pragma once
// The formats of a program's resources, as the windowing layer reads them: a
// dialog template, an icon group, an accelerator table, the texts that
// assistive technology announces for a dialog's controls, and the program's
// own names. A program hands its resources to RunProgram; CreateDialog,
// LoadIcon and LoadAccelerators find them there by name.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class ControlClass : std::uint8_t { Edit, Button };

// One control of a dialog template. Its rectangle is in dialog units: a
// horizontal unit is a quarter of the dialog font's average character width,
// a vertical unit an eighth of the font's height.
struct ControlTemplate {
  int id;
  ControlClass controlClass;
  std::string_view caption;  // spaces kept exactly
  std::int16_t x, y, width, height;
  std::uint32_t style;
};

// The size of a dialog unit in pixels, and a template's units in pixels, as
// a dialog manager rounds them.
struct BaseUnits {
  int x;  // pixels in four horizontal dialog units
  int y;  // pixels in eight vertical dialog units
};
inline int HorizontalPixels(int units, BaseUnits base) { return (units * base.x + 2) / 4; }
inline int VerticalPixels(int units, BaseUnits base) { return (units * base.y + 4) / 8; }

// A dialog template: the dialog's own style, size, class, caption and font,
// and its controls in template order (which is also the Tab order and the
// order in which they are stacked).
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

// One image of an icon group, as XPM text.
struct IconImage {
  int width;
  int height;
  int colours;
  const char* const* xpm;  // the image's XPM lines
};

struct IconGroup {
  std::string_view name;
  std::span<const IconImage> images;
};

// What assistive technology announces for one control of a dialog: a short
// name and a description of what it does. The caption the user sees is not
// changed by these. An edit line with wholeTextWhenHidden gives the whole of
// a text that is wider than its box after its description (". Whole text: "
// and the text) and as its tooltip, for as long as the text does not fit.
struct ControlAccessibility {
  int id;
  std::string_view name;
  std::string_view description;
  bool wholeTextWhenHidden = false;
};

// One shortcut of an accelerator table: a key pressed with exactly these
// modifiers held sends the command to the dialog as WM_COMMAND.
struct Accelerator {
  std::uint8_t modifiers;  // FSHIFT | FCONTROL | FALT, exactly these held
  std::uint16_t key;       // virtual-key code: 'A'..'Z', '0'..'9', VK_DELETE, VK_F1, ...
  int command;             // sent as WM_COMMAND
};

// The shortcuts of a dialog. The controls of a dialog announce to assistive
// technology the shortcut of the table named like the dialog's template
// whose command is the control's identifier.
struct AcceleratorTable {
  std::string_view name;
  std::span<const Accelerator> entries;
};

// A key that the program's message loop takes itself for one control of its
// dialogs, before its shortcuts and the dialog keys look at it, as a
// Windows program pre-translates the keys it keeps for a control: the key's
// WM_KEYDOWN (with Shift or without, as KeyMessage makes it) while the
// control has the focus. The loop's own code decides what the key does;
// this only says that the key is the program's and not the control's. On
// Windows and on Qt every key passes through the loop before its control
// acts on it, and the list changes nothing there; a desktop that must
// decide as the key goes down whether the program or the control acts on
// it (a browser cannot hold a key back and hand it on later) hands the
// program these keys, and leaves every other key but its dialog keys and
// shortcuts to the control.
struct LoopKey {
  int control;        // the control's identifier, in whichever dialog holds it
  std::uint16_t key;  // virtual-key code: VK_UP, VK_DOWN, ...
};

// The colours of a dialog in one theme, each red in the low byte, then green,
// then blue (as RGB makes them). The windowing layer turns them into its
// desktop's palette: on Qt a QPalette (and, beyond the light theme, a style
// sheet for the edges and the focus), on Win32 the class brush, the colours
// its edit lines and push buttons are drawn in, on the page the custom
// properties its style sheet draws the elements in.
struct DialogColours {
  std::uint32_t ground;          // the dialog's background
  std::uint32_t text;            // text on the ground
  std::uint32_t button;          // a push button's face
  std::uint32_t buttonText;
  std::uint32_t line;            // an edit line's ground
  std::uint32_t lineText;
  std::uint32_t disabledText;    // the text of a control that cannot be used, and a placeholder
  std::uint32_t selection;       // the selected text's ground in an edit line
  std::uint32_t selectionText;
  std::uint32_t edge;            // the edges of buttons and lines
  std::uint32_t focus;           // the indicator of the control with the focus
  // The bevels of a raised button: lit, half-lit, half-shaded, shaded and
  // its shadow.
  std::uint32_t light, midlight, mid, dark, shadow;
  // The caption bar of a dialog whose windowing layer draws its own frame
  // (the page's), and its text; a desktop's title bar is the desktop's.
  std::uint32_t caption;
  std::uint32_t captionText;
};

// The themes a desktop may ask for. Light is the calculator's own look and
// the one shown whenever the desktop says nothing; dark keeps its identity
// (a dark cyan ground, dark buttons and lines, light text); high contrast
// is for a user who needs it, and gives way to the system's own
// high-contrast colours where the desktop has them (Windows).
enum class DialogTheme : std::uint8_t { Light, Dark, HighContrast };

struct DialogThemes {
  DialogColours light;
  DialogColours dark;
  DialogColours highContrast;
};

inline const DialogColours& ColoursOf(const DialogThemes& themes, DialogTheme theme) {
  switch (theme) {
    case DialogTheme::Dark:
      return themes.dark;
    case DialogTheme::HighContrast:
      return themes.highContrast;
    case DialogTheme::Light:
      break;
  }
  return themes.light;
}

// One text of the program in another language: the English text in its role
// (a button's caption, an alert, an accessible name...), and what the
// language says for it. The role tells apart the same English in two places.
struct TranslatedText {
  std::string_view context;
  std::string_view english;
  std::string_view translation;  // zero-terminated
};

// The translated texts of one language, named as "de" or "pt_BR". A text it
// lacks stays English.
struct LanguageTexts {
  std::string_view language;
  std::span<const TranslatedText> texts;
};

// A text of the program that is not part of a template, in English, with its
// role; "%s" stands for each value it names, in order.
struct ResourceText {
  std::string_view context;
  std::string_view english;  // zero-terminated
  std::string_view note = {};  // for a translator: what the text is, where it stands
};

struct ProgramResources {
  std::string_view programName;     // as the program is started, e.g. in messages
  std::string_view desktopEntryId;  // the desktop entry that the window belongs to
  std::span<const DialogTemplate> dialogs = {};
  std::span<const IconGroup> iconGroups = {};
  std::span<const ControlAccessibility> accessibility = {};  // for the controls of every dialog
  std::span<const AcceleratorTable> acceleratorTables = {};
  const DialogThemes* themes = nullptr;  // the dialog's colours; nullptr: the desktop's own
  std::span<const LoopKey> loopKeys = {};  // for the controls of every dialog
  // The languages the program speaks besides English; the platform shows its
  // dialogs in the first of them that the desktop's user prefers.
  std::span<const LanguageTexts> languages = {};
};

// The language's text for the English one in that role; the English text
// itself when there is no language or it lacks that text.
std::string_view TranslateText(const LanguageTexts* language, std::string_view context, std::string_view english);

// The text with each "%s" replaced by the next of the values, in order ("%s"
// beyond the values stays as it is).
std::string FillText(std::string_view text, std::span<const std::string_view> values);

// Whether two resource names are the same, without regard to case.
bool SameResourceName(std::string_view a, std::string_view b);

// The resource of that name, or nullptr.
const DialogTemplate* FindDialogTemplate(const ProgramResources& resources, std::string_view name);
const IconGroup* FindIconGroup(const ProgramResources& resources, std::string_view name);
const AcceleratorTable* FindAcceleratorTable(const ProgramResources& resources, std::string_view name);

// The first shortcut of the table that sends the command, or nullptr.
const Accelerator* FindAccelerator(const AcceleratorTable& table, int command);

// The accessible texts of a control, or nullptr when the program gives none.
const ControlAccessibility* FindControlAccessibility(const ProgramResources& resources, int id);

// Whether the program's message loop takes the key itself for the control
// of that identifier.
bool LoopTakesKey(const ProgramResources& resources, int id, std::uint16_t key);

#!/usr/bin/env python3
"""The installer's own texts, in English, and their translations from the
catalogues as NSIS language strings:

    installer_texts.py pot OUTPUT.pot
    installer_texts.py nsh OUTPUT.nsh [LANGUAGE=CATALOGUE.mo]...
    installer_texts.py text CATALOGUE.mo|- NAME [VALUE...]

`pot` writes the texts as a template for translators (msgctxt "installer"),
one of the parts of the project's template. `nsh` writes the script that
the installer's template includes after its pages: one MUI_LANGUAGE for
English and for each LANGUAGE (a name of po/LINGUAS, compiled by msgfmt),
so that the installer and the uninstaller take the user's UI language from
Windows, with NSIS's own texts for its stock pages; and one LangString a
text and language, English where a catalogue lacks the text. `text` prints
the text NAME as the installer shows it in the catalogue's language (or in
English for "-") with the VALUEs in place, for the installer's test.

A text names its values with %s (or %1$s, %2$s... where a translation puts
them in another order); each is given here as the NSIS expression that
holds the value when the text is shown, such as $INSTDIR. The output has
no time or name of a folder in it, so every build writes the same bytes."""

import gettext
import re
import sys

CONTEXT = "installer"

# The NSIS name of each language of po/LINGUAS, as NSIS's language files
# and MUI_LANGUAGE name it. A language added to po/LINGUAS needs its name
# here: the build stops on one without.
NSIS_LANGUAGES = {
    "de": "German",
    "fr": "French",
    "es": "Spanish",
    "it": "Italian",
    "pt_BR": "PortugueseBR",
    "pl": "Polish",
    "nl": "Dutch",
    "ja": "Japanese",
}

# (name, English text, the NSIS expressions of its %s in order, a note for
# translators). A line break in a text is "\n"; the names become
# QORCALC_<name> in the script.
TEXTS = [
    ("WELCOME",
     "This installs QORCALC %s, the desk calculator, for you alone: it needs no administrator rights.\n"
     "\nClick Next to continue.",
     ["${VERSION}"], "The welcome page. %s: the version being installed."),
    ("WELCOME_UPGRADE",
     "This installs QORCALC %s, the desk calculator, for you alone, in place of QORCALC %s in\n\n%s\n\n"
     "Close QORCALC if it runs, then click Next to continue.",
     ["${VERSION}", "$InstalledVersion", "$Installed"],
     "The welcome page when an older QORCALC is installed. %1$s: the new version; %2$s: the installed "
     "version; %3$s: its folder."),
    ("LICENCE_HEADER", "Licence", [], "The title of the licence page."),
    ("LICENCE_SUBHEADER", "QORCALC is free software under the MIT licence.", [], None),
    ("LICENCE_TOP", "The licence of QORCALC and the notices of the libraries in its programs:", [],
     "Above the licence's text, which stays English."),
    ("LICENCE_BOTTOM",
     "You need not accept anything to use QORCALC: the licence sets the terms for copying and changing it. "
     "Click Next to continue.", [], None),
    ("OPTIONS_HEADER", "Options", [], "The title of the page with the PATH box."),
    ("OPTIONS_SUBHEADER", "What the installer does besides installing the programs.", [], None),
    ("OPTIONS_TOP",
     "On your PATH, qorcalc-cli runs by name in every new command prompt, as in\n"
     "    qorcalc-cli \"5+4*(6-2)/4\"\n"
     "Only your own PATH is changed, and the uninstaller takes the folder out again.", [],
     "The second line is a command to type: keep it as it is, with its four spaces."),
    ("OPTIONS_LIST", "Untick what you do not want:", [], None),
    ("PATH_SECTION", "Put qorcalc-cli on my PATH", [], "The one box of the options page."),
    ("FOLDER_TOP",
     "QORCALC is installed into a new or empty folder, so that no file of yours is replaced, or removed "
     "with QORCALC later.", [], None),
    ("FINISH_TITLE", "QORCALC %s is installed", ["${VERSION}"], "%s: the version."),
    ("FINISH", "QORCALC is in the Start menu.", [], None),
    ("FINISH_WITH_PATH",
     "QORCALC is in the Start menu, and a new command prompt runs qorcalc-cli by name.", [], None),
    ("FINISH_RUN", "Start QORCALC", [], "The box on the last page that starts the calculator."),
    ("FOLDER_NOT_EMPTY",
     "The folder %s already holds files that are not QORCALC's. QORCALC is installed only into a new or "
     "empty folder, so that no file of yours is replaced, or removed with QORCALC later: choose another "
     "folder.", ["$INSTDIR"], "%s: the folder."),
    ("FOLDER_IS_FILE", "%s is a file, not a folder: choose a folder for QORCALC.", ["$INSTDIR"],
     "%s: the path the user chose."),
    ("NOTHING_CHANGED", "%s Nothing was changed.", ["$0"],
     "%s: one of the sentences on the folder above, ending in its full stop."),
    ("OTHER_FOLDER",
     "QORCALC %s is installed in %s. To install QORCALC in %s instead, uninstall it first. "
     "Nothing was changed.", ["$InstalledVersion", "$Installed", "$INSTDIR"],
     "%1$s: the installed version; %2$s: its folder; %3$s: the folder asked for."),
    ("RUNNING_INSTALL",
     "%s is running from %s: close it, then install again. Nothing was changed.",
     ["$1", "$INSTDIR"], "%1$s: the program's file name, qorcalc.exe or qorcalc-cli.exe; %2$s: its folder."),
    ("RUNNING_UNINSTALL",
     "%s is running from %s: close it, then uninstall again. Nothing was changed.",
     ["$1", "$INSTDIR"], "%1$s: the program's file name, qorcalc.exe or qorcalc-cli.exe; %2$s: its folder."),
    ("RUNNING_RETRY",
     "%s is running from %s. Close it, then click Retry; Cancel changes nothing.", ["$1", "$INSTDIR"],
     "Retry and Cancel are the buttons of the message, in the language of Windows. %1$s: the program's "
     "file name; %2$s: its folder."),
    ("REMOVING", "Removing QORCALC %s from %s", ["$InstalledVersion", "$INSTDIR"],
     "A line of the progress page. %1$s: the installed version; %2$s: its folder."),
    ("NOT_REMOVED",
     "QORCALC %s in %s could not be removed (exit status %s), so QORCALC %s was not installed.",
     ["$InstalledVersion", "$INSTDIR", "$0", "${VERSION}"],
     "%1$s: the installed version; %2$s: its folder; %3$s: a number; %4$s: the new version."),
    ("PATH_NOT_TEXT",
     "Your PATH is not a text value, so the installer left it as it was. To run qorcalc-cli by name, "
     "add %s to it yourself.", ["$INSTDIR"], "%s: the programs' folder."),
    ("PATH_TOO_LONG",
     "Your PATH is %s characters long: with the folder of QORCALC it would be longer than the %s "
     "characters the installer can write, so it was left as it was, not cut. To run qorcalc-cli by name, "
     "add %s to it yourself.", ["$0", "${PATH_LONGEST}", "$INSTDIR"],
     "%1$s and %2$s: numbers; %3$s: the programs' folder."),
    ("PATH_ALREADY", "%s is on your PATH already.", ["$INSTDIR"],
     "A line of the progress page. %s: the programs' folder."),
    ("PATH_ADDED", "Added %s to your PATH.", ["$INSTDIR"],
     "A line of the progress page. %s: the programs' folder."),
    ("UNINSTALL_PATH_TOO_LONG",
     "Your PATH is %s characters long, more than the %s the uninstaller can change, so it was left as it "
     "was, not cut: take %s out of it yourself.", ["$R2", "${PATH_LONGEST}", "$R1"],
     "%1$s and %2$s: numbers; %3$s: the programs' folder."),
]

PLACEHOLDER = re.compile(r"%(?:(\d+)\$)?s|%%")


def placeholders(text):
    return [m for m in PLACEHOLDER.finditer(text) if m.group(0) != "%%"]


def po_string(text):
    escaped = text.replace("\\", "\\\\").replace("\"", "\\\"").replace("\t", "\\t")
    lines = escaped.split("\n")
    parts = [line + "\\n" for line in lines[:-1]] + ([lines[-1]] if lines[-1] else [])
    if len(parts) == 1:
        return "\"" + parts[0] + "\""
    return "\"\"\n" + "\n".join("\"" + part + "\"" for part in parts)


def write_pot(path):
    out = ["msgid \"\"", "msgstr \"\"",
           "\"Content-Type: text/plain; charset=UTF-8\\n\"",
           "\"Content-Transfer-Encoding: 8bit\\n\"", ""]
    for name, english, arguments, note in TEXTS:
        if len(placeholders(english)) != len(arguments):
            sys.exit(f"installer_texts.py: {name} has {len(placeholders(english))} placeholders "
                     f"for {len(arguments)} values")
        if note:
            out.append("#. " + note)
        out.append("#: packaging/windows/installer_texts.py")
        if arguments:
            out.append("#, c-format")
        out.append("msgctxt \"" + CONTEXT + "\"")
        out.append("msgid " + po_string(english))
        out.append("msgstr \"\"")
        out.append("")
    with open(path, "w", encoding="utf-8", newline="\n") as pot:
        pot.write("\n".join(out))


def nsis_string(text, arguments):
    """The text as the inside of an NSIS string, its %s replaced by the
    NSIS expressions of its values."""
    pieces = []
    position = 0
    sequential = 0
    for m in PLACEHOLDER.finditer(text):
        pieces.append(nsis_literal(text[position:m.start()]))
        if m.group(0) == "%%":
            pieces.append("%")
        else:
            index = int(m.group(1)) - 1 if m.group(1) else sequential
            sequential += 1
            pieces.append(arguments[index])
        position = m.end()
    pieces.append(nsis_literal(text[position:]))
    return "".join(pieces)


def nsis_literal(text):
    return (text.replace("$", "$$").replace("\"", "$\\\"").replace("\r", "")
            .replace("\n", "$\\r$\\n").replace("\t", "$\\t"))


def write_nsh(path, catalogues):
    languages = [("English", None)]
    for argument in catalogues:
        code, _, mo = argument.partition("=")
        if code not in NSIS_LANGUAGES:
            sys.exit(f"installer_texts.py: no NSIS language for '{code}' of po/LINGUAS: "
                     "add it to NSIS_LANGUAGES in packaging/windows/installer_texts.py")
        with open(mo, "rb") as file:
            languages.append((NSIS_LANGUAGES[code], gettext.GNUTranslations(file)))
    out = ["; Made by packaging/windows/installer_texts.py from the catalogues: do not edit.", ""]
    # The first language is the one taken when Windows asks for none of them.
    for name, _ in languages:
        out.append(f"!insertmacro MUI_LANGUAGE \"{name}\"")
    out.append("")
    for name, catalogue in languages:
        for text_name, english, arguments, _ in TEXTS:
            text = catalogue.pgettext(CONTEXT, english) if catalogue else english
            out.append(f"LangString QORCALC_{text_name} ${{LANG_{name.upper()}}} "
                       f"\"{nsis_string(text, arguments)}\"")
        out.append("")
    # A BOM tells makensis that the script is UTF-8.
    with open(path, "w", encoding="utf-8-sig", newline="\n") as nsh:
        nsh.write("\n".join(out))


def show_text(mo, name, values):
    english = next(text for text_name, text, _, _ in TEXTS if text_name == name)
    text = english
    if mo != "-":
        with open(mo, "rb") as file:
            text = gettext.GNUTranslations(file).pgettext(CONTEXT, english)
    pieces = []
    position = 0
    sequential = 0
    for m in PLACEHOLDER.finditer(text):
        pieces.append(text[position:m.start()])
        if m.group(0) == "%%":
            pieces.append("%")
        else:
            pieces.append(values[int(m.group(1)) - 1 if m.group(1) else sequential])
            sequential += 1
        position = m.end()
    pieces.append(text[position:])
    sys.stdout.write("".join(pieces) + "\n")


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "pot":
        write_pot(sys.argv[2])
    elif len(sys.argv) >= 3 and sys.argv[1] == "nsh":
        write_nsh(sys.argv[2], sys.argv[3:])
    elif len(sys.argv) >= 4 and sys.argv[1] == "text":
        show_text(sys.argv[2], sys.argv[3], sys.argv[4:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()

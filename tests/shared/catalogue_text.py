#!/usr/bin/env python3
"""The texts a test expects of the calculator in another language, read from
that language's catalogue (a gettext PO file), so that a test written in
English checks the translated window: an English text in its role (its
msgctxt) becomes the catalogue's text for it, each "%s" of the entry filled
with the values the English text has in its place; a text the catalogue
lacks, or has only a fuzzy or empty translation of, stays English, as the
calculator shows it then.

    catalogue_text.py PO text CONTEXT ENGLISH [VALUE...]
        the catalogue's text for ENGLISH, its "%s" filled with the VALUEs
    catalogue_text.py PO steps < STEPS > TRANSLATED
        the user steps (tests/shared/user_steps.txt) with the caption and
        text of every "alert" step in the language
    catalogue_text.py PO controls < CONTROLS > TRANSLATED
        the accessible controls (tests/shared/accessible_controls.txt) with
        every name and description in the language

PO may be "-" for English: every text stays as it is.
"""

import re
import sys

# Where each part of an alert step is looked up, in order: an alert's, then
# a box's (Help and About are boxes, with their own captions and texts).
ALERT_CAPTION_CONTEXTS = ("alert caption", "box")
ALERT_TEXT_CONTEXTS = ("alert", "box")


def unquote(text):
    """A PO string's contents, its C escapes undone."""
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    return re.sub(r'\\(.)', lambda m: escapes.get(m.group(1), m.group(1)), text)


def read_catalogue(path):
    """{(context, msgid): (msgstr, c_format)} of the translated entries; the
    entries of a PO file are separated by blank lines."""
    entries = {}
    if path == "-":
        return entries
    with open(path, encoding="utf-8") as po:
        blocks = po.read().split("\n\n")
    for block in blocks:
        fields, flags, field = {}, [], None
        for line in block.splitlines():
            line = line.strip()
            if line.startswith("#,"):
                flags += [flag.strip() for flag in line[2:].split(",")]
            elif line.startswith("#"):
                continue
            elif (match := re.match(r'(msgctxt|msgid|msgstr)\s+"(.*)"$', line)):
                field = match.group(1)
                fields[field] = unquote(match.group(2))
            elif line.startswith('"') and line.endswith('"') and field:
                fields[field] += unquote(line[1:-1])
        if fields.get("msgid") and fields.get("msgstr") and "fuzzy" not in flags:
            entries[(fields.get("msgctxt", ""), fields["msgid"])] = (fields["msgstr"], "c-format" in flags)
    return entries


class Catalogue:
    def __init__(self, path):
        self.entries = read_catalogue(path)

    def text(self, context, english, values=()):
        """The language's text for ENGLISH in CONTEXT, filled with VALUES."""
        found = self.entries.get((context, english))
        text = found[0] if found else english
        return fill(text, values)

    def translate(self, contexts, english):
        """The language's text for a whole English text as the window shows
        it, values filled in: an entry of one of the contexts whose msgid is
        the text, or whose "%s" take the text's values."""
        for context in contexts:
            found = self.entries.get((context, english))
            if found:
                return found[0]
        for context in contexts:
            for (entry_context, msgid), (msgstr, c_format) in self.entries.items():
                if entry_context != context or "%s" not in msgid:
                    continue
                pattern = "".join("(.*?)" if part == "%s" else re.escape(part)
                                  for part in re.split(r"(%s)", msgid))
                match = re.fullmatch(pattern, english, re.S)
                if match:
                    return fill(msgstr, match.groups())
        return english


def fill(text, values):
    """TEXT with each "%s" replaced by the next of VALUES, as the program does."""
    values = list(values)
    return re.sub(r"%s", lambda m: values.pop(0) if values else m.group(0), text)


def shown(text):
    """A text on one line of a steps file: a line feed written \\n."""
    return text.replace("\n", "\\n")


def main(argv):
    if len(argv) < 3:
        raise SystemExit(__doc__)
    catalogue = Catalogue(argv[1])
    mode = argv[2]
    if mode == "text" and len(argv) >= 5:
        print(catalogue.text(argv[3], argv[4], argv[5:]))
    elif mode == "steps":
        for line in sys.stdin.read().splitlines():
            if line.startswith("alert ") and "|" in line:
                caption, text = line[len("alert "):].split("|", 1)
                caption = catalogue.translate(ALERT_CAPTION_CONTEXTS, caption)
                text = catalogue.translate(ALERT_TEXT_CONTEXTS, text.replace("\\n", "\n"))
                line = "alert " + shown(caption) + "|" + shown(text)
            print(line)
    elif mode == "controls":
        for line in sys.stdin.read().splitlines():
            if line and not line.startswith("#"):
                identifier, rest = line.split(" ", 1)
                role, name, description, shortcut = rest.split("|")
                name = catalogue.text("accessible name", name)
                description = catalogue.text("accessible description", description)
                line = f"{identifier} {role}|{name}|{description}|{shortcut}"
            print(line)
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)

"""The calculator's catalogues as its page's tests read them: the shipped
languages of po/LINGUAS, and each language's text for an English one, read
from po/<language>.po (compiled by gettext's msgfmt, read by Python's own
gettext), so that a test expects what the catalogue says, not what the
program shows."""

import gettext
import os
import re
import subprocess
import tempfile

PO_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po")


def shipped_languages(po_dir=PO_DIR):
    """The languages of po/LINGUAS, in its order ("de", "pt_BR")."""
    languages = []
    with open(os.path.join(po_dir, "LINGUAS"), encoding="utf-8") as listed:
        for line in listed:
            languages.extend(line.split("#", 1)[0].split())
    return languages


def tag_of(language):
    """A catalogue's language as the browser names it: "pt_BR" is "pt-BR"."""
    return language.replace("_", "-")


class Catalogue:
    """One language's translations. English (language None or "en") gives
    every text back as it is."""

    def __init__(self, language, po_dir=PO_DIR):
        self.language = language
        self.entries = {}  # (context, English) -> translation
        if language in (None, "en"):
            return
        with tempfile.TemporaryDirectory() as folder:
            compiled = os.path.join(folder, "messages.mo")
            subprocess.run(["msgfmt", "-o", compiled, os.path.join(po_dir, language + ".po")], check=True)
            with open(compiled, "rb") as read:
                translations = gettext.GNUTranslations(read)
        for key, translation in translations._catalog.items():
            if not isinstance(key, str) or not key:
                continue  # the header
            context, _, english = key.rpartition("\x04")
            if translation:
                self.entries[(context, english)] = translation

    def text(self, context, english, *values):
        """The translation of the English text in that role, its "%s" filled
        in order with the values; the English text where the catalogue lacks
        it (as the program falls back)."""
        translated = self.entries.get((context, english), english)
        values = list(values)
        return re.sub(r"%s", lambda found: values.pop(0) if values else found.group(0), translated)

    def shown(self, english, contexts):
        """The translation of a text as shown, values filled in (an alert
        "'x' is not a valid input character."): the first entry of the first
        of the contexts whose English is the text, or whose "%s" can stand for
        the values in it; the text itself when none is."""
        for context in contexts:
            if (context, english) in self.entries:
                return self.entries[(context, english)]
        for context in contexts:
            for (entry_context, template), translation in self.entries.items():
                if entry_context != context or "%s" not in template:
                    continue
                pattern = "^" + "(.*?)".join(re.escape(part) for part in template.split("%s")) + "$"
                found = re.match(pattern, english, re.S)
                if found:
                    return self.text(context, template, *found.groups())
        return english

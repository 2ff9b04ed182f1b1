"""The calculator's catalogues as its page's tests read them: the shipped
languages of po/LINGUAS, and each language's text for an English one, read
from po/<language>.po by the reader the desktops' tests share
(tests/shared/catalogue_text.py), so that a test expects what the catalogue
says, not what the program shows."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
import catalogue_text  # noqa: E402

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
        english = language in (None, "en")
        self._read = catalogue_text.Catalogue("-" if english else os.path.join(po_dir, language + ".po"))

    def text(self, context, english, *values):
        """The translation of the English text in that role, its "%s" filled
        in order with the values; the English text where the catalogue lacks
        it (as the program falls back)."""
        return self._read.text(context, english, values)

    def shown(self, english, contexts):
        """The translation of a text as shown, values filled in (an alert
        "'x' is not a valid input character."): the first entry of the first
        of the contexts whose English is the text, or whose "%s" can stand for
        the values in it; the text itself when none is."""
        return self._read.translate(contexts, english)

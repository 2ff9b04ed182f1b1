#!/usr/bin/env python3
"""Writes the page's manifest with its name, short name and description in
every shipped language, from the catalogues:

    localise_manifest.py MANIFEST OUTPUT PO_DIR [LANGUAGE...]

MANIFEST is the page's manifest in English. For each LANGUAGE, po/LANGUAGE.po
(compiled by gettext's msgfmt, read by Python's gettext) gives its texts of
context "page"; each that differs from the English is written into the
member's localised variant (name_localized, short_name_localized,
description_localized, keyed by the language's BCP 47 tag), which a browser
that knows them picks by its user's languages and any other ignores. A
catalogue without one of the manifest's English texts fails the build: the
manifest's texts must be the page's own words of the template."""

import gettext
import json
import os
import subprocess
import sys
import tempfile

MEMBERS = ("name", "short_name", "description")


def main():
    if len(sys.argv) < 4:
        raise SystemExit("usage: localise_manifest.py MANIFEST OUTPUT PO_DIR [LANGUAGE...]")
    source, output, po_dir, languages = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    with open(source, encoding="utf-8") as read:
        manifest = json.load(read)
    with tempfile.TemporaryDirectory() as folder:
        for language in languages:
            compiled = os.path.join(folder, language + ".mo")
            subprocess.run(["msgfmt", "-o", compiled, os.path.join(po_dir, language + ".po")], check=True)
            with open(compiled, "rb") as read:
                catalogue = gettext.GNUTranslations(read)
            tag = language.replace("_", "-")
            for member in MEMBERS:
                english = manifest[member]
                if "page\x04" + english not in catalogue._catalog:
                    raise SystemExit(f"po/{language}.po has no text of context \"page\" for the manifest's "
                                     f"{member} {english!r}: is it platform/web/page_texts.h's?")
                translated = catalogue.pgettext("page", english)
                if translated != english:
                    manifest.setdefault(member + "_localized", {})[tag] = translated
    with open(output, "w", encoding="utf-8") as written:
        json.dump(manifest, written, ensure_ascii=False, indent=2)
        written.write("\n")


if __name__ == "__main__":
    main()

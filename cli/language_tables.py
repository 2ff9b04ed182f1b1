#!/usr/bin/env python3
"""Writes qorcalc-cli's tables of texts, one a language of the catalogues:

    language_tables.py OUTPUT.cpp [LANGUAGE=CATALOGUE.mo]...

Each CATALOGUE is a language's catalogue as msgfmt compiled (and checked)
it; of its texts the table holds those of qorcalc-cli (msgctxt "cli"),
sorted, as kCliLanguages (cli/cli_texts.h) in the order of the arguments.
The output has no time or folder in it, so every build writes the same
bytes."""

import gettext
import sys

CONTEXT = "cli"


def literal(text):
    escaped = (text.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n")
               .replace("\t", "\\t").replace("\r", "\\r"))
    return "\"" + escaped + "\""


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    output = sys.argv[1]
    languages = []
    for argument in sys.argv[2:]:
        code, _, mo = argument.partition("=")
        with open(mo, "rb") as file:
            catalogue = gettext.GNUTranslations(file)
        texts = []
        for key, translation in sorted(catalogue._catalog.items()):
            if not isinstance(key, str) or "\x04" not in key:
                continue
            context, english = key.split("\x04", 1)
            if context == CONTEXT and translation:
                texts.append((english, translation))
        languages.append((code, texts))

    out = ["// Made by cli/language_tables.py from the catalogues of po/: do not edit.", "",
           "#include <array>", "", "#include \"cli/cli_texts.h\"", "", "namespace {", ""]
    for index, (code, texts) in enumerate(languages):
        out.append(f"// {code}")
        out.append(f"constexpr std::array<TranslatedText, {len(texts)}> kTexts{index}{{{{")
        for english, translation in texts:
            out.append(f"    {{{literal(CONTEXT)}, {literal(english)}, {literal(translation)}}},")
        out.append("}};")
        out.append("")
    out.append(f"constexpr std::array<LanguageTexts, {len(languages)}> kLanguages{{{{")
    for index, (code, _) in enumerate(languages):
        out.append(f"    {{{literal(code)}, kTexts{index}}},")
    out.append("}};")
    out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("const std::span<const LanguageTexts> kCliLanguages = kLanguages;")
    with open(output, "w", encoding="utf-8", newline="\n") as file:
        file.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()

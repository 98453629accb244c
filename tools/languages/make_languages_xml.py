#!/usr/bin/env python3
"""Writes data/Inc/languages.xml, the list of known languages carried inside
the game, from languages.tsv beside this script.

The file is UTF-16 (little-endian, with byte-order mark): root "languages",
one "lang" element per row with the attributes "iso", "language" and
"native", in the order of the table. Run it after editing the table:

    tools/languages/make_languages_xml.py
"""
import pathlib
import sys
from xml.sax.saxutils import quoteattr

HERE = pathlib.Path(__file__).resolve().parent
TABLE = HERE / "languages.tsv"
OUTPUT = HERE.parent.parent / "data" / "Inc" / "languages.xml"


def read_table(path):
    rows = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 3 or not fields[0] or not fields[1]:
            sys.exit(f"{path}:{number}: expected code, English name and native name")
        rows.append(fields)
    codes = [row[0] for row in rows]
    if len(set(codes)) != len(codes):
        sys.exit(f"{path}: duplicate language code")
    return rows


def main():
    rows = read_table(TABLE)
    lines = ['<?xml version="1.0" encoding="UTF-16"?>', "<languages>"]
    for iso, language, native in rows:
        lines.append(f"  <lang iso={quoteattr(iso)} language={quoteattr(language)} native={quoteattr(native)}/>")
    lines.append("</languages>")
    text = "\r\n".join(lines) + "\r\n"
    OUTPUT.write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))
    print(f"{OUTPUT}: {len(rows)} languages")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Checks that the start scene and the page templates take every visible word from the string table.

check_texts.py ASSETS_DIR

Every LocalizedText key must be a row of ASSETS_DIR/strings/translations.csv, and a Text that no
LocalizedText fills may hold no letters of its own (numbers and signs such as "%" are fine; code
fills the rest), except a language's own name as the table's "lang_name" row gives it in that
language's column (the settings page's panels, each in its own script). Exits 0 when the assets pass, 1 listing each fault otherwise. Standard library only.
"""
import csv
import json
import os
import sys


def nodes(node, path):
    yield node, path
    for child in node.get("children", []):
        yield from nodes(child, path + "/" + child.get("name", "?"))


def main():
    assets = sys.argv[1]
    with open(os.path.join(assets, "strings", "translations.csv"), newline="", encoding="utf-8") as f:
        rows = [row for row in csv.reader(f) if row]
    keys = {row[0].strip() for row in rows}
    own_names = {cell for row in rows if row[0].strip() == "lang_name" for cell in row[1:] if cell}
    files = ["scene.json"] + sorted(
        "pages/" + name for name in os.listdir(os.path.join(assets, "pages")) if name.endswith(".json"))
    faults = []
    for rel in files:
        with open(os.path.join(assets, rel), encoding="utf-8") as f:
            root = json.load(f)
        for node, path in nodes(root, root.get("name", "?")):
            components = node.get("components", [])
            localized = [c for c in components if c.get("type") == "LocalizedText"]
            for c in localized:
                if c.get("key", "") not in keys:
                    faults.append("%s: %s: key '%s' is not in the string table" % (rel, path, c.get("key", "")))
            for c in components:
                if c.get("type") == "Text" and not localized and any(ch.isalpha() for ch in c.get("text", "")) \
                        and c.get("text", "") not in own_names:
                    faults.append("%s: %s: text '%s' does not come from the string table" % (rel, path, c["text"]))
    for fault in faults:
        print("check_texts: " + fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

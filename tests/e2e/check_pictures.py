#!/usr/bin/env python3
"""Checks that the pictures the start scene and the page templates name draw undistorted.

check_pictures.py ASSETS_DIR

For every `Image` with a `sprite`: the 1x file exists, and each denser variant present beside it
(`name@2x.png`, `name@3x.png`) is exactly that many times the 1x size, since the engine lays a
variant out at the 1x size. A picture that is not sliced, on a node whose size the template fixes
(anchors together on both axes, no layout group of the parent setting it), must have the node's
aspect ratio: otherwise it draws stretched, or, kept in aspect, smaller than the node and out of
line with what the node is aligned to. Exits 0 when the assets pass, 1
listing each fault otherwise. Standard library only.
"""
import json
import os
import struct
import sys


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def image_styles(theme):
    # Each Image style's fields, with the fields of the style it extends underneath.
    raw = theme.get("styles", {}).get("Image", {})

    def fields(name, seen=()):
        style = raw.get(name, {})
        base = fields(style["extends"], seen + (name,)) if style.get(
            "extends") in raw and style.get("extends") not in seen else {}
        return dict(base, **{k: v for k, v in style.items() if k != "extends"})
    return {name: fields(name) for name in raw}


def theme_sizes(theme):
    sizes = theme.get("sizes", {})
    flat = {}

    def walk(prefix, value):
        if isinstance(value, dict):
            for k, v in value.items():
                walk(prefix + k + ".", v)
        else:
            flat[prefix[:-1]] = value
    walk("", sizes)
    return flat


def resolve(value, sizes):
    while isinstance(value, str) and value.startswith("@") and value[1:] in sizes:
        value = sizes[value[1:]]
    return value if isinstance(value, (int, float)) else None


def variant(path, density):
    stem, ext = os.path.splitext(path)
    return "%s@%dx%s" % (stem, density, ext)


def fixed_size(node, parent_group, sizes):
    rect = node.get("rect", {})
    if rect.get("stretch") or rect.get("anchorMin", [0, 0]) != rect.get("anchorMax", [0, 0]):
        return None
    if parent_group and (parent_group.get("controlChildWidth")
                         or parent_group.get("controlChildHeight")):
        return None
    if any(c.get("type") == "ContentSizeFitter" for c in node.get("components", [])):
        return None
    size = rect.get("size")
    if not size:
        return None
    w, h = (resolve(v, sizes) for v in size)
    return (w, h) if w and h else None


def check(node, path, parent_group, assets, sizes, styles, faults):
    group = next((c for c in node.get("components", [])
                  if c.get("type") in ("VerticalLayoutGroup", "HorizontalLayoutGroup")), None)
    for c in node.get("components", []):
        sprite = c.get("sprite") if c.get("type") == "Image" else None
        if not sprite:
            continue
        file = os.path.join(assets, sprite)
        base = png_size(file) if os.path.isfile(file) else None
        if base is None:
            faults.append("%s: '%s' is not a readable PNG" % (path, sprite))
            continue
        for d in (2, 3):
            denser = variant(file, d)
            if os.path.isfile(denser) and png_size(denser) != (base[0] * d, base[1] * d):
                faults.append("%s: '%s' is %s, not %d times %s" % (
                    path, os.path.basename(denser), png_size(denser), d, base))
        fields = dict(styles.get(c.get("style"), {}), **c)
        if fields.get("slice"):
            continue
        size = fixed_size(node, parent_group, sizes)
        if size and abs(size[0] / size[1] - base[0] / base[1]) > 0.01 * base[0] / base[1]:
            faults.append("%s: '%s' (%dx%d) does not fill its %gx%g node" % (
                path, sprite, base[0], base[1], size[0], size[1]))
    for child in node.get("children", []):
        check(child, path + "/" + child.get("name", "?"), group, assets, sizes, styles, faults)


def main():
    assets = sys.argv[1]
    with open(os.path.join(assets, "theme.json"), encoding="utf-8") as f:
        theme = json.load(f)
    sizes = theme_sizes(theme)
    styles = image_styles(theme)
    pages = os.path.join(assets, "pages")
    files = ["scene.json"] + sorted("pages/" + name for name in (
        os.listdir(pages) if os.path.isdir(pages) else []) if name.endswith(".json"))
    faults = []
    for name in files:
        with open(os.path.join(assets, name), encoding="utf-8") as f:
            root = json.load(f)
        check(root, name + ": " + root.get("name", "?"), None, assets, sizes, styles, faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

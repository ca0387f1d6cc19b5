#!/usr/bin/python3
"""Makes the catalog's add-on archives, their screenshots and card pictures, and the catalog's data
assets.

    scripts/gen_addons.py [ASSETS_DIR]      (default: assets/ beside this script's folder)

Writes assets/addons/<id>_<Name>.mcpack|.mcaddon, assets/pictures/mods/<slug>_<n>.png and
<slug>_card.png, assets/data/mods.json and assets/data/mod_images_<id>.json. Everything is
deterministic: uuids are uuid5 values under our own namespace, zip entries carry a fixed date and
mode, and pictures are drawn from fixed seeds, so a second run writes the same bytes.
"""

import hashlib
import io
import json
import math
import os
import sys
import uuid
import zipfile

from PIL import Image, ImageChops, ImageDraw, ImageFilter

NAMESPACE = uuid.UUID("6d6f6473-6865-6c66-2d61-64646f6e7321")  # "modshelf-addons!"
ZIP_DATE = (2024, 6, 1, 12, 0, 0)

# Each mod's release: its own version (the manifests' header and module versions), the lowest
# game version it works with (min_engine_version; it matches the mod's "versions_N" text) and the
# date of its last update. The catalog carries all three.
RELEASES = {
    "ruby_tools": ("1.4.2", "1.20.50", "2026-11-28"),
    "fireflies": ("1.1.0", "1.20.0", "2026-06-14"),
    "autumn_leaves": ("2.0.1", "1.20.0", "2025-10-03"),
    "tropical_water": ("1.0.4", "1.20.0", "2026-08-21"),
    "extra_recipes": ("1.3.0", "1.20.0", "2026-02-09"),
    "generous_zombies": ("1.0.0", "1.20.0", "2025-07-30"),
    "penguins": ("2.1.0", "1.20.0", "2026-12-05"),
    "copper_lamps": ("1.2.3", "1.20.0", "2026-04-17"),
    "farmers_feast": ("1.5.0", "1.20.50", "2026-10-12"),
    "crystal_glass": ("1.0.2", "1.20.0", "2026-02-09"),
    "starry_nights": ("1.1.1", "1.20.0", "2025-12-20"),
    "wandering_trades": ("1.0.1", "1.20.0", "2026-09-02"),
}


def version_list(text):
    return [int(part) for part in text.split(".")]


def release(mod):
    version, min_engine, updated = RELEASES[mod["slug"]]
    return {"version": version_list(version), "min_engine": version_list(min_engine),
            "updated": updated}


def stable_uuid(*parts):
    return str(uuid.uuid5(NAMESPACE, "/".join(parts)))


def rnd(*parts):
    """A deterministic number in [0, 1) for a tuple of values."""
    h = hashlib.blake2b(repr(parts).encode(), digest_size=8).digest()
    return int.from_bytes(h, "little") / 2.0 ** 64


def jnum(value):
    return json.dumps(value, indent=2, ensure_ascii=False) + "\n"


def png_bytes(img):
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=True)
    return buf.getvalue()


def shade(rgb, f):
    return tuple(max(0, min(255, int(round(c * f)))) for c in rgb[:3])


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


# ---------------------------------------------------------------------------------------------
# Pixel-art textures (16 x 16 unless noted), drawn from shapes and a seed.
# ---------------------------------------------------------------------------------------------

def noise_tile(base, seed, spread=0.18, size=16):
    img = Image.new("RGBA", (size, size))
    px = img.load()
    for y in range(size):
        for x in range(size):
            f = 1.0 + (rnd(seed, x, y) - 0.5) * 2 * spread
            px[x, y] = shade(base, f) + (255,)
    return img


def gem_icon(color, seed="gem"):
    img = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    px = img.load()
    for y in range(3, 14):
        half = 6 - abs(y - 7) if y <= 7 else max(0, 6 - (y - 7) * 1)
        for x in range(8 - half, 8 + half):
            light = 1.25 if x < 8 and y < 8 else (0.75 if x >= 8 and y >= 8 else 1.0)
            px[x, y] = shade(color, light * (0.95 + 0.1 * rnd(seed, x, y))) + (255,)
    for x, y in ((6, 5), (5, 6), (6, 6)):
        px[x, y] = (255, 240, 240, 255)
    return img


def tool_icon(head, kind):
    """A sword or pickaxe on the diagonal, as the game draws tools."""
    img = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    stick = (122, 84, 44, 255)
    dark = shade(head, 0.6) + (255,)
    if kind == "sword":
        for i in range(8):
            d.rectangle([5 + i, 9 - i, 6 + i, 10 - i], fill=head + (255,))
            d.point((6 + i, 10 - i), fill=dark)
        d.line([(2, 10), (6, 14)], fill=dark, width=2)  # guard
        d.line([(1, 14), (4, 11)], fill=stick, width=2)  # grip
    else:
        d.line([(2, 14), (10, 6)], fill=stick, width=2)
        d.line([(4, 3), (7, 2), (10, 2), (13, 5), (14, 8), (13, 11)], fill=head + (255,), width=2)
        d.point((8, 2), fill=dark)
        d.point((14, 9), fill=dark)
    return img


def food_icon(kind):
    img = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if kind == "pie":
        d.ellipse([1, 5, 14, 14], fill=(196, 132, 64, 255))
        d.ellipse([3, 6, 12, 11], fill=(128, 30, 70, 255))
        for i in range(3, 13, 3):
            d.line([(i, 6), (i + 1, 11)], fill=(226, 170, 96, 255))
    elif kind == "toast":
        d.rounded_rectangle([2, 2, 13, 14], 3, fill=(214, 160, 84, 255))
        d.rectangle([4, 5, 11, 12], fill=(244, 214, 150, 255))
        d.ellipse([5, 6, 10, 10], fill=(250, 180, 30, 255))
    else:  # soup
        d.ellipse([1, 6, 14, 14], fill=(120, 80, 48, 255))
        d.ellipse([2, 6, 13, 10], fill=(232, 128, 36, 255))
        d.point((6, 7), fill=(255, 200, 120, 255))
        d.point((9, 8), fill=(255, 200, 120, 255))
    return img


def generic_icon(color, shape):
    img = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = color + (255,)
    dark = shade(color, 0.65) + (255,)
    if shape == "ingot":
        d.polygon([(2, 10), (6, 6), (14, 6), (10, 10)], fill=shade(color, 1.2) + (255,))
        d.polygon([(2, 10), (10, 10), (10, 13), (2, 13)], fill=c)
        d.polygon([(10, 10), (14, 6), (14, 9), (10, 13)], fill=dark)
    elif shape == "string":
        d.line([(3, 13), (6, 4), (9, 12), (12, 3)], fill=c, width=1)
    elif shape == "sheet":
        d.rectangle([3, 2, 12, 14], fill=c)
        d.rectangle([3, 2, 12, 3], fill=dark)
    elif shape == "ring":
        d.ellipse([3, 3, 12, 12], outline=c, width=2)
    elif shape == "saddle":
        d.rounded_rectangle([2, 5, 13, 12], 3, fill=c)
        d.rectangle([6, 3, 9, 5], fill=dark)
        d.line([(4, 12), (4, 15)], fill=(80, 80, 80, 255))
    elif shape == "tag":
        d.polygon([(2, 8), (6, 3), (13, 3), (13, 13), (6, 13)], fill=c)
        d.ellipse([4, 7, 6, 9], fill=(40, 40, 40, 255))
    elif shape == "flesh":
        d.polygon([(3, 5), (10, 2), (13, 8), (8, 14), (2, 11)], fill=c)
        d.line([(5, 6), (10, 10)], fill=dark)
    elif shape == "carrot":
        d.polygon([(3, 13), (11, 4), (13, 6)], fill=c)
        d.line([(11, 4), (14, 1)], fill=(60, 170, 40, 255), width=2)
    elif shape == "sapling":
        d.line([(8, 15), (8, 8)], fill=(110, 78, 40, 255), width=2)
        d.ellipse([3, 2, 13, 10], fill=c)
    elif shape == "dust":
        for i in range(14):
            d.point((3 + int(rnd("dust", i) * 10), 3 + int(rnd("dust", i, 1) * 10)), fill=c)
        d.ellipse([5, 6, 10, 11], fill=c)
    else:  # blob
        d.ellipse([3, 3, 12, 12], fill=c)
    return img


def block_face(base, seed, border=None):
    img = noise_tile(base, seed)
    if border:
        d = ImageDraw.Draw(img)
        d.rectangle([0, 0, 15, 15], outline=border + (255,))
    return img


def lamp_texture():
    img = noise_tile((184, 104, 64), "lamp", 0.12)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 15, 15], outline=(110, 62, 40, 255))
    d.rectangle([3, 3, 12, 12], fill=(255, 214, 120, 255))
    d.rectangle([5, 5, 10, 10], fill=(255, 246, 200, 255))
    d.line([(3, 7), (12, 7)], fill=(150, 84, 50, 255))
    d.line([(7, 3), (7, 12)], fill=(150, 84, 50, 255))
    return img


def glass_texture(pane=False):
    img = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if pane:
        d.rectangle([0, 7, 15, 8], fill=(220, 240, 255, 255))
    else:
        d.rectangle([0, 0, 15, 15], outline=(220, 240, 255, 255))
        d.line([(3, 3), (5, 3)], fill=(255, 255, 255, 200))
        d.point((3, 4), fill=(255, 255, 255, 200))
    return img


def foliage_colormap():
    """An autumn colormap: the game tints oak, jungle and acacia leaves from this picture."""
    img = Image.new("RGBA", (256, 256))
    px = img.load()
    red, orange, gold = (176, 52, 28), (222, 118, 30), (236, 184, 48)
    for y in range(256):
        for x in range(256):
            t = (x + y) / 510.0
            c = mix(red, orange, t * 2) if t < 0.5 else mix(orange, gold, (t - 0.5) * 2)
            px[x, y] = shade(c, 0.95 + 0.1 * rnd("fol", x // 8, y // 8)) + (255,)
    return img


def sun_texture():
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([8, 8, 23, 23], fill=(255, 236, 150, 255))
    d.rectangle([11, 11, 20, 20], fill=(255, 252, 220, 255))
    for i in range(4, 28, 6):
        d.point((i, 4), fill=(255, 220, 120, 180))
        d.point((4, i), fill=(255, 220, 120, 180))
    return img


def moon_phases():
    img = Image.new("RGBA", (128, 64), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for phase in range(8):
        ox, oy = (phase % 4) * 32, (phase // 4) * 32
        d.rectangle([ox + 6, oy + 6, ox + 25, oy + 25], fill=(220, 228, 255, 255))
        for c in range(5):
            cx = ox + 8 + int(rnd("crater", phase, c) * 14)
            cy = oy + 8 + int(rnd("crater", phase, c, 1) * 14)
            d.rectangle([cx, cy, cx + 2, cy + 2], fill=(176, 186, 222, 255))
        cover = abs(phase - 4) / 4.0  # 0 full (phase 4 is new in the game's order: flip)
        w = int(20 * (1 - cover))
        if phase != 0:
            d.rectangle([ox + 6 + w, oy + 6, ox + 25, oy + 25], fill=(0, 0, 0, 0))
    return img


def skin(size, regions):
    """An entity texture: a base colour with coloured regions (x0, y0, x1, y1, rgb)."""
    w, h = size
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    px = img.load()
    for (x0, y0, x1, y1, rgb) in regions:
        for y in range(y0, y1):
            for x in range(x0, x1):
                px[x, y] = shade(rgb, 0.92 + 0.16 * rnd("skin", x, y, rgb)) + (255,)
    return img


def pack_icon(main_icon, bg):
    img = Image.new("RGBA", (128, 128), bg + (255,))
    d = ImageDraw.Draw(img)
    for i in range(0, 128, 16):
        for j in range(0, 128, 16):
            d.rectangle([i, j, i + 15, j + 15], fill=shade(bg, 0.9 + 0.2 * rnd("icon", i, j)) + (255,))
    d.rectangle([0, 0, 127, 127], outline=shade(bg, 0.55) + (255,), width=4)
    big = main_icon.resize((96, 96), Image.NEAREST)
    shadow = Image.new("RGBA", big.size, (0, 0, 0, 110))
    img.paste(shadow, (20, 20), big)
    img.alpha_composite(big, (16, 16))
    return img


# ---------------------------------------------------------------------------------------------
# Pack content: each mod is a list of packs; a pack is a dict of its files.
# ---------------------------------------------------------------------------------------------

def manifest(mod, pack):
    rel = release(mod)
    m = {
        "format_version": 2,
        "header": {
            "name": pack["name"],
            "description": pack["description"],
            "uuid": stable_uuid(mod["slug"], pack["kind"], "header"),
            "version": rel["version"],
            "min_engine_version": rel["min_engine"],
        },
        "modules": [{
            "type": "data" if pack["kind"] == "bp" else "resources",
            "uuid": stable_uuid(mod["slug"], pack["kind"], "module"),
            "version": rel["version"],
        }],
    }
    if pack.get("depends_on_rp"):
        m["dependencies"] = [{"uuid": stable_uuid(mod["slug"], "rp", "header"),
                              "version": rel["version"]}]
    return m


def item_json(ident, name, icon, components=None, category="items"):
    comps = {"minecraft:icon": {"texture": icon}, "minecraft:display_name": {"value": name}}
    comps.update(components or {"minecraft:max_stack_size": 64})
    return {"format_version": "1.20.50", "minecraft:item": {
        "description": {"identifier": ident, "menu_category": {"category": category}},
        "components": comps}}


def block_json(ident, texture, extra=None, render="opaque"):
    comps = {
        "minecraft:destructible_by_mining": {"seconds_to_destroy": 1.5},
        "minecraft:destructible_by_explosion": {"explosion_resistance": 6},
        "minecraft:material_instances": {"*": {"texture": texture, "render_method": render}},
    }
    comps.update(extra or {})
    return {"format_version": "1.20.30", "minecraft:block": {
        "description": {"identifier": ident, "menu_category": {"category": "construction"}},
        "components": comps}}


def shaped(ident, pattern, key, result, count=1):
    return {"format_version": "1.20.10", "minecraft:recipe_shaped": {
        "description": {"identifier": ident}, "tags": ["crafting_table"], "pattern": pattern,
        "key": {k: {"item": v} for k, v in key.items()},
        "result": {"item": result, "count": count}}}


def shapeless(ident, ingredients, result, count=1):
    return {"format_version": "1.20.10", "minecraft:recipe_shapeless": {
        "description": {"identifier": ident}, "tags": ["crafting_table"],
        "ingredients": [{"item": i} for i in ingredients],
        "result": {"item": result, "count": count}}}


def atlas(pack_name, kind, entries):
    return {"resource_pack_name": pack_name, "texture_name": kind,
            "padding": 8, "num_mip_levels": 4,
            "texture_data": {k: {"textures": v} for k, v in entries.items()}}


def lang(lines):
    return "".join(f"{k}={v}\n" for k, v in lines)


def flying_entity(ident, health, speed, families):
    return {"format_version": "1.20.0", "minecraft:entity": {
        "description": {"identifier": ident, "is_spawnable": True, "is_summonable": True,
                        "is_experimental": False},
        "components": {
            "minecraft:type_family": {"family": families},
            "minecraft:health": {"value": health, "max": health},
            "minecraft:collision_box": {"width": 0.3, "height": 0.3},
            "minecraft:physics": {"has_gravity": False},
            "minecraft:can_fly": {},
            "minecraft:movement": {"value": speed},
            "minecraft:flying_speed": {"value": speed},
            "minecraft:navigation.fly": {"can_path_over_water": True, "can_path_from_air": True},
            "minecraft:movement.fly": {},
            "minecraft:behavior.random_fly": {"priority": 2, "xz_dist": 6, "y_dist": 3,
                                              "can_land_on_trees": True},
            "minecraft:despawn": {"despawn_from_distance": {}},
            "minecraft:pushable": {"is_pushable": True, "is_pushable_by_piston": True},
        }}}


def walking_entity(ident, health, speed, families, width, height, extra):
    comps = {
        "minecraft:type_family": {"family": families},
        "minecraft:health": {"value": health, "max": health},
        "minecraft:collision_box": {"width": width, "height": height},
        "minecraft:physics": {},
        "minecraft:movement": {"value": speed},
        "minecraft:movement.basic": {},
        "minecraft:navigation.walk": {"can_walk": True, "avoid_water": False, "can_swim": True},
        "minecraft:jump.static": {},
        "minecraft:behavior.float": {"priority": 0},
        "minecraft:behavior.random_stroll": {"priority": 6, "speed_multiplier": 1.0},
        "minecraft:behavior.look_at_player": {"priority": 7, "look_distance": 6},
        "minecraft:behavior.random_look_around": {"priority": 8},
        "minecraft:pushable": {"is_pushable": True, "is_pushable_by_piston": True},
    }
    comps.update(extra)
    return {"format_version": "1.20.0", "minecraft:entity": {
        "description": {"identifier": ident, "is_spawnable": True, "is_summonable": True,
                        "is_experimental": False},
        "components": comps}}


def spawn_rules(ident, biome_tag, weight, herd, night=False, surface="spawns_on_surface"):
    conditions = {
        "minecraft:" + surface: {},
        "minecraft:weight": {"default": weight},
        "minecraft:herd": {"min_size": herd[0], "max_size": herd[1]},
        "minecraft:biome_filter": {"test": "has_biome_tag", "value": biome_tag},
    }
    if night:
        conditions["minecraft:brightness_filter"] = {"min": 0, "max": 7,
                                                     "adjust_for_weather": True}
    return {"format_version": "1.8.0", "minecraft:spawn_rules": {
        "description": {"identifier": ident, "population_control": "ambient" if night else
                        "animal"},
        "conditions": [conditions]}}


def client_entity(ident, name, texture, material, egg):
    return {"format_version": "1.10.0", "minecraft:client_entity": {"description": {
        "identifier": ident,
        "materials": {"default": material},
        "textures": {"default": "textures/entity/" + texture},
        "geometry": {"default": "geometry." + name},
        "render_controllers": ["controller.render.default"],
        "spawn_egg": egg}}}


def geometry(name, tex_size, bones):
    return {"format_version": "1.12.0", "minecraft:geometry": [{
        "description": {"identifier": "geometry." + name, "texture_width": tex_size[0],
                        "texture_height": tex_size[1], "visible_bounds_width": 2,
                        "visible_bounds_height": 2, "visible_bounds_offset": [0, 0.75, 0]},
        "bones": bones}]}


def bone(name, pivot, cubes, parent=None):
    b = {"name": name, "pivot": pivot,
         "cubes": [{"origin": o, "size": s, "uv": uv} for (o, s, uv) in cubes]}
    if parent:
        b["parent"] = parent
    return b


# Vanilla item icons for the screenshots' hotbars and crafting grids.
VANILLA = {
    "leather": generic_icon((150, 90, 50), "sheet"),
    "string": generic_icon((236, 236, 236), "string"),
    "iron": generic_icon((216, 216, 216), "ingot"),
    "gold": generic_icon((250, 210, 60), "ingot"),
    "paper": generic_icon((240, 236, 220), "sheet"),
    "saddle": generic_icon((130, 74, 40), "saddle"),
    "name_tag": generic_icon((224, 210, 170), "tag"),
    "nugget": generic_icon((200, 200, 200), "blob"),
    "chainmail": generic_icon((170, 170, 180), "ring"),
    "flesh": generic_icon((150, 80, 60), "flesh"),
    "carrot": generic_icon((240, 130, 30), "carrot"),
    "feather": generic_icon((240, 240, 240), "string"),
    "emerald": gem_icon((40, 200, 90), "emerald"),
    "sapling": generic_icon((70, 160, 60), "sapling"),
    "redstone": generic_icon((200, 20, 20), "dust"),
    "diamond": gem_icon((90, 230, 230), "diamond"),
    "stick": generic_icon((122, 84, 44), "string"),
    "copper": generic_icon((196, 110, 70), "ingot"),
    "torch": generic_icon((250, 200, 60), "blob"),
    "wheat": generic_icon((220, 190, 90), "string"),
    "berries": generic_icon((180, 30, 50), "blob"),
    "honey": generic_icon((240, 170, 30), "blob"),
    "pumpkin": generic_icon((230, 130, 30), "blob"),
    "bowl": generic_icon((130, 90, 50), "ring"),
    "cod": generic_icon((180, 160, 120), "flesh"),
    "bread": generic_icon((200, 150, 80), "sheet"),
}


TROPICAL_WATER = [(name, "#3fd3e0") for name in (
    "default", "plains", "forest", "taiga", "jungle", "savanna", "desert", "mesa", "birch_forest",
    "roofed_forest", "mega_taiga", "extreme_hills", "ice_plains", "cherry_grove", "meadow",
    "beach", "stone_beach", "cold_beach", "mushroom_island", "flower_forest", "sunflower_plains",
    "river", "frozen_river")] + [
    ("ocean", "#2fc6e4"), ("deep_ocean", "#2aaede"), ("warm_ocean", "#43e6d8"),
    ("deep_warm_ocean", "#3ad8d2"), ("lukewarm_ocean", "#3cd6e0"),
    ("deep_lukewarm_ocean", "#34c4da"), ("cold_ocean", "#36b8e0"), ("deep_cold_ocean", "#2ea8d8"),
    ("frozen_ocean", "#40b0e6"), ("deep_frozen_ocean", "#389ed8"), ("swamp", "#4cc8a8"),
    ("swampland", "#4cc8a8"), ("mangrove_swamp", "#48c0a4")]


def mods():
    ruby = (214, 28, 60)
    ruby_icon, sword, pick = gem_icon(ruby), tool_icon(ruby, "sword"), tool_icon(ruby, "pickaxe")
    ruby_block = block_face(ruby, "ruby_block", shade(ruby, 0.7))
    pie, toast, soup = food_icon("pie"), food_icon("toast"), food_icon("soup")
    lamp = lamp_texture()
    firefly_tex = skin((16, 16), [(0, 0, 8, 4, (40, 36, 30)), (0, 4, 12, 8, (255, 232, 90)),
                                  (0, 8, 8, 12, (200, 220, 255))])
    penguin_tex = skin((64, 32), [(0, 0, 24, 12, (28, 30, 38)), (0, 12, 40, 26, (28, 30, 38)),
                                  (8, 14, 16, 26, (240, 240, 236)), (24, 0, 32, 4, (240, 150, 30)),
                                  (40, 0, 56, 6, (240, 150, 30))])
    glass, pane = glass_texture(), glass_texture(True)

    return [
        {
            "slug": "ruby_tools", "name": "Ruby_Tools", "ext": "mcaddon",
            "title": "Ruby Tools", "kind": "addon",
            "icon": ruby_icon, "bg": (90, 20, 30),
            "hotbar": [ruby_icon, sword, pick, ruby_block, VANILLA["redstone"],
                       VANILLA["diamond"]],
            "packs": [
                {"kind": "bp", "name": "Ruby Tools BP", "depends_on_rp": True,
                 "description": "Rubies, a ruby block, a ruby sword and a ruby pickaxe.",
                 "files": {
                     "items/ruby.json": item_json("modshelf:ruby", "Ruby", "ruby"),
                     "items/ruby_sword.json": item_json(
                         "modshelf:ruby_sword", "Ruby Sword", "ruby_sword", {
                             "minecraft:max_stack_size": 1, "minecraft:hand_equipped": True,
                             "minecraft:damage": 8,
                             "minecraft:durability": {"max_durability": 1800},
                             "minecraft:enchantable": {"slot": "sword", "value": 14}},
                         "equipment"),
                     "items/ruby_pickaxe.json": item_json(
                         "modshelf:ruby_pickaxe", "Ruby Pickaxe", "ruby_pickaxe", {
                             "minecraft:max_stack_size": 1, "minecraft:hand_equipped": True,
                             "minecraft:damage": 5,
                             "minecraft:durability": {"max_durability": 1800},
                             "minecraft:enchantable": {"slot": "pickaxe", "value": 14},
                             "minecraft:digger": {"use_efficiency": True, "destroy_speeds": [
                                 {"block": {"tags": "query.any_tag('stone', 'metal')"},
                                  "speed": 10}]}},
                         "equipment"),
                     "blocks/ruby_block.json": block_json(
                         "modshelf:ruby_block", "ruby_block", {"minecraft:map_color": "#d61c3c"}),
                     "recipes/ruby.json": shapeless(
                         "modshelf:ruby", ["minecraft:diamond"] + ["minecraft:redstone"] * 4,
                         "modshelf:ruby", 2),
                     "recipes/ruby_block.json": shaped(
                         "modshelf:ruby_block", ["RRR", "RRR", "RRR"], {"R": "modshelf:ruby"},
                         "modshelf:ruby_block"),
                     "recipes/ruby_from_block.json": shapeless(
                         "modshelf:ruby_from_block", ["modshelf:ruby_block"], "modshelf:ruby", 9),
                     "recipes/ruby_sword.json": shaped(
                         "modshelf:ruby_sword", ["R", "R", "S"],
                         {"R": "modshelf:ruby", "S": "minecraft:stick"}, "modshelf:ruby_sword"),
                     "recipes/ruby_pickaxe.json": shaped(
                         "modshelf:ruby_pickaxe", ["RRR", " S ", " S "],
                         {"R": "modshelf:ruby", "S": "minecraft:stick"}, "modshelf:ruby_pickaxe"),
                 }},
                {"kind": "rp", "name": "Ruby Tools RP",
                 "description": "Textures and names for Ruby Tools.",
                 "files": {
                     "textures/items/ruby.png": ruby_icon,
                     "textures/items/ruby_sword.png": sword,
                     "textures/items/ruby_pickaxe.png": pick,
                     "textures/blocks/ruby_block.png": ruby_block,
                     "textures/item_texture.json": atlas("Ruby Tools RP", "atlas.items", {
                         "ruby": "textures/items/ruby", "ruby_sword": "textures/items/ruby_sword",
                         "ruby_pickaxe": "textures/items/ruby_pickaxe"}),
                     "textures/terrain_texture.json": atlas("Ruby Tools RP", "atlas.terrain", {
                         "ruby_block": "textures/blocks/ruby_block"}),
                     "blocks.json": {"format_version": [1, 1, 0],
                                     "modshelf:ruby_block": {"sound": "metal"}},
                     "texts/en_US.lang": lang([("tile.modshelf:ruby_block.name", "Block of Ruby")]),
                     "texts/languages.json": ["en_US"],
                 }},
            ],
        },
        {
            "slug": "fireflies", "name": "Fireflies", "ext": "mcaddon",
            "title": "Fireflies", "kind": "addon", "icon": generic_icon((255, 232, 90), "blob"),
            "bg": (20, 30, 50), "hotbar": [generic_icon((255, 232, 90), "blob")],
            "packs": [
                {"kind": "bp", "name": "Fireflies BP", "depends_on_rp": True,
                 "description": "Glowing fireflies that swarm over swamps and forests at night.",
                 "files": {
                     "entities/firefly.json": flying_entity("modshelf:firefly", 2, 0.08,
                                                            ["firefly", "ambient"]),
                     "spawn_rules/firefly.json": spawn_rules("modshelf:firefly", "swamp", 40,
                                                             (3, 8), night=True),
                 }},
                {"kind": "rp", "name": "Fireflies RP",
                 "description": "Model and glowing texture of the firefly.",
                 "files": {
                     "entity/firefly.entity.json": client_entity(
                         "modshelf:firefly", "firefly", "firefly", "entity_emissive_alpha",
                         {"base_color": "#28241e", "overlay_color": "#ffe85a"}),
                     "models/entity/firefly.geo.json": geometry("firefly", (16, 16), [
                         bone("body", [0, 2, 0], [([-1, 1, -1], [2, 2, 2], [0, 0]),
                                                  ([-1, 1, 1], [2, 2, 2], [0, 4])]),
                         bone("wings", [0, 3, 0], [([-3, 3, -1], [6, 0, 3], [0, 8])], "body")]),
                     "textures/entity/firefly.png": firefly_tex,
                     "texts/en_US.lang": lang([("entity.modshelf:firefly.name", "Firefly"),
                                               ("item.spawn_egg.entity.modshelf:firefly.name",
                                                "Spawn Firefly")]),
                     "texts/languages.json": ["en_US"],
                 }},
            ],
        },
        {
            "slug": "autumn_leaves", "name": "Autumn_Leaves", "ext": "mcpack",
            "title": "Autumn Leaves", "kind": "rp", "icon": generic_icon((222, 118, 30), "sapling"),
            "bg": (120, 50, 20), "hotbar": [],
            "packs": [
                {"kind": "rp", "name": "Autumn Leaves",
                 "description": "Oak, jungle, acacia and dark oak leaves turn red, orange and gold.",
                 "files": {"textures/colormap/foliage.png": foliage_colormap()}},
            ],
        },
        {
            "slug": "tropical_water", "name": "Tropical_Water", "ext": "mcpack",
            "title": "Tropical Water", "kind": "rp", "icon": generic_icon((60, 200, 220), "blob"),
            "bg": (20, 90, 120), "hotbar": [],
            "packs": [
                {"kind": "rp", "name": "Tropical Water",
                 "description": "Clear turquoise water you can see far into, in every biome.",
                 "files": {"biomes_client.json": {"biomes": {
                     name: {"water_surface_color": color, "water_fog_color": color,
                            "water_surface_transparency": 0.35, "water_fog_distance": 90}
                     # The game's own pack names many biomes; each is overridden, or it would
                     # keep its own water colour.
                     for name, color in TROPICAL_WATER}}}},
            ],
        },
        {
            "slug": "extra_recipes", "name": "Extra_Recipes", "ext": "mcpack",
            "title": "Extra Recipes", "kind": "bp", "icon": VANILLA["saddle"], "bg": (90, 60, 30),
            "hotbar": [VANILLA["saddle"], VANILLA["name_tag"], VANILLA["chainmail"],
                       VANILLA["string"]],
            "packs": [
                {"kind": "bp", "name": "Extra Recipes",
                 "description": "Craft saddles, name tags, chainmail and string.",
                 "files": {
                     "recipes/saddle.json": shaped(
                         "modshelf:saddle", ["LLL", "S S", "I I"],
                         {"L": "minecraft:leather", "S": "minecraft:string",
                          "I": "minecraft:iron_ingot"}, "minecraft:saddle"),
                     "recipes/name_tag.json": shaped(
                         "modshelf:name_tag", ["  S", " P ", "P  "],
                         {"S": "minecraft:string", "P": "minecraft:paper"}, "minecraft:name_tag"),
                     "recipes/chainmail_helmet.json": shaped(
                         "modshelf:chainmail_helmet", ["NNN", "N N"],
                         {"N": "minecraft:iron_nugget"}, "minecraft:chainmail_helmet"),
                     "recipes/chainmail_chestplate.json": shaped(
                         "modshelf:chainmail_chestplate", ["N N", "NNN", "NNN"],
                         {"N": "minecraft:iron_nugget"}, "minecraft:chainmail_chestplate"),
                     "recipes/chainmail_leggings.json": shaped(
                         "modshelf:chainmail_leggings", ["NNN", "N N", "N N"],
                         {"N": "minecraft:iron_nugget"}, "minecraft:chainmail_leggings"),
                     "recipes/chainmail_boots.json": shaped(
                         "modshelf:chainmail_boots", ["N N", "N N"],
                         {"N": "minecraft:iron_nugget"}, "minecraft:chainmail_boots"),
                     "recipes/string_from_wool.json": shapeless(
                         "modshelf:string_from_wool", ["minecraft:white_wool"],
                         "minecraft:string", 4),
                 }},
            ],
        },
        {
            "slug": "generous_zombies", "name": "Generous_Zombies", "ext": "mcpack",
            "title": "Generous Zombies", "kind": "bp", "icon": VANILLA["carrot"],
            "bg": (40, 90, 50),
            "hotbar": [VANILLA["flesh"], VANILLA["iron"], VANILLA["carrot"], VANILLA["feather"]],
            "packs": [
                {"kind": "bp", "name": "Generous Zombies",
                 "description": "Zombies drop iron, carrots, potatoes and feathers more often.",
                 "files": {"loot_tables/entities/zombie.json": {"pools": [
                     {"rolls": 1, "entries": [{"type": "item", "name": "minecraft:rotten_flesh",
                                               "weight": 1, "functions": [
                         {"function": "set_count", "count": {"min": 0, "max": 2}},
                         {"function": "looting_enchant", "count": {"min": 0, "max": 1}}]}]},
                     {"conditions": [{"condition": "killed_by_player"},
                                     {"condition": "random_chance_with_looting", "chance": 0.25,
                                      "looting_multiplier": 0.05}],
                      "rolls": 1, "entries": [
                          {"type": "item", "name": "minecraft:iron_ingot", "weight": 2},
                          {"type": "item", "name": "minecraft:carrot", "weight": 3},
                          {"type": "item", "name": "minecraft:potato", "weight": 3},
                          {"type": "item", "name": "minecraft:feather", "weight": 2}]}]}}},
            ],
        },
        {
            "slug": "penguins", "name": "Penguins", "ext": "mcaddon",
            "title": "Penguins", "kind": "addon", "icon": generic_icon((28, 30, 38), "blob"),
            "bg": (60, 110, 160), "hotbar": [VANILLA["cod"]],
            "packs": [
                {"kind": "bp", "name": "Penguins BP", "depends_on_rp": True,
                 "description": "Penguins waddle on snowy shores, swim fast and love cod.",
                 "files": {
                     "entities/penguin.json": walking_entity(
                         "modshelf:penguin", 8, 0.2, ["penguin", "animal", "mob"], 0.5, 0.9, {
                             "minecraft:underwater_movement": {"value": 0.3},
                             "minecraft:breathable": {"total_supply": 60, "suffocate_time": 0,
                                                      "breathes_water": True},
                             "minecraft:breedable": {"require_tame": False,
                                                     "breed_items": ["cod"],
                                                     "breeds_with": {"mate_type":
                                                                     "modshelf:penguin",
                                                                     "baby_type":
                                                                     "modshelf:penguin"}},
                             "minecraft:behavior.breed": {"priority": 3},
                             "minecraft:behavior.tempt": {"priority": 4, "speed_multiplier": 1.2,
                                                          "items": ["cod", "salmon"]},
                         }),
                     "spawn_rules/penguin.json": spawn_rules("modshelf:penguin", "frozen", 12,
                                                             (2, 5)),
                 }},
                {"kind": "rp", "name": "Penguins RP",
                 "description": "Model and texture of the penguin.",
                 "files": {
                     "entity/penguin.entity.json": client_entity(
                         "modshelf:penguin", "penguin", "penguin", "entity_alphatest",
                         {"base_color": "#1c1e26", "overlay_color": "#f0962e"}),
                     "models/entity/penguin.geo.json": geometry("penguin", (64, 32), [
                         bone("body", [0, 4, 0], [([-3, 2, -2], [6, 8, 5], [0, 12])]),
                         bone("head", [0, 10, 0], [([-2.5, 10, -2], [5, 4, 4], [0, 0]),
                                                   ([-1, 11, -3], [2, 1, 1], [24, 0])], "body"),
                         bone("feet", [0, 0, 0], [([-3, 0, -3], [2, 2, 3], [40, 0]),
                                                  ([1, 0, -3], [2, 2, 3], [40, 0])], "body")]),
                     "textures/entity/penguin.png": penguin_tex,
                     "texts/en_US.lang": lang([("entity.modshelf:penguin.name", "Penguin"),
                                               ("item.spawn_egg.entity.modshelf:penguin.name",
                                                "Spawn Penguin")]),
                     "texts/languages.json": ["en_US"],
                 }},
            ],
        },
        {
            "slug": "copper_lamps", "name": "Copper_Lamps", "ext": "mcaddon",
            "title": "Copper Lamps", "kind": "addon", "icon": lamp, "bg": (70, 40, 30),
            "hotbar": [lamp, VANILLA["copper"], VANILLA["torch"]],
            "packs": [
                {"kind": "bp", "name": "Copper Lamps BP", "depends_on_rp": True,
                 "description": "A bright copper lamp block for streets, halls and mines.",
                 "files": {
                     "blocks/copper_lamp.json": block_json(
                         "modshelf:copper_lamp", "copper_lamp",
                         {"minecraft:light_emission": 15, "minecraft:map_color": "#b86840"}),
                     "recipes/copper_lamp.json": shaped(
                         "modshelf:copper_lamp", [" C ", "CTC", " C "],
                         {"C": "minecraft:copper_ingot", "T": "minecraft:torch"},
                         "modshelf:copper_lamp", 2),
                 }},
                {"kind": "rp", "name": "Copper Lamps RP",
                 "description": "Texture and name of the copper lamp.",
                 "files": {
                     "textures/blocks/copper_lamp.png": lamp,
                     "textures/terrain_texture.json": atlas("Copper Lamps RP", "atlas.terrain", {
                         "copper_lamp": "textures/blocks/copper_lamp"}),
                     "blocks.json": {"format_version": [1, 1, 0],
                                     "modshelf:copper_lamp": {"sound": "lantern"}},
                     "texts/en_US.lang": lang([("tile.modshelf:copper_lamp.name",
                                                "Copper Lamp")]),
                     "texts/languages.json": ["en_US"],
                 }},
            ],
        },
        {
            "slug": "farmers_feast", "name": "Farmers_Feast", "ext": "mcaddon",
            "title": "Farmer's Feast", "kind": "addon", "icon": pie, "bg": (110, 80, 40),
            "hotbar": [pie, toast, soup, VANILLA["berries"], VANILLA["honey"],
                       VANILLA["pumpkin"]],
            "packs": [
                {"kind": "bp", "name": "Farmer's Feast BP", "depends_on_rp": True,
                 "description": "Berry pie, honey toast and pumpkin soup: hearty farm food.",
                 "files": {
                     "items/berry_pie.json": item_json("modshelf:berry_pie", "Berry Pie",
                                                       "berry_pie", _food(8, 0.8)),
                     "items/honey_toast.json": item_json("modshelf:honey_toast", "Honey Toast",
                                                         "honey_toast", _food(6, 0.9)),
                     "items/pumpkin_soup.json": item_json("modshelf:pumpkin_soup",
                                                          "Pumpkin Soup", "pumpkin_soup",
                                                          _food(10, 1.0, stack=1)),
                     "recipes/berry_pie.json": shapeless(
                         "modshelf:berry_pie", ["minecraft:sweet_berries"] * 3 +
                         ["minecraft:wheat", "minecraft:sugar", "minecraft:egg"],
                         "modshelf:berry_pie"),
                     "recipes/honey_toast.json": shapeless(
                         "modshelf:honey_toast", ["minecraft:bread", "minecraft:honey_bottle"],
                         "modshelf:honey_toast", 2),
                     "recipes/pumpkin_soup.json": shapeless(
                         "modshelf:pumpkin_soup", ["minecraft:pumpkin", "minecraft:bowl",
                                                   "minecraft:milk_bucket"],
                         "modshelf:pumpkin_soup"),
                 }},
                {"kind": "rp", "name": "Farmer's Feast RP",
                 "description": "Icons of the farm food.",
                 "files": {
                     "textures/items/berry_pie.png": pie,
                     "textures/items/honey_toast.png": toast,
                     "textures/items/pumpkin_soup.png": soup,
                     "textures/item_texture.json": atlas("Farmer's Feast RP", "atlas.items", {
                         "berry_pie": "textures/items/berry_pie",
                         "honey_toast": "textures/items/honey_toast",
                         "pumpkin_soup": "textures/items/pumpkin_soup"}),
                 }},
            ],
        },
        {
            "slug": "crystal_glass", "name": "Crystal_Glass", "ext": "mcpack",
            "title": "Crystal Glass", "kind": "rp", "icon": glass, "bg": (60, 100, 130),
            "hotbar": [glass, pane],
            "packs": [
                {"kind": "rp", "name": "Crystal Glass",
                 "description": "Clear glass with thin frames, for windows you can see through.",
                 "files": {"textures/blocks/glass.png": glass,
                           "textures/blocks/glass_pane_top.png": pane}},
            ],
        },
        {
            "slug": "starry_nights", "name": "Starry_Nights", "ext": "mcpack",
            "title": "Starry Nights", "kind": "rp", "icon": sun_texture(), "bg": (20, 20, 60),
            "hotbar": [],
            "packs": [
                {"kind": "rp", "name": "Starry Nights",
                 "description": "A golden square sun and a cratered moon with all its phases.",
                 "files": {"textures/environment/sun.png": sun_texture(),
                           "textures/environment/moon_phases.png": moon_phases()}},
            ],
        },
        {
            "slug": "wandering_trades", "name": "Wandering_Trades", "ext": "mcpack",
            "title": "Wandering Trades", "kind": "bp", "icon": VANILLA["emerald"],
            "bg": (30, 60, 110),
            "hotbar": [VANILLA["emerald"], VANILLA["saddle"], VANILLA["name_tag"],
                       VANILLA["sapling"], VANILLA["diamond"]],
            "packs": [
                {"kind": "bp", "name": "Wandering Trades",
                 "description": "The wandering trader sells saddles, name tags and rare saplings.",
                 "files": {"trading/economy_trades/wandering_trader_trades.json": {"tiers": [{
                     "groups": [
                         {"num_to_select": 2, "trades": [
                             _trade(6, "minecraft:saddle", 1, 2),
                             _trade(5, "minecraft:name_tag", 1, 4),
                             _trade(12, "minecraft:diamond", 1, 2)]},
                         {"num_to_select": 3, "trades": [
                             _trade(3, "minecraft:cherry_sapling", 1, 6),
                             _trade(3, "minecraft:mangrove_propagule", 1, 6),
                             _trade(2, "minecraft:bamboo", 4, 8),
                             _trade(1, "minecraft:glow_berries", 6, 8)]}]}]}}},
            ],
        },
    ]


def _food(nutrition, saturation, stack=16):
    return {"minecraft:max_stack_size": stack,
            "minecraft:food": {"nutrition": nutrition, "saturation_modifier": saturation},
            "minecraft:use_animation": "eat", "minecraft:use_modifiers": {"use_duration": 1.6}}


def _trade(price, item, count, uses):
    return {"wants": [{"item": "minecraft:emerald", "quantity": price}],
            "gives": [{"item": item, "quantity": count}], "max_uses": uses}


def file_bytes(value):
    if isinstance(value, Image.Image):
        return png_bytes(value)
    if isinstance(value, str):
        return value.encode("utf-8")
    return jnum(value).encode("utf-8")


def write_archive(path, entries):
    """A zip with fixed dates and modes, entries in the given order. Returns its size in bytes."""
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, ZIP_DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            info.create_system = 3
            z.writestr(info, data, compresslevel=9)
    with open(path, "wb") as f:
        f.write(buf.getvalue())
    return len(buf.getvalue())


def addon_type(mod):
    """From the packs' modules: both kinds make an add-on, else a resource or behaviour pack."""
    kinds = {"data" if pack["kind"] == "bp" else "resources" for pack in mod["packs"]}
    if kinds == {"data", "resources"}:
        return "addon"
    return "resource_pack" if kinds == {"resources"} else "behaviour_pack"


def dotted(version):
    return ".".join(str(part) for part in version)


def hex_colour(img):
    """The picture's mean colour, "#rrggbb": what a card shows until its picture is drawn."""
    r, g, b = img.convert("RGB").resize((1, 1), Image.BOX).getpixel((0, 0))
    return f"#{r:02x}{g:02x}{b:02x}"


def catalog_record(index, mod, file_name, size, card_img):
    rel = release(mod)
    return {
        "fileName": file_name,
        "cardPicture": f"pictures/mods/{mod['slug']}_card.png",
        "cardColour": hex_colour(card_img),
        "images": f"data/mod_images_{index}.json",
        "addonType": addon_type(mod),
        "addonVersion": dotted(rel["version"]),
        "fileSize": size,
        "minGameVersion": dotted(rel["min_engine"]),
        "updated": rel["updated"],
    }


def pack_entries(mod, pack, folder):
    prefix = folder + "/" if folder else ""
    entries = [(prefix + "manifest.json", file_bytes(manifest(mod, pack))),
               (prefix + "pack_icon.png", png_bytes(pack_icon(mod["icon"], mod["bg"])))]
    for name in sorted(pack["files"]):
        entries.append((prefix + name, file_bytes(pack["files"][name])))
    return entries


# ---------------------------------------------------------------------------------------------
# Screenshots: a small isometric voxel renderer.
# ---------------------------------------------------------------------------------------------

# Block kinds: (top, side) colours; side faces of grass show a green fringe.
BLOCKS = {
    "grass": ((96, 168, 62), (134, 96, 66)),
    "dirt": ((134, 96, 66), (134, 96, 66)),
    "stone": ((128, 128, 128), (120, 120, 120)),
    "sand": ((222, 208, 152), (214, 198, 140)),
    "snow": ((240, 246, 252), (134, 96, 66)),
    "ice": ((160, 196, 250), (150, 184, 240)),
    "water": ((52, 110, 200), (44, 96, 180)),
    "twater": ((64, 214, 224), (52, 190, 210)),
    "log": ((160, 124, 76), (104, 78, 46)),
    "leaves": ((58, 132, 40), (50, 118, 34)),
    "autumn1": ((206, 84, 30), (184, 70, 26)),
    "autumn2": ((232, 150, 40), (210, 130, 34)),
    "autumn3": ((186, 44, 30), (164, 38, 26)),
    "planks": ((178, 140, 86), (164, 128, 78)),
    "cobble": ((118, 118, 118), (108, 108, 108)),
    "ruby": ((214, 28, 60), (190, 24, 52)),
    "lamp": ((255, 214, 120), (236, 170, 96)),
    "glass": ((220, 240, 255), (210, 232, 250)),
    "farmland": ((110, 72, 44), (134, 96, 66)),
    "wheat": ((214, 190, 80), (196, 170, 64)),
    "pumpkin": ((226, 128, 30), (210, 112, 24)),
    "berrybush": ((40, 100, 40), (36, 90, 36)),
    "wool": ((236, 236, 236), (226, 226, 226)),
    "cyan": ((40, 150, 160), (34, 130, 140)),
    "blue": ((50, 60, 160), (44, 52, 140)),
    "zgreen": ((80, 140, 70), (70, 124, 60)),
    "black": ((30, 32, 40), (26, 28, 36)),
    "white": ((240, 240, 236), (230, 230, 226)),
    "orange": ((240, 150, 30), (220, 134, 26)),
    "robe": ((40, 80, 170), (34, 68, 150)),
    "skin": ((214, 170, 130), (196, 154, 116)),
    "cream": ((236, 222, 190), (220, 206, 176)),
    "firefly": ((255, 236, 110), (255, 220, 90)),
    "crop": ((90, 170, 50), (80, 150, 44)),
}
EMISSIVE = {"lamp", "firefly"}


class World:
    def __init__(self, seed):
        self.seed = seed
        self.cells = {}   # (x, y, z) -> kind, unit blocks
        self.boxes = []   # (x, y, z, sx, sy, sz, kind): models and small things

    def set(self, x, y, z, kind):
        self.cells[(x, y, z)] = kind

    def get(self, x, y, z):
        return self.cells.get((x, y, z))

    def box(self, x, y, z, sx, sy, sz, kind):
        self.boxes.append((x, y, z, sx, sy, sz, kind))

    def terrain(self, w, d, top="grass", hills=1.5, base=2, water_level=None, water="water",
                shore="sand"):
        heights = {}
        for x in range(w):
            for z in range(d):
                h = base + hills * (math.sin((x + self.seed) * 0.45) +
                                    math.cos((z - self.seed) * 0.38) +
                                    0.6 * math.sin((x + z) * 0.3 + self.seed))
                h = max(0, int(round(h)))
                heights[(x, z)] = h
                for y in range(h):
                    self.set(x, y, z, "stone" if y < h - 2 else "dirt")
                kind = top
                if water_level is not None and h <= water_level:
                    kind = shore
                self.set(x, h, z, kind)
                if water_level is not None:
                    for y in range(h + 1, water_level + 1):
                        self.set(x, y, z, water)
        return heights

    def tree(self, x, y, z, leaves="leaves", height=4, mixed=None):
        for i in range(height):
            self.set(x, y + i, z, "log")
        for dx in range(-2, 3):
            for dz in range(-2, 3):
                for dy in range(height - 1, height + 2):
                    r = abs(dx) + abs(dz) + max(0, dy - height)
                    if r <= 3 and not (dx == 0 and dz == 0 and dy < height):
                        kind = leaves
                        if mixed:
                            kind = mixed[int(rnd("leaf", x + dx, y + dy, z + dz) * len(mixed))]
                        if (x + dx, y + dy, z + dz) not in self.cells:
                            self.set(x + dx, y + dy, z + dz, kind)


def face_cells(kind, face, n, seed):
    """The n x n colours of one face of a block of `kind`; None leaves a cell see-through."""
    top, side = BLOCKS[kind]
    out = []
    for j in range(n):
        row = []
        for i in range(n):
            if kind == "glass" and 0 < i < n - 1 and 0 < j < n - 1:
                row.append(None if not (i == 1 and j == 1) else (255, 255, 255))
                continue
            base = top if face == "top" else side
            if face != "top" and kind in ("grass", "snow") and j < max(1, n // 4):
                base = top
            if kind == "log" and face != "top" and i % 2 == 0:
                base = shade(side, 0.85)
            if kind == "lamp" and face != "top" and (i in (0, n - 1) or j in (0, n - 1)):
                base = (150, 84, 50)
            if kind == "ruby" and (i in (0, n - 1) or j in (0, n - 1)):
                base = shade(top, 0.7)
            f = 1.0 + (rnd(seed, i, j, face) - 0.5) * 0.22
            row.append(shade(base, f))
        out.append(row)
    return out


class Renderer:
    def __init__(self, size, block, origin, ambient=1.0, sky=((120, 180, 250), (200, 230, 255)),
                 stars=False, seed=0):
        self.w, self.h = size
        self.a = block / 2.0
        self.ox, self.oy = origin
        self.ambient = ambient
        self.img = Image.new("RGB", size)
        self.glow = Image.new("RGB", size, (0, 0, 0))
        self.seed = seed
        self._sky(sky, stars)
        self.draw = ImageDraw.Draw(self.img)
        self.gdraw = ImageDraw.Draw(self.glow)

    def _sky(self, sky, stars):
        top, bottom = sky
        d = ImageDraw.Draw(self.img)
        for y in range(self.h):
            d.line([(0, y), (self.w, y)], fill=mix(top, bottom, y / max(1, self.h - 1)))
        if stars:
            for i in range(int(self.w * self.h / 2500)):
                x = int(rnd("star", self.seed, i) * self.w)
                y = int(rnd("star", self.seed, i, 1) * self.h * 0.7)
                s = 1 + int(rnd("star", i, 2) * 2.2)
                c = 170 + int(rnd("star", i, 3) * 85)
                d.rectangle([x, y, x + s, y + s], fill=(c, c, min(255, c + 20)))
        else:
            for i in range(6):
                x = int(rnd("cloud", self.seed, i) * self.w)
                y = int(rnd("cloud", self.seed, i, 1) * self.h * 0.3)
                cw = int(self.w * (0.08 + 0.1 * rnd("cloud", i, 2)))
                d.rectangle([x, y, x + cw, y + cw // 4], fill=(250, 252, 255))
                d.rectangle([x + cw // 4, y - cw // 8, x + cw // 4 * 3, y], fill=(250, 252, 255))

    def p(self, cx, cy, cz):
        return (self.ox + (cx - cz) * self.a, self.oy + (cx + cz) * self.a / 2 - cy * self.a)

    def quad(self, corners, colors, lit, glow):
        """Fills one face, split into the cells of `colors`; corners go (u0v0, u1v0, u1v1, u0v1)."""
        n = len(colors)
        c00, c10, c11, c01 = corners

        def at(u, v):
            return (c00[0] + (c10[0] - c00[0]) * u + (c01[0] - c00[0]) * v,
                    c00[1] + (c10[1] - c00[1]) * u + (c01[1] - c00[1]) * v)
        for j in range(n):
            for i in range(n):
                c = colors[j][i]
                if c is None:
                    continue
                poly = [at(i / n, j / n), at((i + 1) / n, j / n), at((i + 1) / n, (j + 1) / n),
                        at(i / n, (j + 1) / n)]
                col = shade(c, lit if glow else lit * self.ambient)
                self.draw.polygon(poly, fill=col)
        if glow:
            self.gdraw.polygon([c00, c10, c11, c01], fill=shade(BLOCKS["lamp"][0], 0.9))

    def cube(self, x, y, z, sx, sy, sz, kind, faces=("top", "x", "z")):
        n = max(1, min(8, int(round(max(sx, sy, sz) * (8 if self.a > 20 else 4)))))
        seed = (kind, round(x, 2), round(y, 2), round(z, 2))
        glow = kind in EMISSIVE
        X, Y, Z = x + sx, y + sy, z + sz
        if "top" in faces:
            self.quad([self.p(x, Y, z), self.p(X, Y, z), self.p(X, Y, Z), self.p(x, Y, Z)],
                      face_cells(kind, "top", n, seed), 1.0, glow)
        if "x" in faces:
            self.quad([self.p(X, Y, z), self.p(X, Y, Z), self.p(X, y, Z), self.p(X, y, z)],
                      face_cells(kind, "x", n, seed), 0.8, glow)
        if "z" in faces:
            self.quad([self.p(x, Y, Z), self.p(X, Y, Z), self.p(X, y, Z), self.p(x, y, Z)],
                      face_cells(kind, "z", n, seed), 0.64, glow)

    def world(self, world):
        items = []
        see_through = {"glass", "leaves", "autumn1", "autumn2", "autumn3"}
        for (x, y, z), kind in world.cells.items():
            faces = []
            for face, (dx, dy, dz) in (("top", (0, 1, 0)), ("x", (1, 0, 0)), ("z", (0, 0, 1))):
                other = world.get(x + dx, y + dy, z + dz)
                if other is None or (other in see_through and other != kind) or \
                        (other in ("water", "twater") and kind not in ("water", "twater")):
                    faces.append(face)
            if kind in ("water", "twater"):
                faces = ["top"] if world.get(x, y + 1, z) is None else []
            if faces:
                items.append((x + y + z + 1.5, 0, (x, y, z, 1, 1, 1, kind), faces))
        for b in world.boxes:
            x, y, z, sx, sy, sz, kind = b
            items.append((x + sx + y + sy / 2 + z + sz, 1, b, ("top", "x", "z")))
        items.sort(key=lambda t: (t[0], t[1]))
        for _, _, b, faces in items:
            self.cube(*b, faces=faces)

    def finish(self, glow_radius=None):
        if glow_radius:
            halo = self.glow.filter(ImageFilter.GaussianBlur(glow_radius))
            self.img = ImageChops.screen(self.img, halo)
            self.img = ImageChops.screen(self.img, self.glow.filter(
                ImageFilter.GaussianBlur(glow_radius / 3)))
            self.draw = ImageDraw.Draw(self.img)
        return self.img


def draw_slot_icons(img, icons, frame=True):
    """A hotbar in the game's style along the bottom edge, holding the mod's items."""
    if not icons:
        return
    w, h = img.size
    slot = max(48, min(w, h) // 9)
    count = max(len(icons), 6)
    total = slot * count
    x0, y0 = (w - total) // 2, h - slot - slot // 4
    d = ImageDraw.Draw(img)
    d.rectangle([x0 - 4, y0 - 4, x0 + total + 3, y0 + slot + 3], fill=(20, 20, 20))
    for i in range(count):
        x = x0 + i * slot
        d.rectangle([x, y0, x + slot - 1, y0 + slot - 1], fill=(139, 139, 139))
        d.rectangle([x + 3, y0 + 3, x + slot - 4, y0 + slot - 4], fill=(90, 90, 90))
        if i < len(icons):
            icon = icons[i].resize((slot - 14, slot - 14), Image.NEAREST)
            img.paste(icon, (x + 7, y0 + 7), icon)
    if frame:
        d.rectangle([x0 - 2, y0 - 2, x0 + slot + 1, y0 + slot + 1], outline=(250, 250, 250),
                    width=3)


def draw_showcase(img, icons, scale_frac=0.22, pos=(0.72, 0.32)):
    """Big floating item sprites with a soft shadow, as in a showcase shot."""
    w, h = img.size
    s = int(min(w, h) * scale_frac)
    left = w * pos[0] - s / 2 - (len(icons) - 1) / 2 * s * 1.1
    right = left + (len(icons) - 1) * s * 1.1 + s
    margin = s * 0.2
    shift = min(0.0, w - margin - right) + max(0.0, margin - left)  # keep the row in the picture
    for k, icon in enumerate(icons):
        big = icon.resize((s, s), Image.NEAREST)
        x = int(left + shift + k * s * 1.1)
        y = int(h * pos[1] - s / 2 + (k % 2) * s * 0.25)
        shadow = Image.new("RGBA", big.size, (0, 0, 0, 90))
        img.paste(shadow, (x + s // 16, y + s // 16), big)
        img.paste(big, (x, y), big)


def crafting_grid(img, grid, result, pos, cell):
    """The crafting table screen: a 3 x 3 grid, an arrow and the result slot."""
    d = ImageDraw.Draw(img)
    x0, y0 = pos
    pad = cell // 3
    W, H = cell * 5 + pad * 4, cell * 3 + pad * 2
    d.rectangle([x0 - pad, y0 - pad, x0 + W, y0 + H], fill=(198, 198, 198), outline=(40, 40, 40),
                width=3)
    for r in range(3):
        for c in range(3):
            x, y = x0 + c * cell, y0 + r * cell
            d.rectangle([x, y, x + cell - 2, y + cell - 2], fill=(139, 139, 139),
                        outline=(85, 85, 85), width=2)
            icon = grid[r][c] if r < len(grid) and c < len(grid[r]) else None
            if icon is not None:
                ic = icon.resize((cell - 10, cell - 10), Image.NEAREST)
                img.paste(ic, (x + 4, y + 4), ic)
    ax = x0 + cell * 3 + pad
    ay = y0 + cell + cell // 2
    d.polygon([(ax, ay - cell // 6), (ax + cell, ay - cell // 6), (ax + cell, ay - cell // 3),
               (ax + cell + cell // 2, ay), (ax + cell, ay + cell // 3),
               (ax + cell, ay + cell // 6), (ax, ay + cell // 6)], fill=(139, 139, 139))
    rx, ry = ax + cell * 2, y0 + cell - cell // 4
    big = int(cell * 1.5)
    d.rectangle([rx, ry, rx + big, ry + big], fill=(139, 139, 139), outline=(85, 85, 85), width=2)
    ic = result.resize((big - 14, big - 14), Image.NEAREST)
    img.paste(ic, (rx + 7, ry + 7), ic)


def fit_origin(world, size, block):
    """An origin that centres the world's footprint in the picture."""
    xs = [x for (x, _, _) in world.cells] or [0]
    zs = [z for (_, _, z) in world.cells] or [0]
    cx, cz = (min(xs) + max(xs) + 1) / 2, (min(zs) + max(zs) + 1) / 2
    a = block / 2
    return (size[0] / 2 - (cx - cz) * a, size[1] * 0.62 - (cx + cz) * a / 2)


def mob_penguin(w, x, y, z, s=1.0):
    w.box(x, y, z, 0.5 * s, 0.6 * s, 0.4 * s, "black")
    w.box(x + 0.08 * s, y + 0.05 * s, z + 0.4 * s, 0.34 * s, 0.45 * s, 0.04 * s, "white")
    w.box(x + 0.05 * s, y + 0.6 * s, z + 0.02 * s, 0.4 * s, 0.3 * s, 0.36 * s, "black")
    w.box(x + 0.18 * s, y + 0.68 * s, z + 0.38 * s, 0.14 * s, 0.08 * s, 0.14 * s, "orange")
    w.box(x + 0.04 * s, y - 0.06 * s, z + 0.3 * s, 0.16 * s, 0.06 * s, 0.2 * s, "orange")
    w.box(x + 0.3 * s, y - 0.06 * s, z + 0.3 * s, 0.16 * s, 0.06 * s, 0.2 * s, "orange")


def mob_humanoid(w, x, y, z, body, legs, head, arms_forward=False):
    w.box(x, y, z + 0.1, 0.25, 0.75, 0.3, legs)
    w.box(x + 0.25, y, z + 0.1, 0.25, 0.75, 0.3, legs)
    w.box(x, y + 0.75, z + 0.05, 0.5, 0.75, 0.4, body)
    if arms_forward:
        w.box(x - 0.22, y + 1.25, z + 0.1, 0.22, 0.25, 0.75, head)
        w.box(x + 0.5, y + 1.25, z + 0.1, 0.22, 0.25, 0.75, head)
    else:
        w.box(x - 0.22, y + 0.8, z + 0.1, 0.22, 0.7, 0.3, body)
        w.box(x + 0.5, y + 0.8, z + 0.1, 0.22, 0.7, 0.3, body)
    w.box(x + 0.0, y + 1.5, z, 0.5, 0.5, 0.5, head)


def mob_llama(w, x, y, z):
    for dx in (0, 0.55):
        for dz in (0, 0.9):
            w.box(x + dx, y, z + dz, 0.2, 0.6, 0.2, "cream")
    w.box(x - 0.05, y + 0.6, z - 0.05, 0.85, 0.6, 1.25, "cream")
    w.box(x + 0.2, y + 1.1, z + 1.0, 0.4, 0.7, 0.35, "cream")
    w.box(x + 0.15, y + 1.8, z + 1.0, 0.5, 0.35, 0.55, "cream")
    w.box(x - 0.07, y + 1.0, z + 0.2, 0.9, 0.15, 0.6, "robe")


def scene(mod, variant, size):
    """One screenshot of `mod`: variant picks the view and what the scene shows."""
    slug = mod["slug"]
    seed = int(rnd(slug, variant) * 1000)
    w = World(seed)
    night = False
    sky = ((110, 172, 246), (196, 228, 255))
    block = 34 if variant % 2 == 0 else 46
    span = (18, 18) if block < 40 else (13, 13)
    glow = None
    overlay = []

    if slug == "ruby_tools":
        h = w.terrain(*span, hills=1.2)
        for k in range(4):
            px, pz = 4 + k * 2, 6 + (k % 2) * 3
            for yy in range(h[(px, pz)] + 1, h[(px, pz)] + 2 + k % 3):
                w.set(px, yy, pz, "ruby")
        w.tree(2, h[(2, 12)] + 1, 12)
        mob_humanoid(w, 9.2, h[(9, 9)] + 1, 9.2, "cyan", "blue", "skin")
        overlay.append(("showcase", [mod["hotbar"][1], mod["hotbar"][2]] if variant != 2 else
                        [mod["hotbar"][0], mod["hotbar"][3]]))
        if variant == 3:
            grid = [[None, mod["hotbar"][0], None], [None, mod["hotbar"][0], None],
                    [None, VANILLA["stick"], None]]
            overlay = [("craft", grid, mod["hotbar"][1])]
    elif slug == "fireflies":
        night = True
        sky = ((8, 12, 34), (30, 40, 80))
        h = w.terrain(*span, hills=0.9, water_level=2, water="water", shore="grass")
        for k in range(3):
            tx, tz = 2 + k * 5, 3 + (k * 7) % 11
            w.tree(tx, h[(tx, tz)] + 1, tz, height=5)
        for i in range(40 if block < 40 else 26):
            fx = rnd("ff", variant, i) * span[0]
            fz = rnd("ff", variant, i, 1) * span[1]
            fy = 3.5 + rnd("ff", variant, i, 2) * 4
            w.box(fx, fy, fz, 0.16, 0.16, 0.16, "firefly")
        glow = 10
    elif slug == "autumn_leaves":
        h = w.terrain(*span, hills=1.3)
        for k in range(7):
            tx = 1 + int(rnd("tree", variant, k) * (span[0] - 3))
            tz = 1 + int(rnd("tree", variant, k, 1) * (span[1] - 3))
            w.tree(tx, h[(tx, tz)] + 1, tz, height=4 + k % 2,
                   mixed=["autumn1", "autumn2", "autumn3"])
        sky = ((150, 176, 220), (244, 214, 180))
    elif slug == "tropical_water":
        h = w.terrain(*span, hills=1.6, base=2, water_level=3, water="twater")
        for k in range(2):
            tx, tz = 3 + k * 8, 2 + k * 6
            if h[(tx, tz)] > 3:
                w.tree(tx, h[(tx, tz)] + 1, tz, height=5)
        sky = ((70, 170, 250), (190, 236, 255))
    elif slug == "extra_recipes":
        h = w.terrain(*span, hills=0.8)
        for x in range(5, 10):
            for z in range(5, 10):
                w.set(x, h[(7, 7)] + 1, z, "planks")
        w.set(7, h[(7, 7)] + 2, 7, "planks")
        mob_llama(w, 11, h[(11, 10)] + 1, 10)
        recipes = [
            ([[VANILLA["leather"]] * 3, [VANILLA["string"], None, VANILLA["string"]],
              [VANILLA["iron"], None, VANILLA["iron"]]], VANILLA["saddle"]),
            ([[None, None, VANILLA["string"]], [None, VANILLA["paper"], None],
              [VANILLA["paper"], None, None]], VANILLA["name_tag"]),
            ([[VANILLA["nugget"]] * 3, [VANILLA["nugget"], None, VANILLA["nugget"]], []],
             VANILLA["chainmail"]),
            ([[], [None, generic_icon((236, 236, 236), "sheet"), None], []], VANILLA["string"]),
        ]
        grid, result = recipes[variant % len(recipes)]
        overlay.append(("craft", grid, result))
    elif slug == "generous_zombies":
        night = variant % 2 == 1
        if night:
            sky = ((20, 24, 60), (60, 60, 110))
        h = w.terrain(*span, hills=1.0)
        for k in range(3):
            zx, zz = 4 + k * 3, 5 + (k * 5) % 7
            mob_humanoid(w, zx, h[(zx, zz)] + 1, zz, "cyan", "blue", "zgreen", True)
        for k, kind in enumerate(["ruby", "orange", "white", "cobble"]):
            ix, iz = 6 + k, 11
            w.box(ix + 0.3, h[(ix, iz)] + 1.1, iz + 0.3, 0.3, 0.3, 0.3,
                  {"ruby": "pumpkin", "orange": "orange", "white": "white",
                   "cobble": "stone"}[kind])
        overlay.append(("showcase", [VANILLA["iron"], VANILLA["carrot"], VANILLA["feather"]]))
    elif slug == "penguins":
        h = w.terrain(*span, top="snow", hills=1.0, water_level=2, water="water", shore="ice")
        for k in range(6 if block < 40 else 4):
            px = 2 + rnd("pg", variant, k) * (span[0] - 4)
            pz = 2 + rnd("pg", variant, k, 1) * (span[1] - 4)
            gx, gz = int(px), int(pz)
            top = max(y for (x, y, z) in w.cells if x == gx and z == gz)
            mob_penguin(w, px, top + 1, pz, 1.7 if k % 3 else 1.1)
        sky = ((150, 196, 240), (230, 244, 255))
    elif slug == "copper_lamps":
        night = variant % 2 == 0
        sky = ((12, 16, 40), (40, 46, 90)) if night else sky
        h = w.terrain(*span, hills=0.6)
        g = h[(6, 6)] + 1
        for x in range(3, 10):
            for z in range(3, 9):
                for y in range(g, g + 4):
                    wall = x in (3, 9) or z in (3, 8)
                    if wall and not (y == g + 1 and (x == 6 or z == 5)):
                        w.set(x, y, z, "cobble" if y == g else "planks")
                w.set(x, g + 4, z, "planks")
        for (lx, lz) in ((2, 10), (10, 2), (11, 10), (6, 12)):
            base = h[(lx, lz)] + 1
            w.set(lx, base, lz, "cobble")
            w.set(lx, base + 1, lz, "log")
            w.set(lx, base + 2, lz, "lamp")
        w.set(6, g + 2, 8, "lamp")
        glow = 16 if night else 6
    elif slug == "farmers_feast":
        h = w.terrain(*span, hills=0.4)
        g = h[(6, 6)]
        for x in range(2, 12):
            for z in range(3, 10):
                w.set(x, g, z, "farmland")
                if z == 6:
                    w.set(x, g, z, "water")
                elif x < 7:
                    w.box(x + 0.2, g + 1, z + 0.2, 0.6, 0.5, 0.6, "wheat")
                else:
                    w.box(x + 0.25, g + 1, z + 0.25, 0.5, 0.35, 0.5, "crop")
        for k in range(3):
            px = span[0] - 1
            w.set(px, h[(px, 4 + k * 3)] + 1, 4 + k * 3, "pumpkin")
            w.box(1, h[(1, 12 - k)] + 1, 12 - k, 0.8, 0.7, 0.8, "berrybush")
        overlay.append(("showcase", mod["hotbar"][:3] if variant % 2 == 0 else
                        mod["hotbar"][:2]))
    elif slug == "crystal_glass":
        h = w.terrain(*span, hills=0.7)
        g = h[(6, 6)] + 1
        for x in range(3, 10):
            for z in range(3, 10):
                for y in range(g, g + 5):
                    edge_x, edge_z = x in (3, 9), z in (3, 9)
                    if (edge_x and edge_z) or y == g:
                        w.set(x, y, z, "planks" if y > g else "cobble")
                    elif edge_x or edge_z:
                        w.set(x, y, z, "glass")
                w.set(x, g + 5, z, "glass" if 3 < x < 9 and 3 < z < 9 else "planks")
        mob_humanoid(w, 6, g + 1, 6, "cyan", "blue", "skin")
        w.tree(span[0] - 1, h[(span[0] - 1, 11)] + 1, 11)
    elif slug == "starry_nights":
        night = True
        sky = ((6, 8, 30), (36, 30, 80))
        h = w.terrain(*span, hills=1.6)
        w.tree(4, h[(4, 4)] + 1, 4)
        w.tree(11, h[(11, 7)] + 1, 7, height=5)
    elif slug == "wandering_trades":
        h = w.terrain(*span, hills=0.9)
        tx, tz = 7, 7
        mob_humanoid(w, tx, h[(tx, tz)] + 1, tz, "robe", "robe", "skin")
        mob_llama(w, 3.5, h[(3, 9)] + 1, 9)
        mob_llama(w, 10.5, h[(10, 3)] + 1, 3)
        w.tree(1, h[(1, span[1] - 2)] + 1, span[1] - 2)
        overlay.append(("showcase", [VANILLA["emerald"], VANILLA["saddle"]] if variant % 2 else
                        [VANILLA["sapling"], VANILLA["name_tag"]]))

    # The diorama fills the picture: as wide as the width allows, as tall as the height does.
    footprint = span[0] + span[1]
    block = min(size[0] * 0.92 * 2 / footprint, size[1] * 0.8 / (footprint / 4 + 7))
    if size[1] > size[0]:
        # A tall shot comes closer: the diorama runs past the sides, as a phone held upright sees.
        block *= 1.5
    origin = fit_origin(w, size, block)
    r = Renderer(size, block, origin, ambient=0.62 if night else 1.0, sky=sky,
                 stars=night, seed=seed)
    if slug == "starry_nights":
        moon = (sun_texture() if variant % 2 else moon_phases().crop((0, 0, 32, 32)))
        s = int(min(size) * 0.32)
        big = moon.resize((s, s), Image.NEAREST)
        r.img.paste(big, (int(size[0] * 0.62), int(size[1] * 0.08)), big)
        r.gdraw.rectangle([int(size[0] * 0.62) + s // 5, int(size[1] * 0.08) + s // 5,
                           int(size[0] * 0.62) + s * 4 // 5, int(size[1] * 0.08) + s * 4 // 5],
                          fill=(90, 90, 120))
        glow = s // 5
        if variant % 2:
            r.ambient = 1.0
            r.img.paste(Image.new("RGB", size, (0, 0, 0)), (0, 0))
            r = Renderer(size, block, origin, ambient=1.0,
                         sky=((255, 170, 90), (255, 226, 170)), seed=seed)
            r.img.paste(big, (int(size[0] * 0.62), int(size[1] * 0.1)), big)
            glow = None
    r.world(w)
    img = r.finish(glow).convert("RGBA")
    for entry in overlay:
        if entry[0] == "showcase":
            draw_showcase(img, entry[1])
        elif entry[0] == "craft":
            cell = int(min(size) * 0.085)
            crafting_grid(img, entry[1], entry[2],
                          (int(size[0] * 0.5 - cell * 2.5), int(size[1] * 0.06)), cell)
    draw_slot_icons(img, mod["hotbar"])
    return img.convert("RGB")


SHOT_SIZES = {"16:9": (1280, 720), "4:3": (1024, 768), "9:16": (720, 1280)}
CARD_SIZE = (768, 432)


def shot_plan(index):
    """Three to five shots per mod, mixing the aspect ratios."""
    plans = [["16:9", "4:3", "9:16"], ["16:9", "9:16", "4:3", "16:9"],
             ["4:3", "16:9", "9:16", "4:3", "16:9"]]
    return plans[index % 3]


def card(mod):
    img = scene(mod, 0, CARD_SIZE).convert("RGBA")
    # A darker foot so that a title drawn over the card by the list stays readable. The shade is
    # drawn on a layer of its own and blended over the scene: drawn straight onto the scene, its
    # translucent lines would replace the pixels and leave the foot black.
    shade = Image.new("RGBA", CARD_SIZE)
    d = ImageDraw.Draw(shade)
    for y in range(CARD_SIZE[1] * 2 // 3, CARD_SIZE[1]):
        t = (y - CARD_SIZE[1] * 2 // 3) / (CARD_SIZE[1] / 3)
        d.line([(0, y), (CARD_SIZE[0], y)], fill=(0, 0, 0, int(120 * t)))
    flat = Image.new("RGBA", CARD_SIZE)
    flat.alpha_composite(img)
    flat.alpha_composite(shade)
    icon = pack_icon(mod["icon"], mod["bg"]).resize((112, 112), Image.NEAREST)
    flat.alpha_composite(icon, (24, 24))
    return flat.convert("RGB")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets")
    addons = os.path.join(assets, "addons")
    pictures = os.path.join(assets, "pictures", "mods")
    data = os.path.join(assets, "data")
    for folder in (addons, pictures, data):
        os.makedirs(folder, exist_ok=True)

    catalog = []
    for index, mod in enumerate(mods()):
        file_name = f"{index}_{mod['name']}.{mod['ext']}"
        entries = []
        if mod["ext"] == "mcaddon":
            for pack in mod["packs"]:
                entries += pack_entries(mod, pack, pack["name"])
        else:
            entries = pack_entries(mod, mod["packs"][0], "")
        size = write_archive(os.path.join(addons, file_name), entries)

        shots = []
        for n, aspect in enumerate(shot_plan(index), start=1):
            name = f"{mod['slug']}_{n}.png"
            scene(mod, n, SHOT_SIZES[aspect]).save(os.path.join(pictures, name), optimize=True)
            shots.append(f"pictures/mods/{name}")
        card_img = card(mod)
        card_img.save(os.path.join(pictures, f"{mod['slug']}_card.png"), optimize=True)
        catalog.append(catalog_record(index, mod, file_name, size, card_img))
        with open(os.path.join(data, f"mod_images_{index}.json"), "w", encoding="utf-8") as f:
            f.write(jnum({"data": shots}))
        print(f"{file_name}: {len(entries)} files, {len(shots)} screenshots")

    with open(os.path.join(data, "mods.json"), "w", encoding="utf-8") as f:
        f.write(jnum({"data": catalog}))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Draws every UI picture of the app into assets/pictures/ui/ at 1x, 2x and 3x.

Shapes (white, tinted at run time and drawn sliced; their slice borders are in assets/theme.json),
icons (white on transparent, tinted at run time), the spinner's frames, the block-built logo and
the main menu's hero picture; and the program's own icon for the desktop (packaging/icons/, the
hicolor theme's sizes from 48 to 512 pixels). Each picture is drawn four times larger than its
output and shrunk with an area filter, which antialiases its edges. The output is committed; running the script
again gives the same bytes (no random state without a fixed seed, no timestamps in the PNGs).

    scripts/gen_pictures.py [OUTPUT_FOLDER [ICON_FOLDER]]
"""

import json
import math
import os
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SUPERSAMPLE = 4
DENSITIES = (1, 2, 3)
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def save(img, folder, name, density):
    suffix = "" if density == 1 else "@%dx" % density
    path = os.path.join(folder, name + suffix + ".png")
    # No text chunks and a fixed compression: the same picture always gives the same bytes.
    img.save(path, format="PNG", optimize=False, compress_level=9)


def render(folder, name, size, draw_fn, resample=Image.BOX, finish=None):
    """Draws `name` at every density: `draw_fn(draw, s, img)` paints in 1x units times `s`;
    `finish(img, d)` then changes the shrunk picture at density `d`."""
    w, h = size
    for d in DENSITIES:
        s = d * SUPERSAMPLE
        img = Image.new("RGBA", (w * s, h * s), CLEAR)
        draw_fn(ImageDraw.Draw(img), s, img)
        out = img.resize((w * d, h * d), resample)
        if finish:
            finish(out, d)
        save(out, folder, name, d)


# ---------------------------------------------------------------------------------------------
# Shapes for slicing: corners of radius r need borders of at least r; the centre is 2 units wide.

def rounded(r, stroke=0, square_bottom=False):
    def draw_fn(draw, s, img):
        box = (0, 0, img.width - 1, img.height - 1)
        if stroke:
            draw.rounded_rectangle(box, radius=r * s, outline=WHITE, width=stroke * s)
        else:
            draw.rounded_rectangle(box, radius=r * s, fill=WHITE)
        if square_bottom:
            draw.rectangle((0, img.height // 2, img.width - 1, img.height - 1), fill=WHITE)
    return draw_fn


def shape(folder, name, r, stroke=0, square_bottom=False):
    w = 2 * r + 2
    render(folder, name, (w, w), rounded(r, stroke, square_bottom))


def header_bar(draw, s, img):
    # A flat bar whose last 6 units are a soft shadow falling on the page below it.
    bar = img.height - 6 * s
    draw.rectangle((0, 0, img.width, bar - 1), fill=WHITE)
    for y in range(bar, img.height):
        t = (y - bar) / (6 * s)
        alpha = int(round(90 * (1 - t) ** 2))
        draw.line((0, y, img.width, y), fill=(0, 0, 0, alpha))


def progress_fill(draw, s, img):
    # The fill of a progress bar: a pill with a lighter top band, like the game's experience bar.
    box = (0, 0, img.width - 1, img.height - 1)
    draw.rounded_rectangle(box, radius=6 * s, fill=(214, 214, 214, 255))
    band = Image.new("L", img.size, 0)
    ImageDraw.Draw(band).rectangle((0, 0, img.width, 4 * s - 1), fill=255)
    img.paste(WHITE, (0, 0), ImageChops.multiply(img.getchannel("A"), band))


def shadow(draw, s, img):
    # A soft shadow for cards and popups: black, drawn sliced behind the card, 12 units larger on
    # every side.
    pad = 12 * s
    draw.rounded_rectangle((pad, pad + 4 * s, img.width - pad - 1, img.height - pad - 1 + 4 * s),
                           radius=24 * s, fill=(0, 0, 0, 150))
    img.paste(img.filter(ImageFilter.GaussianBlur(6 * s)), (0, 0))


def shadow_band(img, d):
    # The shadow falls 4 units low, so its two middle rows differ by a step of alpha; made equal,
    # its side edges repeat along their length, and the canvas draws them in tiles of a short
    # copy instead of stretching a copy as tall as the card.
    band = img.crop((0, 36 * d, img.width, 36 * d + 1))
    for y in range(36 * d + 1, 38 * d):
        img.paste(band, (0, y))


def shapes(folder):
    shape(folder, "button", 16)
    shape(folder, "button_outline", 16, stroke=3)
    shape(folder, "card", 18)
    shape(folder, "popup", 24)
    shape(folder, "chip", 18)
    render(folder, "circle", (48, 48),
           lambda d, s, img: d.ellipse((0, 0, img.width - 1, img.height - 1), fill=WHITE))
    render(folder, "header", (8, 20), header_bar)
    shape(folder, "sheet", 24, square_bottom=True)
    render(folder, "progress_track", (16, 12), rounded(6))
    render(folder, "progress_fill", (16, 12), progress_fill)
    render(folder, "shadow", (2 * 36 + 2, 2 * 36 + 2), shadow, finish=shadow_band)


# ---------------------------------------------------------------------------------------------
# Icons: drawn on a 24-unit design grid (as platform icon sets are) into a 36-unit picture.

ICON = 36


class Pen:
    """Draws in design units (0..24) on a supersampled icon picture."""

    def __init__(self, draw, s):
        self.d = draw
        self.k = s * ICON / 24.0

    def p(self, x, y):
        return (x * self.k, y * self.k)

    def line(self, points, width=2.0, color=WHITE):
        pts = [self.p(x, y) for x, y in points]
        self.d.line(pts, fill=color, width=int(round(width * self.k)))
        r = width * self.k / 2
        for x, y in pts:  # round caps and joins
            self.d.ellipse((x - r, y - r, x + r, y + r), fill=color)

    def poly(self, points, color=WHITE):
        self.d.polygon([self.p(x, y) for x, y in points], fill=color)

    def circle(self, cx, cy, r, color=WHITE):
        x, y = self.p(cx, cy)
        rr = r * self.k
        self.d.ellipse((x - rr, y - rr, x + rr, y + rr), fill=color)

    def ring(self, cx, cy, r, width=2.0, color=WHITE):
        x, y = self.p(cx, cy)
        rr = r * self.k
        self.d.ellipse((x - rr, y - rr, x + rr, y + rr), outline=color,
                       width=int(round(width * self.k)))

    def arc(self, cx, cy, r, start, end, width=2.0, color=WHITE, caps=True):
        x, y = self.p(cx, cy)
        rr = r * self.k
        w = width * self.k
        self.d.arc((x - rr, y - rr, x + rr, y + rr), start, end, fill=color, width=int(round(w)))
        if caps:
            for a in (start, end):
                ax = x + (rr - w / 2) * math.cos(math.radians(a))
                ay = y + (rr - w / 2) * math.sin(math.radians(a))
                self.d.ellipse((ax - w / 2, ay - w / 2, ax + w / 2, ay + w / 2), fill=color)

    def rect(self, x0, y0, x1, y1, color=WHITE, radius=0.0):
        self.d.rounded_rectangle((*self.p(x0, y0), *self.p(x1, y1)), radius=radius * self.k,
                                 fill=color)


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def icon_back(pen):
    pen.line([(19, 12), (5.5, 12)], 2.4)
    pen.line([(11.5, 5.5), (5, 12), (11.5, 18.5)], 2.4)


def icon_close(pen):
    pen.line([(6, 6), (18, 18)], 2.4)
    pen.line([(18, 6), (6, 18)], 2.4)


def icon_settings(pen):
    for i in range(8):
        a = math.radians(i * 45)
        c, s = math.cos(a), math.sin(a)
        # One tooth: a short bar standing out of the wheel.
        pts = []
        for dx, dy in ((-1.7, 6.5), (1.7, 6.5), (1.4, 10), (-1.4, 10)):
            pts.append((12 + dx * c - dy * s, 12 + dx * s + dy * c))
        pen.poly(pts)
    pen.circle(12, 12, 7.4)
    pen.circle(12, 12, 3.1, CLEAR)


def speaker(pen):
    pen.poly([(3, 9), (7, 9), (12, 4.5), (12, 19.5), (7, 15), (3, 15)])


def icon_sound_on(pen):
    speaker(pen)
    pen.arc(12, 12, 4.6, -50, 50, 2.0)
    pen.arc(12, 12, 8.6, -55, 55, 2.0)


def icon_sound_off(pen):
    speaker(pen)
    pen.line([(15.5, 9), (21, 14.5)], 2.2)
    pen.line([(21, 9), (15.5, 14.5)], 2.2)


def icon_install(pen):
    # Open in the game: an arrow going into a box.
    pen.line([(4, 13), (4, 20), (20, 20), (20, 13)], 2.2)
    pen.line([(12, 3.5), (12, 14)], 2.2)
    pen.line([(7.5, 9.5), (12, 14), (16.5, 9.5)], 2.2)


def icon_save(pen):
    # Save to downloads: an arrow down onto a tray.
    pen.line([(12, 3.5), (12, 15)], 2.2)
    pen.line([(7, 10), (12, 15), (17, 10)], 2.2)
    pen.line([(4.5, 19.5), (19.5, 19.5)], 2.2)


def icon_star(pen):
    pen.poly(star_points(12, 12.6, 10, 4.3))


def icon_star_outline(pen):
    pts = star_points(12, 12.6, 10, 4.3)
    pen.line(pts + [pts[0]], 1.8)


def icon_check(pen):
    pen.line([(4.5, 12.5), (9.5, 17.5), (19.5, 6.5)], 2.6)


def icon_check_circle(pen):
    pen.circle(12, 12, 11)
    pen.line([(6.8, 12.3), (10.4, 15.9), (17.2, 8.6)], 2.4, CLEAR)


def icon_info(pen):
    pen.circle(12, 12, 10.5)
    pen.circle(12, 7.3, 1.45, CLEAR)
    pen.rect(10.75, 10, 13.25, 18, CLEAR, 0.6)


def icon_chevron_left(pen):
    pen.line([(15, 5), (8, 12), (15, 19)], 2.4)


def icon_chevron_right(pen):
    pen.line([(9, 5), (16, 12), (9, 19)], 2.4)


def icon_external(pen):
    pen.line([(10, 4.5), (4.5, 4.5), (4.5, 19.5), (19.5, 19.5), (19.5, 14)], 2.0)
    pen.line([(13, 4.5), (19.5, 4.5), (19.5, 11)], 2.0)
    pen.line([(19, 5), (11, 13)], 2.0)


def icon_book(pen):
    pen.poly([(2.5, 5), (8, 4), (11.2, 5.2), (11.2, 20), (8, 18.8), (2.5, 19.8)])
    pen.poly([(21.5, 5), (16, 4), (12.8, 5.2), (12.8, 20), (16, 18.8), (21.5, 19.8)])


def icon_shield(pen):
    pts = [(12, 2.5), (20, 5.5), (20, 11)]
    for i in range(1, 12):  # the curved lower half
        t = i / 12
        pts.append((20 - 8 * t, 11 + 10.5 * math.sin(t * math.pi / 2)))
    pts += [(12, 21.5)]
    left = [(24 - x, y) for x, y in reversed(pts[1:])]
    pen.poly(pts + left)
    pen.line([(8.2, 12), (11, 14.8), (16, 9.4)], 2.0, CLEAR)


def icon_globe(pen):
    pen.ring(12, 12, 9.8, 1.9)
    x0, y0 = pen.p(12 - 4.2, 12 - 9.8)
    x1, y1 = pen.p(12 + 4.2, 12 + 9.8)
    pen.d.ellipse((x0, y0, x1, y1), outline=WHITE, width=int(round(1.8 * pen.k)))
    pen.line([(2.8, 12), (21.2, 12)], 1.8)
    pen.line([(4.6, 7.2), (19.4, 7.2)], 1.6)
    pen.line([(4.6, 16.8), (19.4, 16.8)], 1.6)


def icon_browse(pen):
    # Browse the catalog: a grid of four tiles.
    for x, y in ((3.5, 3.5), (13, 3.5), (3.5, 13), (13, 13)):
        pen.rect(x, y, x + 7.5, y + 7.5, WHITE, 1.6)


def icon_video(pen):
    # A short video: a screen with a play mark in it.
    pen.line([(4, 5.5), (20, 5.5), (20, 18.5), (4, 18.5), (4, 5.5)], 2.0)
    pen.poly([(10, 8.8), (15.4, 12), (10, 15.2)])


ICONS = {
    "icon_back": icon_back,
    "icon_close": icon_close,
    "icon_settings": icon_settings,
    "icon_sound_on": icon_sound_on,
    "icon_sound_off": icon_sound_off,
    "icon_install": icon_install,
    "icon_save": icon_save,
    "icon_star": icon_star,
    "icon_star_outline": icon_star_outline,
    "icon_check": icon_check,
    "icon_check_circle": icon_check_circle,
    "icon_info": icon_info,
    "icon_chevron_left": icon_chevron_left,
    "icon_chevron_right": icon_chevron_right,
    "icon_external": icon_external,
    "icon_book": icon_book,
    "icon_shield": icon_shield,
    "icon_globe": icon_globe,
    "icon_browse": icon_browse,
    "icon_video": icon_video,
}

SPINNER_FRAMES = 12


def icons(folder):
    for name, fn in ICONS.items():
        render(folder, name, (ICON, ICON), lambda d, s, img, fn=fn: fn(Pen(d, s)))
    # The spinner: a ring segment with a fading tail, one frame per step of a turn.
    for i in range(SPINNER_FRAMES):
        def frame(d, s, img, i=i):
            pen = Pen(d, s)
            start = -90 + i * 360 / SPINNER_FRAMES
            steps = 24
            for k in range(steps):
                a0 = start + k * 270 / steps
                alpha = int(round(255 * (0.15 + 0.85 * (k + 1) / steps)))
                pen.arc(12, 12, 9.5, a0, a0 + 270 / steps + 1, 2.6, (255, 255, 255, alpha),
                        caps=False)
            end = math.radians(start + 270)
            pen.circle(12 + 8.2 * math.cos(end), 12 + 8.2 * math.sin(end), 1.3)
        render(folder, "spinner_%02d" % i, (ICON, ICON), frame)


# ---------------------------------------------------------------------------------------------
# The block-built pictures: the logo (a grass block) and the hero (a landscape), in the game's
# blocky look: 16-pixel textures, drawn without smoothing inside, with antialiased outer edges.

def block_textures(seed):
    rnd = random.Random(seed)
    greens = [(95, 159, 53), (106, 176, 60), (84, 140, 46), (118, 188, 70)]
    dirts = [(134, 96, 67), (121, 85, 58), (150, 108, 75), (108, 76, 52)]
    top = Image.new("RGBA", (16, 16))
    side = Image.new("RGBA", (16, 16))
    for y in range(16):
        for x in range(16):
            top.putpixel((x, y), greens[rnd.randrange(len(greens))] + (255,))
            # The side: grass hangs down a few pixels, unevenly, over the dirt.
            hang = 3 + (rnd.random() < 0.45) + (rnd.random() < 0.2)
            if y < hang:
                side.putpixel((x, y), greens[rnd.randrange(len(greens))] + (255,))
            else:
                side.putpixel((x, y), dirts[rnd.randrange(len(dirts))] + (255,))
    return top, side


def shade(img, factor):
    px = img.load()
    out = img.copy()
    po = out.load()
    for y in range(img.height):
        for x in range(img.width):
            r, g, b, a = px[x, y]
            po[x, y] = (int(r * factor), int(g * factor), int(b * factor), a)
    return out


def face(canvas, texture, corners):
    """Maps `texture` onto the parallelogram `corners` (top-left, top-right, bottom-left)."""
    (x0, y0), (x1, y1), (x2, y2) = corners
    w, h = canvas.size
    tw, th = texture.size
    # Inverse affine map from canvas pixels to texture pixels.
    ax, ay = (x1 - x0) / tw, (y1 - y0) / tw
    bx, by = (x2 - x0) / th, (y2 - y0) / th
    det = ax * by - ay * bx
    inv = (by / det, -bx / det, (bx * y0 - by * x0) / det,
           -ay / det, ax / det, (ay * x0 - ax * y0) / det)
    layer = texture.transform((w, h), Image.AFFINE, inv, resample=Image.NEAREST)
    mask = Image.new("L", (w, h), 0)
    x3, y3 = x1 + x2 - x0, y1 + y2 - y0
    ImageDraw.Draw(mask).polygon([(x0, y0), (x1, y1), (x3, y3), (x2, y2)], fill=255)
    canvas.paste(layer, (0, 0), mask)


def logo(folder):
    top, side = block_textures(7)
    left = shade(side, 0.82)
    right = shade(side, 0.62)

    def draw_fn(d, s, img):
        w = img.width
        cx = w / 2
        edge = w * 0.43  # half the block's width
        rise = edge * 0.5
        ty = w * 0.08
        tall = edge * 1.12
        face(img, top, [(cx, ty), (cx + edge, ty + rise), (cx - edge, ty + rise)])
        face(img, left, [(cx - edge, ty + rise), (cx, ty + 2 * rise), (cx - edge, ty + rise + tall)])
        face(img, right, [(cx, ty + 2 * rise), (cx + edge, ty + rise), (cx, ty + 2 * rise + tall)])

    render(folder, "logo", (144, 144), draw_fn)


def hero(folder):
    # 32 x 18 blocks of 15 units: a sky, a sun, clouds, grassy hills over dirt and stone, a tree
    # and a pond.
    cols, rows, unit = 32, 18, 15
    rnd = random.Random(11)
    heights = [int(round(6.5 + 1.6 * math.sin(c / 4.0) + 0.9 * math.sin(c / 2.3 + 1.0)))
               for c in range(cols)]
    pond = range(20, 25)
    water_level = min(heights[pond.start - 1], heights[pond.stop]) - 1
    for c in pond:
        heights[c] = water_level - (1 if c in (pond.start, pond.stop - 1) else 2)
    shades = {(c, r): rnd.random() for c in range(cols) for r in range(rows)}

    def pick(options, c, r):
        return options[int(shades[(c, r)] * len(options))]

    def color_at(c, r):
        depth = rows - 1 - r  # rows counted from the bottom
        ground = heights[c]
        if c in pond and ground < depth <= water_level:
            return (64, 128, 206) if depth == water_level else (52, 108, 186)
        if depth > ground:
            return None
        if depth == ground and c in pond:
            return pick(((219, 207, 163), (208, 196, 150)), c, r)  # sand under the water
        if depth == ground:
            return pick(((106, 176, 60), (95, 159, 53), (112, 182, 66)), c, r)
        if depth >= ground - 2:
            return pick(((134, 96, 67), (121, 85, 58), (142, 102, 71)), c, r)
        return pick(((125, 125, 125), (116, 116, 118), (132, 132, 132), (92, 92, 96)), c, r)

    def draw_fn(d, s, img):
        u = unit * s
        for r in range(rows):  # the sky, in bands
            t = r / rows
            sky = (int(96 + 60 * t), int(156 + 50 * t), int(224 + 20 * t), 255)
            d.rectangle((0, r * u, cols * u, (r + 1) * u), fill=sky)
        d.rectangle((24 * u, 2 * u, 27 * u - 1, 5 * u - 1), fill=(255, 236, 140, 255))
        d.rectangle((24.5 * u, 2.5 * u, 26.5 * u - 1, 4.5 * u - 1), fill=(255, 248, 196, 255))
        for cx, cy, n in ((3, 3, 5), (12, 2, 4), (17, 4, 3)):
            d.rectangle((cx * u, cy * u, (cx + n) * u - 1, (cy + 1) * u - 1), fill=(244, 248, 255))
            d.rectangle(((cx + 1) * u, (cy - 1) * u, (cx + n - 1) * u - 1, cy * u - 1),
                        fill=(244, 248, 255))
        for c in range(cols):
            for r in range(rows):
                col = color_at(c, r)
                if col is not None:
                    d.rectangle((c * u, r * u, (c + 1) * u - 1, (r + 1) * u - 1), fill=col)
                    # A darker lower edge gives each block its blocky look.
                    dark = tuple(int(v * 0.86) for v in col)
                    d.rectangle((c * u, (r + 1) * u - s * 2, (c + 1) * u - 1, (r + 1) * u - 1),
                                fill=dark)
        tc = 7  # a tree: trunk and leaves
        base = rows - 1 - heights[tc]
        for r in range(base - 3, base):
            d.rectangle((tc * u, r * u, (tc + 1) * u - 1, (r + 1) * u - 1), fill=(110, 80, 48))
        for dc, dr in ((-2, -5), (-1, -5), (0, -5), (1, -5), (2, -5), (-2, -4), (-1, -4), (0, -4),
                       (1, -4), (2, -4), (-1, -6), (0, -6), (1, -6), (0, -7)):
            d.rectangle(((tc + dc) * u, (base + dr) * u, (tc + dc + 1) * u - 1,
                         (base + dr + 1) * u - 1), fill=(58, 128, 44) if (dc + dr) % 2 else
                        (68, 146, 52))

    render(folder, "hero", (cols * unit, rows * unit), draw_fn)


# ---------------------------------------------------------------------------------------------
# The instructions page's step pictures: small scenes of what the player taps or sees on each
# road, without words (the step's text beside them is translated; bars stand for text). The app's
# screens use the theme's colours, the game's screens its grey, bevelled blocks.

STEP = (384, 144)


def theme_colors():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(root, "assets", "theme.json"), encoding="utf-8") as f:
        colors = json.load(f)["colors"]

    def rgba(name):
        v = colors[name].lstrip("#")
        return tuple(int(v[i:i + 2], 16) for i in range(0, len(v), 2)) + ((255,) if len(v) == 6
                                                                           else ())
    return rgba


GAME_PANEL = (49, 50, 51, 255)
GAME_EDGE = (30, 30, 31, 255)
GAME_LIGHT = (90, 91, 92, 255)
GAME_BUTTON = (88, 88, 90, 255)
GAME_GREEN = (60, 133, 39, 255)
GAME_GREEN_LIGHT = (82, 165, 53, 255)
GAME_GREEN_DARK = (29, 77, 19, 255)


class Sketch:
    """Draws in 1x units on a supersampled step picture."""

    def __init__(self, draw, s, img):
        self.d, self.s, self.img = draw, s, img

    def box(self, x0, y0, x1, y1):
        return (x0 * self.s, y0 * self.s, x1 * self.s - 1, y1 * self.s - 1)

    def rect(self, x0, y0, x1, y1, color, radius=0, outline=None, width=0):
        self.d.rounded_rectangle(self.box(x0, y0, x1, y1), radius=radius * self.s, fill=color,
                                 outline=outline, width=width * self.s)

    def bar(self, x0, y, w, color, h=8):
        # A line of text: a pill of the text's colour.
        self.rect(x0, y, x0 + w, y + h, color, h / 2)

    def icon(self, fn, x, y, size, color):
        k = self.s * size / ICON
        layer = Image.new("RGBA", (int(round(size * self.s)),) * 2, CLEAR)
        fn(Pen(ImageDraw.Draw(layer), k))
        self.img.paste(color, (int(x * self.s), int(y * self.s)), layer.getchannel("A"))

    def tap(self, cx, cy):
        # Where the finger goes: a soft white disc with a ring around it.
        layer = Image.new("RGBA", self.img.size, CLEAR)
        d = ImageDraw.Draw(layer)
        s = self.s
        d.ellipse(((cx - 11) * s, (cy - 11) * s, (cx + 11) * s, (cy + 11) * s),
                  fill=(255, 255, 255, 120))
        d.ellipse(((cx - 17) * s, (cy - 17) * s, (cx + 17) * s, (cy + 17) * s),
                  outline=(255, 255, 255, 200), width=2 * s)
        self.img.alpha_composite(layer)

    def block(self, x, y, size):
        # A grass block seen from the side, flat, in the game's 16-pixel texture.
        _, side = block_textures(7)
        tex = side.resize((int(size * self.s),) * 2, Image.NEAREST)
        self.img.paste(tex, (int(x * self.s), int(y * self.s)))

    def game_button(self, x0, y0, x1, y1, face_color, light, dark):
        # The game's bevelled button: a dark outline, a light top edge, a dark lower edge.
        self.rect(x0, y0, x1, y1, GAME_EDGE)
        self.rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, dark)
        self.rect(x0 + 2, y0 + 2, x1 - 2, y1 - 6, face_color)
        self.rect(x0 + 2, y0 + 2, x1 - 2, y0 + 4, light)


def landscape(sk, x0, y0, x1, y1, unit):
    # A small blocky landscape: sky, grass, dirt and stone, in blocks of `unit`.
    cols = int(math.ceil((x1 - x0) / unit))
    rows = int(math.ceil((y1 - y0) / unit))
    sk.rect(x0, y0, x1, y1, (120, 176, 232, 255))
    for c in range(cols):
        ground = int(round(rows * 0.45 + 1.2 * math.sin(c / 2.5)))
        for r in range(rows - ground, rows):
            depth = r - (rows - ground)
            col = ((106, 176, 60) if depth == 0 else (134, 96, 67) if depth < 3
                   else (125, 125, 125))
            bx0, by0 = x0 + c * unit, y0 + r * unit
            bx1, by1 = min(x1, bx0 + unit), min(y1, by0 + unit)
            if bx0 < x1 and by0 < y1:
                sk.rect(bx0, by0, bx1, by1, col + (255,))
                dark = tuple(int(v * 0.86) for v in col) + (255,)
                sk.rect(bx0, max(by0, by1 - 2), bx1, by1, dark)


def step_picture(folder, name, paint):
    def draw_fn(d, s, img):
        paint(Sketch(d, s, img))
        # Every picture has the rounded corners of a card.
        corners = Image.new("L", img.size, 0)
        ImageDraw.Draw(corners).rounded_rectangle((0, 0, img.width - 1, img.height - 1),
                                                  radius=12 * s, fill=255)
        img.putalpha(ImageChops.multiply(img.getchannel("A"), corners))
    render(folder, name, STEP, draw_fn)


def step_pictures(folder):
    c = theme_colors()
    w, h = STEP

    def frame(sk, color=None):
        sk.rect(0, 0, w, h, color or c("ground"), 12)

    def install_button(sk):
        # The mod's page: its picture, its title and the Install button at the bottom.
        frame(sk)
        landscape(sk, 12, 12, 132, 80, 10)
        sk.bar(144, 18, 156, c("text"), 12)
        sk.bar(144, 42, 200, c("text-muted"))
        sk.bar(144, 58, 140, c("text-muted"))
        sk.rect(12, 92, w - 12, 132, c("accent"), 10)
        sk.icon(icon_install, 150, 100, 24, c("on-accent"))
        sk.bar(184, 108, 54, c("on-accent"))
        sk.tap(300, 118)

    def choices(chosen):
        # The install page's two choices, the one to tap outlined in the accent.
        def paint(sk):
            frame(sk)
            rows = ((icon_external, 12), (icon_save, 78))
            for i, (fn, y) in enumerate(rows):
                on = i == chosen
                sk.rect(12, y, w - 12, y + 54, c("surface"), 10,
                        outline=c("accent") if on else None, width=2 if on else 0)
                sk.icon(fn, 26, y + 12, 30, c("accent") if on else c("text-muted"))
                sk.bar(70, y + 14, 150, c("text") if on else c("text-muted"), 10)
                sk.bar(70, y + 32, 230, c("text-muted"), 7)
            sk.tap(330, rows[chosen][1] + 36)
        return paint

    def import_toast(sk):
        # The game shows a toast at the top of its screen once the import has worked.
        sk.rect(0, 0, w, h, GAME_EDGE, 12)
        landscape(sk, 0, 0, w, h, 16)
        sk.rect(60, 12, w - 60, 72, GAME_EDGE)
        sk.rect(62, 14, w - 62, 70, GAME_PANEL)
        sk.rect(62, 14, w - 62, 16, GAME_LIGHT)
        sk.block(72, 22, 40)
        sk.bar(124, 26, 150, (255, 255, 255, 255), 10)
        sk.bar(124, 46, 110, (190, 190, 190, 255), 8)
        sk.icon(icon_check, w - 96, 28, 28, GAME_GREEN_LIGHT)

    def pack_list(sk):
        # A world's settings: the pack tabs at the side, the packs, and Activate beside the mod.
        sk.rect(0, 0, w, h, (72, 73, 74, 255), 12)
        sk.rect(0, 0, 108, h, GAME_PANEL, 12)
        sk.rect(96, 0, 108, h, GAME_PANEL)
        for i, y in enumerate((14, 56, 98)):
            on = i == 1
            sk.game_button(10, y, 98, y + 34, (110, 111, 112, 255) if on else GAME_BUTTON,
                           (150, 150, 152, 255) if on else GAME_LIGHT, GAME_EDGE)
            sk.bar(22, y + 11, 54 if on else 44, (255, 255, 255, 255) if on else
                   (200, 200, 200, 255))
        for i, y in enumerate((14, 78)):
            mod = i == 0
            sk.rect(120, y, w - 12, y + 52, GAME_PANEL)
            if mod:
                sk.block(128, y + 8, 36)
            else:
                sk.rect(128, y + 8, 164, y + 44, (96, 96, 98, 255))
            sk.bar(174, y + 12, 90 if mod else 70, (255, 255, 255, 255))
            sk.bar(174, y + 30, 60, (190, 190, 190, 255), 7)
            if mod:
                sk.game_button(w - 96, y + 10, w - 20, y + 44, GAME_GREEN, GAME_GREEN_LIGHT,
                               GAME_GREEN_DARK)
                sk.bar(w - 80, y + 20, 44, (255, 255, 255, 255))
        sk.tap(w - 34, 56)

    def file_saved(sk):
        # The app's message that the file is saved, over the dimmed page.
        frame(sk)
        sk.rect(60, 10, w - 60, h - 10, c("surface-raised"), 14)
        sk.icon(icon_check_circle, 78, 26, 30, c("accent"))
        sk.bar(122, 28, 150, c("text"), 10)
        sk.bar(122, 46, 120, c("text-muted"), 7)
        sk.rect(78, 80, w - 78, 118, c("accent"), 10)
        sk.bar(w / 2 - 20, 95, 40, c("on-accent"))

    def downloads(sk):
        # The phone's file manager in the Downloads folder: the mod's file among the others.
        frame(sk)
        sk.rect(0, 0, w, 36, c("header"), 12)
        sk.rect(0, 24, w, 36, c("header"))
        sk.icon(icon_save, 14, 7, 22, c("text"))
        sk.bar(46, 14, 110, c("text"), 9)
        for i, y in enumerate((44, 92)):
            mod = i == 0
            if mod:
                sk.rect(8, y, w - 8, y + 44, c("surface-pressed"), 8)
                sk.block(18, y + 6, 32)
            else:
                sk.rect(18, y + 6, 50, y + 38, c("secondary"), 4)
            sk.bar(62, y + 10, 150 if mod else 120, c("text") if mod else c("text-muted"), 9)
            sk.bar(62, y + 27, 70, c("text-muted"), 7)
            if mod:
                sk.rect(w - 110, y + 12, w - 28, y + 32, c("accent"), 10)
                sk.bar(w - 98, y + 18, 58, c("on-accent"), 8)
        sk.tap(238, 74)

    def open_with(sk):
        # The phone asks which app opens the file: Minecraft is the grass block.
        frame(sk)
        sk.rect(0, 0, w, h, c("ground"), 12)
        sk.d.rounded_rectangle(sk.box(0, 18, w, h + 12), radius=14 * sk.s,
                               fill=c("surface-raised"))
        sk.bar(24, 32, 140, c("text"), 10)
        x = 30
        for i in range(4):
            if i == 1:
                sk.rect(x - 6, 56, x + 54, 116, c("surface-pressed"), 10,
                        outline=c("accent"), width=2)
                sk.block(x + 6, 62, 36)
            else:
                sk.rect(x + 6, 62, x + 42, 98, c("secondary"), 9)
            sk.bar(x + 4, 104, 40, c("text") if i == 1 else c("text-muted"), 6)
            x += 86
        sk.tap(30 + 86 + 44, 100)

    step_picture(folder, "step_install_button", install_button)
    step_picture(folder, "step_open_in_game", choices(0))
    step_picture(folder, "step_save_choice", choices(1))
    step_picture(folder, "step_import_toast", import_toast)
    step_picture(folder, "step_pack_list", pack_list)
    step_picture(folder, "step_file_saved", file_saved)
    step_picture(folder, "step_downloads", downloads)
    step_picture(folder, "step_open_with", open_with)

# The program's icon for desktops and phone shells (hicolor theme sizes): the logo's grass block
# on a rounded square of sky, drawn at each size from the same shapes.

APP_ICON_SIZES = (48, 64, 128, 256, 512)


def app_icon(folder, app_id):
    top, side = block_textures(7)
    left = shade(side, 0.82)
    right = shade(side, 0.62)
    for size in APP_ICON_SIZES:
        w = size * SUPERSAMPLE
        img = Image.new("RGBA", (w, w), CLEAR)
        # The sky: a vertical gradient, clipped to a rounded square inset like other app icons.
        sky = Image.new("RGBA", (w, w))
        sd = ImageDraw.Draw(sky)
        for y in range(w):
            t = y / (w - 1)
            sd.line((0, y, w, y), fill=(int(92 + 70 * t), int(154 + 58 * t), int(222 + 22 * t), 255))
        mask = Image.new("L", (w, w), 0)
        inset = w * 0.06
        ImageDraw.Draw(mask).rounded_rectangle((inset, inset, w - inset, w - inset),
                                               radius=w * 0.2, fill=255)
        img.paste(sky, (0, 0), mask)
        cx = w / 2
        edge = w * 0.31
        rise = edge * 0.5
        ty = w * 0.19
        tall = edge * 1.12
        face(img, top, [(cx, ty), (cx + edge, ty + rise), (cx - edge, ty + rise)])
        face(img, left, [(cx - edge, ty + rise), (cx, ty + 2 * rise), (cx - edge, ty + rise + tall)])
        face(img, right, [(cx, ty + 2 * rise), (cx + edge, ty + rise), (cx, ty + 2 * rise + tall)])
        out = os.path.join(folder, "%dx%d" % (size, size), "apps")
        os.makedirs(out, exist_ok=True)
        img.resize((size, size), Image.BOX).save(os.path.join(out, app_id + ".png"), format="PNG",
                                                 optimize=False, compress_level=9)


def main():
    """scripts/gen_pictures.py [UI_FOLDER [ICON_FOLDER]]: the UI pictures into UI_FOLDER
    (assets/pictures/ui), the program's icons into ICON_FOLDER (packaging/icons)."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "pictures", "ui")
    icon_folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "packaging", "icons")
    os.makedirs(folder, exist_ok=True)
    shapes(folder)
    icons(folder)
    logo(folder)
    hero(folder)
    step_pictures(folder)
    app_icon(icon_folder, "com.modshelf.app")


if __name__ == "__main__":
    main()

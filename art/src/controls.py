# The control pictures shared by the four panels: knob faces, push buttons and lamp switches,
# meter cells and the gate lamp. Each returns a list of PIL images, one per image-list entry.
from PIL import Image

import artkit as k
from style import LAMP_RED, LAMP_RED_DARK, PANEL, PANEL_DARK, RECESS


def _knob_face(size, cap_r, top, bottom, edge_light, edge_dark):
    """A plain knob face without pointer or grip marks (the knob control draws those over
    it). Corners carry RECESS, the transparent key, which no visible pixel of the face uses;
    the dark rim reaches past the control's elliptic edge and matches the panel's socket."""
    im = Image.new("RGB", (size, size), RECESS)
    c = size / 2.0
    k.disc(im, c, c, c - 1.0, k.shade(RECESS, 1))                 # rim, beyond the clip edge
    k.disc(im, c, c, cap_r + 0.5, (10, 10, 12))                    # cap shadow on the rim
    k.disc(im, c, c, cap_r, k.vertical_gradient(edge_light, edge_dark, c - cap_r, c + cap_r))
    face = k.vertical_gradient(top, bottom, c - cap_r, c + cap_r)
    k.disc(im, c, c, cap_r - 1.2, face)
    # A soft sheen on the upper half of the cap, light falling from above.
    for i in range(6):
        r = (cap_r - 2.5) * (1.0 - i * 0.12)
        k.disc(im, c, c - cap_r * 0.18 - i * 0.35, r, lambda x, y, i=i: k.shade(face(x, y), 2 + i))
    k.avoid_colour(im, RECESS, (1, 1, size - 1, size - 1))
    _restore_corners(im, c, c - 1.0)
    return im


def _restore_corners(im, c, r):
    """Pixels wholly outside the face are exactly the key colour again."""
    px = im.load()
    for y in range(im.height):
        for x in range(im.width):
            if (x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2 > (r + 0.8) ** 2:
                px[x, y] = RECESS


def knob_44():
    """The parameter knob: a charcoal soft-touch cap with a bright upper edge. Neutral greys
    throughout, so the knob control's grip marks (pen AND and OR over the face) stay grey."""
    return [_knob_face(44, 15.9, (100, 100, 100), (50, 50, 50), (146, 146, 146), (34, 34, 34))]


def program_knob_60():
    """The program knob: a brushed silver cap, larger, with a dark rim; neutral greys too."""
    im = Image.new("RGB", (60, 60), RECESS)
    c = 30.0
    cap = 23.4
    k.disc(im, c, c, c - 1.0, k.shade(RECESS, 1))
    k.disc(im, c, c, cap + 0.6, (8, 8, 10))
    k.disc(im, c, c, cap, k.vertical_gradient((240, 240, 240), (112, 112, 112), c - cap, c + cap))
    face = k.vertical_gradient((216, 216, 216), (150, 150, 150), c - cap, c + cap)
    k.disc(im, c, c, cap - 1.6, face)
    # Concentric turning marks: alternately a shade lighter and darker.
    r = cap - 3.0
    i = 0
    while r > 3.0:
        tone = 8 if i % 2 else -8
        k.ring(im, c, c, r, r - 0.7, lambda x, y, t=tone: k.shade(face(x, y), t))
        r -= 1.6
        i += 1
    k.avoid_colour(im, RECESS, (1, 1, 59, 59))
    _restore_corners(im, c, c - 1.0)
    return [im]


def _lamp(im, cx, cy, r, lit, colour_dark, colour_lit):
    if lit:
        k.disc(im, cx, cy, r + 1.6, k.mix(PANEL_DARK, colour_lit, 0.35))
        k.disc(im, cx, cy, r, colour_lit)
        k.disc(im, cx - r * 0.25, cy - r * 0.3, r * 0.45, k.mix(colour_lit, (255, 255, 255), 0.55))
    else:
        k.disc(im, cx, cy, r + 0.8, (12, 12, 14))
        k.disc(im, cx, cy, r, colour_dark)
        k.disc(im, cx - r * 0.25, cy - r * 0.3, r * 0.4, k.mix(colour_dark, (255, 255, 255), 0.12))


def bypass_switch():
    """Push button with a lamp: 0 released and dark, 1 held down, 2 released and lit red.
    The body lies in the 21 by 37 pixels from (3, 3): a panel that shows only the top-left
    25 by 41 pixels of the 28 by 44 images still shows it whole, with panel around it."""
    images = []
    for pressed, lit in ((False, False), (True, False), (False, True)):
        im = Image.new("RGB", (28, 44), PANEL)
        k.rounded_rect(im, 3, 3, 24, 40, 4, (22, 23, 26))              # housing
        k.rounded_frame(im, 3, 3, 24, 40, 4, 1, (64, 68, 74))
        _lamp(im, 13.5, 10.5, 3.0, lit, LAMP_RED_DARK, LAMP_RED)
        shift = 1 if pressed else 0
        top, bottom = ((150, 154, 160), (104, 108, 114)) if not pressed else ((112, 116, 122), (92, 96, 102))
        k.rounded_rect(im, 6, 18 + shift, 21, 37, 3, (12, 12, 14))
        k.rounded_rect(im, 6.5, 18 + shift, 20.5, 36, 2.6, k.vertical_gradient(top, bottom, 18, 37))
        if not pressed:
            k.line(im, 8, 19.2, 19, 19.2, 0.8, (190, 194, 200))         # lit upper edge of the cap
        images.append(im)
    return images


def _lamp_switch(width, height, lit, body_width):
    """A small dark switch housing with a lamp bar across it, centred in body_width."""
    im = Image.new("RGB", (width, height), PANEL)
    x0 = (body_width - (body_width - 2)) / 2.0
    x1 = x0 + body_width - 2
    k.rounded_rect(im, x0, 1, x1, height - 1, 3, (22, 23, 26))
    k.rounded_frame(im, x0, 1, x1, height - 1, 3, 1, (64, 68, 74))
    bx0, bx1 = x0 + 6, x1 - 6
    by0, by1 = height / 2.0 - 2.0, height / 2.0 + 2.0
    if lit:
        k.rounded_rect(im, bx0 - 1.5, by0 - 1.5, bx1 + 1.5, by1 + 1.5, 3, k.mix((22, 23, 26), LAMP_RED, 0.35))
        k.rounded_rect(im, bx0, by0, bx1, by1, 2, LAMP_RED)
        k.rounded_rect(im, bx0 + 1, by0 + 0.6, bx1 - 1, by0 + 1.8, 0.6, k.mix(LAMP_RED, (255, 255, 255), 0.5))
    else:
        k.rounded_rect(im, bx0 - 0.6, by0 - 0.6, bx1 + 0.6, by1 + 0.6, 2.4, (10, 10, 12))
        k.rounded_rect(im, bx0, by0, bx1, by1, 2, LAMP_RED_DARK)
    return im


def sync_switch():
    """Tempo sync lamp switch, 40 by 16: 0 off (dark lamp), 1 on (red lamp)."""
    return [_lamp_switch(40, 16, lit, 40) for lit in (False, True)]


def mode_switch():
    """The compressor's Lin and Exp lamp switches, 40 by 15: 0 unlit, 1 lit. The body is
    centred in the first 39 columns, since the Lin switch shows only those; the last column
    is panel."""
    return [_lamp_switch(40, 15, lit, 39) for lit in (False, True)]


def _cell(colour_dark, colour_lit, lit):
    im = Image.new("RGB", (13, 13), RECESS)
    if lit:
        k.rounded_rect(im, 1, 1, 12, 12, 2, colour_lit)
        k.rounded_rect(im, 2.5, 2.0, 10.5, 6.0, 1.5, k.mix(colour_lit, (255, 255, 255), 0.45))
    else:
        k.rounded_rect(im, 1, 1, 12, 12, 2, colour_dark)
        k.rounded_rect(im, 2.5, 2.0, 10.5, 6.0, 1.5, k.mix(colour_dark, (255, 255, 255), 0.06))
    return im


GREEN = ((22, 54, 28), (64, 230, 96))
YELLOW = ((58, 52, 18), (250, 214, 58))
RED = ((62, 22, 20), (255, 66, 52))


def _meter(colours):
    """14 cells: image j is cell j (from the meter's base end) unlit, image 7 + j lit. The
    cell's surround is RECESS, the colour the panels paint under every meter, so the cells
    look the same whether a list draws them opaque or keyed on their bottom-left pixel."""
    return [_cell(d, l, False) for d, l in colours] + [_cell(d, l, True) for d, l in colours]


def meter_cells():
    """Three green, one yellow, three red from the base end."""
    return _meter([GREEN] * 3 + [YELLOW] + [RED] * 3)


def reduction_meter_cells():
    return _meter([RED] * 7)


def gate_lamp():
    """The gate-state lamp, blue, in four brightnesses: 0 dark, 1 dim, 2 lit, 3 bright.
    Drawn transparently: the key colour RECESS around the lamp is also the colour of the
    bezel the gate panel paints under it, and the glow fades out inside the image so its
    square edge never shows."""
    tones = [
        ((20, 34, 60), 0.0),
        ((34, 86, 170), 0.25),
        ((58, 140, 255), 0.55),
        ((150, 205, 255), 1.0),
    ]
    images = []
    for colour, glow in tones:
        im = Image.new("RGB", (13, 13), RECESS)
        if glow > 0:
            k.disc(im, 6.5, 6.5, 5.9, k.mix(RECESS, colour, 0.12 + 0.2 * glow))
            k.disc(im, 6.5, 6.5, 5.4, k.mix(RECESS, colour, 0.25 + 0.3 * glow))
        k.disc(im, 6.5, 6.5, 4.7, colour)
        k.disc(im, 5.4, 5.2, 1.9, k.mix(colour, (255, 255, 255), 0.2 + 0.4 * glow))
        px = im.load()
        for y in range(13):
            for x in range(13):
                d2 = (x + 0.5 - 6.5) ** 2 + (y + 0.5 - 6.5) ** 2
                if d2 > 5.9 ** 2:
                    px[x, y] = RECESS          # wholly outside: the key
                elif px[x, y] == RECESS:
                    px[x, y] = k.shade(RECESS, 1)
        images.append(im)
    return images

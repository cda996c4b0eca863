# The one look of all four plug-ins: palette, type sizes, and the panel elements that sit
# around controls (knob sockets with scales, meter wells with marks, bezels, logo, name plate).
import math

import artkit as k

# Palette. PANEL lies flat under every switch so the switch pictures, which carry it in
# their margins, meet the background without a seam on every panel.
PANEL = (46, 49, 54)
PANEL_LIGHT = (62, 66, 72)     # engraved lines, upper edge of bevels
PANEL_DARK = (32, 34, 38)      # lower edge of bevels, plate shadow
PLATE = (38, 41, 45)           # the slightly recessed plates that group controls
RECESS = (20, 21, 24)          # knob sockets, meter wells, lamp bezels: also the key colour
TEXT = (228, 230, 233)         # control names
TEXT_DIM = (160, 166, 173)     # scale values and marks
TICK = (128, 134, 142)
TICK_MAJOR = (176, 181, 187)
LAMP_RED_DARK = (70, 24, 22)
LAMP_RED = (255, 62, 48)

ACCENT = {
    "flanger": (64, 196, 214),     # teal
    "rotary": (242, 170, 58),      # amber
    "compressor": (238, 96, 78),   # coral
    "gate": (120, 204, 86),        # green
}

NAME_FONT = k.font(12)             # control names: ascenders about 9 px
SCALE_FONT = k.font(10)            # scale values and marks: digits about 7 px, dimmer than names

KNOB_RANGE_DEG = 270               # the knob control's RangeAngle: lower left to lower right


def pointer_direction(fraction):
    """Unit vector in window coordinates (y down) of a knob's pointer at a fraction of its
    range, as the knob control draws it: lower left at 0, straight up at 0.5, lower right at 1."""
    a = math.radians(-KNOB_RANGE_DEG / 2 + KNOB_RANGE_DEG * fraction)
    return math.sin(a), -math.cos(a)


def knob_socket(img, left, top, size):
    """The dark round socket a knob stands in: it continues the knob picture's dark rim past
    the control's elliptic edge, so the hard clip of that edge never shows."""
    c = size / 2.0
    cx, cy = left + c, top + c
    socket = 29.4 if size > 50 else 20.5
    k.disc(img, cx, cy, socket + 1.2, PANEL_LIGHT)
    k.disc(img, cx, cy + 0.6, socket + 0.6, PANEL_DARK)
    k.disc(img, cx, cy, socket, RECESS)
    return cx, cy, socket


def knob_scale(img, cx, cy, r_in, steps, major=()):
    """Tick marks around a knob at steps + 1 evenly spaced positions over its sweep."""
    for i in range(steps + 1):
        dx, dy = pointer_direction(i / steps)
        is_major = i in major or i == 0 or i == steps
        r_out = r_in + (3.6 if is_major else 2.6)
        k.line(img, cx + dx * r_in, cy + dy * r_in, cx + dx * r_out, cy + dy * r_out,
               1.2 if is_major else 1.0, TICK_MAJOR if is_major else TICK)


def scaled_knob(img, left, top, name, low, high, steps=10):
    """A parameter knob's surround: socket, ticks, the name under it, end values at the lower
    left and lower right of its sweep. Returns the boxes its three legends ink."""
    cx, cy, socket = knob_socket(img, left, top, 44)
    knob_scale(img, cx, cy, socket + 2.0, steps, major=(steps // 2,))
    # End values hang just below the ends of the sweep, outside the ticks.
    return [k.text(img, (cx - 21, cy + 27), low, SCALE_FONT, TEXT_DIM, anchor="ms"),
            k.text(img, (cx + 21, cy + 27), high, SCALE_FONT, TEXT_DIM, anchor="ms"),
            k.text(img, (cx, cy + 39), name, NAME_FONT, TEXT, anchor="ms")]


LEGEND_CLEARANCE = 3  # pixels between a legend and the side lines of the plate it stands on


def knob_row(img, frame, knobs):
    """A plate holding a row of parameter knobs (left, top, name, low end, high end each).
    Every legend stands clear of the plate's edge lines: a legend that would run into one
    stops the rendering, so a longer name or a moved knob cannot slip through unseen."""
    x0, y0, x1, y1 = frame
    plate(img, x0, y0, x1, y1)
    for left, top, name, low, high in knobs:
        for bx0, by0, bx1, by1 in scaled_knob(img, left, top, name, low, high):
            # Descenders may come down to the bottom line; the sides keep a clear gap.
            c = LEGEND_CLEARANCE
            if bx0 < x0 + 1 + c or bx1 > x1 - c or by0 <= y0 or by1 > y1:
                raise ValueError("the legends of %s run into the edge of the plate %s" % (name, frame))


def program_knob_surround(img, left, top, positions=10):
    """The program knob's socket with the numbers 1 to 10 around it and Presets below."""
    cx, cy, socket = knob_socket(img, left, top, 60)
    knob_scale(img, cx, cy, socket + 2.0, positions - 1)
    for i in range(positions):
        dx, dy = pointer_direction(i / (positions - 1))
        r = socket + 11.5
        k.text(img, (cx + dx * r, cy + dy * r + 0.5), str(i + 1), SCALE_FONT, TEXT_DIM, anchor="mm")
    k.text(img, (cx, cy + 47), "Presets", NAME_FONT, TEXT, anchor="ms")
    return cx, cy


def bezel(img, x0, y0, x1, y1, pad=2, radius=3):
    """A recessed frame around a display or meter: the area [x0, x1) x [y0, y1) itself is
    painted RECESS so that opaque cells drawn there meet it exactly."""
    k.rounded_rect(img, x0 - pad - 1, y0 - pad - 1, x1 + pad + 1, y1 + pad + 1, radius + 1, PANEL_LIGHT)
    k.rounded_rect(img, x0 - pad - 1, y0 - pad - 1, x1 + pad, y1 + pad, radius + 1, PANEL_DARK)
    k.rounded_rect(img, x0 - pad, y0 - pad, x1 + pad, y1 + pad, radius, RECESS)


def meter_well(img, left, top, height, marks, label=None):
    """The well of a seven-cell meter (cells 13 px apart from the top) with one mark left of
    each cell, top to bottom, and an optional caption above."""
    bezel(img, left, top, left + 13, top + height, pad=2, radius=3)
    for i, mark in enumerate(marks):
        y = top + 13 * i + 6.5
        k.text(img, (left - 5, y + 0.5), mark, SCALE_FONT, TEXT_DIM, anchor="rm")
    if label:
        k.text(img, (left + 6.5, top - 6), label, NAME_FONT, TEXT, anchor="ms")


def panel_base(img):
    """The flat panel with a fine bevel along its edges."""
    w, h = img.size
    img.paste(PANEL, (0, 0, w, h))
    img.paste(PANEL_LIGHT, (0, 0, w, 1))
    img.paste(PANEL_LIGHT, (0, 0, 1, h))
    img.paste(PANEL_DARK, (0, h - 1, w, h))
    img.paste(PANEL_DARK, (w - 1, 0, w, h))


def plate(img, x0, y0, x1, y1, radius=6):
    """A shallow recessed plate that groups related controls."""
    k.rounded_rect(img, x0, y0, x1 + 1, y1 + 1, radius, PANEL_LIGHT)
    k.rounded_rect(img, x0, y0, x1, y1, radius, PANEL_DARK)
    k.rounded_rect(img, x0 + 1, y0 + 1, x1, y1, radius - 1, PLATE)


def group_frame(img, x0, y0, x1, y1, radius=6):
    """An engraved outline that groups controls standing on the bare panel (switches, whose
    pictures carry the panel colour in their margins)."""
    k.rounded_frame(img, x0 + 1, y0 + 1, x1 + 1, y1 + 1, radius, 1, PANEL_LIGHT)
    k.rounded_frame(img, x0, y0, x1, y1, radius, 1, PANEL_DARK)


def logo(img, x, y, plugin):
    """The maker's mark: a small badge with fx, and the family line under it."""
    k.rounded_rect(img, x, y, x + 30, y + 20, 4, ACCENT[plugin])
    k.text(img, (x + 15, y + 15), "fx", k.font(15, bold=True), RECESS, anchor="ms")
    k.text(img, (x, y + 33), "plug-in family", k.font(8), TEXT_DIM, anchor="ls")


def name_plate(img, x0, y0, x1, y1, name, kind, plugin):
    """The plug-in's name plate: its name in the accent colour and what it is."""
    k.rounded_rect(img, x0, y0, x1 + 1, y1 + 1, 4, PANEL_LIGHT)
    k.rounded_rect(img, x0, y0, x1, y1, 4, RECESS)
    cx = (x0 + x1) / 2.0
    k.text(img, (cx, y0 + 18), name, k.font(12, bold=True), ACCENT[plugin], anchor="ms")
    k.text(img, (cx, y0 + 31), kind, k.font(9), TEXT_DIM, anchor="ms")

# The about pictures, 340 by 340: the plug-in's name, what it is, the version, the family
# line, and an emblem drawn from what the effect does.
import math

from PIL import Image

import artkit as k
import style as s

WHAT = {
    "flanger": ("fxjet", "stereo flanger"),
    "rotary": ("fxswirl", "rotary vibrato and tremolo"),
    "compressor": ("fxsqueeze", "compressor"),
    "gate": ("fxhush", "noise gate"),
}


def _emblem_flanger(im, box, accent):
    """Two sweeping combs: the notches of a flanger moving through the spectrum."""
    x0, y0, x1, y1 = box
    for n, (phase, tone) in enumerate(((0.0, 1.0), (1.4, 0.45))):
        pts = []
        for i in range(121):
            t = i / 120.0
            x = x0 + 8 + t * (x1 - x0 - 16)
            sweep = 1.0 + 3.0 * t
            y = (y0 + y1) / 2.0 + (y1 - y0) * 0.3 * math.cos(2 * math.pi * sweep * t + phase)
            pts.append((x, y))
        k.polyline(im, pts, 3.0 - n, k.mix(s.RECESS, accent, tone))


def _emblem_rotary(im, box, accent):
    """A turning horn: arcs around a centre, fading behind."""
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    for j in range(4):
        r = 14 + j * 12
        pts = []
        for i in range(61):
            a = math.radians(-60 + j * 40 + i * 3.5)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        k.polyline(im, pts, 3.2, k.mix(s.RECESS, accent, 1.0 - j * 0.2))
    k.disc(im, cx, cy, 6, accent)


def _emblem_compressor(im, box, accent):
    """The transfer curve: one to one below the threshold, flatter above it."""
    x0, y0, x1, y1 = box
    side = min(x1 - x0, y1 - y0) - 16
    bx, by = (x0 + x1 - side) / 2.0, (y0 + y1 + side) / 2.0
    k.line(im, bx, by, bx + side, by, 1.2, s.TEXT_DIM)
    k.line(im, bx, by, bx, by - side, 1.2, s.TEXT_DIM)
    k.line(im, bx, by, bx + side, by - side, 1.0, k.mix(s.RECESS, s.TEXT_DIM, 0.5))
    knee = 0.55
    pts = [(bx + side * t, by - side * (t if t < knee else knee + (t - knee) / 4.0))
           for t in [i / 60.0 for i in range(61)]]
    k.polyline(im, pts, 3.2, accent)


def _emblem_gate(im, box, accent):
    """The gain envelope: attack, hold, release."""
    x0, y0, x1, y1 = box
    w = x1 - x0 - 16
    bottom, top = y1 - 14, y0 + 14
    xs = [x0 + 8, x0 + 8 + w * 0.18, x0 + 8 + w * 0.28, x0 + 8 + w * 0.62, x0 + 8 + w * 0.9, x1 - 8]
    pts = [(xs[0], bottom), (xs[1], bottom), (xs[2], top), (xs[3], top), (xs[4], bottom), (xs[5], bottom)]
    k.line(im, x0 + 8, bottom + 6, x1 - 8, bottom + 6, 1.0, s.TEXT_DIM)
    k.polyline(im, pts, 3.2, accent)


EMBLEMS = {
    "flanger": _emblem_flanger,
    "rotary": _emblem_rotary,
    "compressor": _emblem_compressor,
    "gate": _emblem_gate,
}


def about(plugin):
    accent = s.ACCENT[plugin]
    name, what = WHAT[plugin]
    im = Image.new("RGB", (340, 340), s.PANEL)
    k.rounded_rect(im, 0, 0, 340, 340, 0, k.vertical_gradient(k.shade(s.PANEL, 10), k.shade(s.PANEL, -8), 0, 340))
    k.rounded_frame(im, 6, 6, 334, 334, 10, 1, s.PANEL_LIGHT)
    # The emblem on a dark display.
    box = (70, 40, 270, 160)
    k.rounded_rect(im, box[0] - 1, box[1] - 1, box[2] + 1, box[3] + 2, 9, s.PANEL_LIGHT)
    k.rounded_rect(im, box[0] - 1, box[1] - 1, box[2] + 1, box[3] + 1, 9, s.PANEL_DARK)
    k.rounded_rect(im, *box, 8, s.RECESS)
    EMBLEMS[plugin](im, box, accent)
    k.text(im, (170, 218), name, k.font(40, bold=True), accent, anchor="ms")
    k.text(im, (170, 246), what, k.font(16), s.TEXT, anchor="ms")
    k.text(im, (170, 272), "version 1.0", k.font(12), s.TEXT_DIM, anchor="ms")
    k.line(im, 120, 290, 220, 290, 1.0, s.PANEL_LIGHT)
    k.text(im, (170, 310), "fx plug-in family", k.font(12, bold=True), s.TEXT, anchor="ms")
    k.text(im, (170, 326), "click to close", k.font(9), k.mix(s.TEXT_DIM, s.PANEL, 0.35), anchor="ms")
    return im

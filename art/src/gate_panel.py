# The gate's background, 567 by 99: captions, scales and tick marks around the controls at
# the positions its panel places them, the maker's logo and the name plate.
from PIL import Image

import artkit as k
import style as s

BYPASS = (22, 3, 28, 44)
KNOBS = [  # left, top, name, low end, high end
    (152, 20, "Gain", "-40", "+20"),
    (223, 20, "Threshold", "-80", "0"),
    (293, 20, "Attack", "0", "1000"),
    (364, 20, "Hold", "2", "1000"),
    (434, 20, "Release", "20", "1000"),
]
METER = (122, 4, 13, 91)
LAMP = (499, 19, 13, 13)
INPUT_MARKS = ["+9", "+6", "+3", "0", "-3", "-6", "-9"]


def gate_background():
    im = Image.new("RGB", (567, 99))
    s.panel_base(im)
    s.knob_row(im, (139, 6, 493, 92), KNOBS)
    x, y, w, h = BYPASS
    k.text(im, (x + w + 6, y + 24), "Bypass", s.NAME_FONT, s.TEXT, anchor="lm")
    x, y, w, h = METER
    s.meter_well(im, x, y, h, INPUT_MARKS)
    k.text(im, (x - 25, y + 68), "Input", s.NAME_FONT, s.TEXT, anchor="rs")
    x, y, w, h = LAMP
    cx, cy = x + w / 2.0, y + h / 2.0
    k.disc(im, cx, cy, 10.6, s.PANEL_LIGHT)
    k.disc(im, cx, cy + 0.5, 10.0, s.PANEL_DARK)
    k.disc(im, cx, cy, 9.6, s.RECESS)
    k.text(im, (x + w + 5, cy + 0.5), "Gate On", k.font(11), s.TEXT, anchor="lm")
    s.logo(im, 14, 56, "gate")
    s.name_plate(im, 499, 52, 559, 90, "fxhush", "noise gate", "gate")
    return im

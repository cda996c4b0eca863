# The flanger's background, 567 by 198: every label and scale around the controls at the
# positions the panel places them (left, top of each control given here as the panel has it).
from PIL import Image

import artkit as k
import style as s

BYPASS = (22, 17, 28, 44)
KNOBS = [  # left, top, name, low end, high end
    (85, 19, "Mix", "Dry", "Wet"),
    (155, 19, "Feedback", "-100", "100"),
    (226, 19, "Min Delay", "0", "100"),
    (297, 19, "Range", "0", "2500"),
    (367, 19, "Stereo Image", "0", "100"),
    (437, 19, "Rate", "0", "9"),
]
SYNC = (513, 34, 40, 16)
METER = (138, 102, 13, 89)
PROGRAM_IMAGE = (186, 131, 170, 18)
PROGRAM_KNOB = (402, 115, 60, 60)
INPUT_MARKS = ["+9", "+6", "+3", "0", "-3", "-6", "-9"]


def flanger_background():
    im = Image.new("RGB", (567, 198))
    s.panel_base(im)
    # Groups: the knob row, and the program section.
    s.plate(im, 170, 100, 480, 195)
    s.knob_row(im, (72, 8, 496, 85), KNOBS)
    x, y, w, h = BYPASS
    k.text(im, (x + 13.5, y + 57), "Bypass", s.NAME_FONT, s.TEXT, anchor="ms")
    x, y, w, h = SYNC
    k.text(im, (x + w / 2.0, y + 30), "Sync", s.NAME_FONT, s.TEXT, anchor="ms")
    x, y, w, h = METER
    s.meter_well(im, x, y, h, INPUT_MARKS, label="Input")
    x, y, w, h = PROGRAM_IMAGE
    s.bezel(im, x, y, x + w, y + h, pad=3, radius=3)
    k.text(im, (x + w / 2.0, y + h + 17), "Program", s.NAME_FONT, s.TEXT, anchor="ms")
    s.program_knob_surround(im, PROGRAM_KNOB[0], PROGRAM_KNOB[1])
    s.logo(im, 14, 150, "flanger")
    s.name_plate(im, 500, 150, 558, 188, "fxjet", "flanger", "flanger")
    return im

# The rotary effect's background, 567 by 198: labels and scales around the controls at the
# positions its panel places them (left, top of each control as the panel has it).
from PIL import Image

import artkit as k
import style as s

BYPASS = (22, 17, 25, 41)
KNOBS = [  # left, top, name, low end, high end
    (85, 19, "Mix", "Dry", "Wet"),
    (155, 19, "Vibrato", "0", "100"),
    (226, 19, "Tremolo", "0", "100"),
    (297, 19, "Damping", "0", "100"),
    (367, 19, "Rate", "Low", "Hi"),
    (437, 19, "Stereo Image", "0", "100"),
]
METER = (138, 102, 13, 91)
PROGRAM_IMAGE = (185, 131, 176, 20)
PROGRAM_KNOB = (402, 115, 60, 60)
INPUT_MARKS = ["+9", "+6", "+3", "0", "-3", "-6", "-9"]


def rotary_background():
    im = Image.new("RGB", (567, 198))
    s.panel_base(im)
    s.plate(im, 170, 100, 480, 195)
    # The row ends with its widest caption, Stereo Image: the plate reaches past it.
    s.knob_row(im, (72, 8, 506, 85), KNOBS)
    x, y, w, h = BYPASS
    # The switch shows the top-left 25 by 41 of its 28 by 44 pictures: centre on their body.
    k.text(im, (x + 13.5, y + 57), "Bypass", s.NAME_FONT, s.TEXT, anchor="ms")
    x, y, w, h = METER
    s.meter_well(im, x, y, h, INPUT_MARKS, label="Input")
    x, y, w, h = PROGRAM_IMAGE
    s.bezel(im, x, y, x + w, y + h, pad=3, radius=3)
    k.text(im, (x + w / 2.0, y + h + 17), "Program", s.NAME_FONT, s.TEXT, anchor="ms")
    s.program_knob_surround(im, PROGRAM_KNOB[0], PROGRAM_KNOB[1])
    s.logo(im, 14, 150, "rotary")
    s.name_plate(im, 500, 150, 558, 188, "fxswirl", "rotary", "rotary")
    return im

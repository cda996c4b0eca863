# The compressor's background, 567 by 198: knob names and scales, the three meters' captions
# and marks, the Lin and Exp captions, around the controls at the positions its panel uses.
from PIL import Image

import artkit as k
import style as s

BYPASS = (24, 16, 28, 44)
KNOBS = [  # left, top, name, low end, high end
    (154, 19, "Gain", "-40", "+40"),
    (225, 19, "Threshold", "-60", "+6"),
    (296, 19, "Ratio", "1", "20"),
    (367, 19, "Attack", "0", "200"),
    (437, 19, "Release", "40", "5040"),
]
IN_METER = (134, 102, 13, 89)
OUT_METER = (205, 102, 13, 89)
REDUCTION_METER = (276, 102, 13, 89)
LIN = (335, 143, 39, 15)
EXP = (407, 143, 40, 15)

# Level of the lit-cell thresholds of a seven-cell meter (lit count n from this level on).
CELL_LEVELS = [2, 38, 74, 111, 147, 184, 220]


def level_marks():
    """dB marks of the input and output meters, top cell first: the whole dB from which each
    cell is lit, for a level of dB x 14 + 160."""
    marks = []
    for level in CELL_LEVELS:
        db = (level - 160) / 14.0
        whole = int(-((-db) // 1))  # the next whole dB at or above the threshold
        marks.append("%+d" % whole if whole else "0")
    return list(reversed(marks))


def reduction_marks():
    """Gain reduction in dB from which each cell is lit, top cell first (lit from the top)."""
    return ["%d" % int(-((-(level / 14.0)) // 1)) for level in CELL_LEVELS]


def compressor_background():
    im = Image.new("RGB", (567, 198))
    s.panel_base(im)
    s.group_frame(im, 321, 112, 462, 188)
    s.knob_row(im, (136, 8, 496, 85), KNOBS)
    x, y, w, h = BYPASS
    k.text(im, (x + 13.5, y + 57), "Bypass", s.NAME_FONT, s.TEXT, anchor="ms")
    for meter, label, marks in ((IN_METER, "In", level_marks()),
                                (OUT_METER, "Out", level_marks()),
                                (REDUCTION_METER, "Reduction", reduction_marks())):
        x, y, w, h = meter
        s.meter_well(im, x, y, h, marks, label=label)
    for (x, y, w, h), label in ((LIN, "Lin"), (EXP, "Exp")):
        k.text(im, (x + 19.5, y + h + 14), label, s.NAME_FONT, s.TEXT, anchor="ms")
    k.text(im, ((LIN[0] + EXP[0] + 40) / 2.0, LIN[1] - 9), "Envelope", s.NAME_FONT, s.TEXT, anchor="ms")
    s.logo(im, 14, 150, "compressor")
    s.name_plate(im, 484, 150, 558, 188, "fxsqueeze", "compressor", "compressor")
    return im

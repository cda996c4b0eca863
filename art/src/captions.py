# The program caption strips: one dark display image per program knob position, naming the
# program in the plug-in's accent colour.
from PIL import Image

import artkit as k
from style import ACCENT

FLANGER_CAPTIONS = [
    "1 CUSTOM",
    "2 CLASSIC FLANGER",
    "3 SLOW WAH FLANGER",
    "4 SCI-FI",
    "5 BUBBLES",
    "6 VIBRATO",
    "7 ROBOTIZER",
    "8 DOUBLER",
    "9 BAD TAPE",
    "10 SWEEPING FLANGER",
]

ROTARY_CAPTIONS = [
    "1 CUSTOM",
    "2 SLOW TREMOLO",
    "3 FAST TREMOLO",
    "4 SOFT TREMOLO",
    "5 WILD WEST",
    "6 SLOW VIBRATO",
    "7 FAST VIBRATO",
    "8 ECHO TREMOLO",
    "9 WIDE SWIRLON",
    "10 CHORUSNESS",
]

DISPLAY = (12, 16, 18)


def _caption(width, height, caption, accent):
    im = Image.new("RGB", (width, height), DISPLAY)
    # A faint glass sheen on the upper half, and the number set apart from the name.
    k.rounded_rect(im, 1, 1, width - 1, height // 2, 1, k.mix(DISPLAY, (255, 255, 255), 0.035))
    number, name = caption.split(" ", 1)
    f = k.font(11, bold=True)
    baseline = height // 2 + 4
    k.text(im, (22, baseline), number, f, k.mix(accent, DISPLAY, 0.35), anchor="rs")
    k.text(im, (29, baseline), name, f, accent, anchor="ls")
    return im


def flanger_program_captions():
    return [_caption(170, 18, c, ACCENT["flanger"]) for c in FLANGER_CAPTIONS]


def rotary_program_captions():
    return [_caption(176, 20, c, ACCENT["rotary"]) for c in ROTARY_CAPTIONS]

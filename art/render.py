#!/usr/bin/python3
# Renders every picture of the four plug-ins into art/images/*.bmp (what the build embeds) and
# art/preview/*.png (for reviewers), plus one mock-up per panel with its controls in place.
# Needs Debian's python3-pil and fonts-dejavu-core. The output is the same bytes on every run.
# With --check it writes nothing and fails if a committed BMP differs from what the sources
# render (exit 1), or reports that it cannot render here (exit 77).
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "src"))

if "--check" in sys.argv:
    try:
        import PIL  # noqa: F401
        import artkit as _k
        _k.font(10)
    except (ImportError, OSError) as e:
        print("cannot render here: %s" % e)
        sys.exit(77)

import about          # noqa: E402
import artkit as k    # noqa: E402
import captions       # noqa: E402
import compressor_panel  # noqa: E402
import controls       # noqa: E402
import flanger_panel  # noqa: E402
import gate_panel     # noqa: E402
import mockup         # noqa: E402
import rotary_panel   # noqa: E402

# name: (function returning the list of images, image width, image height)
IMAGES = {
    "flanger_background": (lambda: [flanger_panel.flanger_background()], 567, 198),
    "rotary_background": (lambda: [rotary_panel.rotary_background()], 567, 198),
    "compressor_background": (lambda: [compressor_panel.compressor_background()], 567, 198),
    "gate_background": (lambda: [gate_panel.gate_background()], 567, 99),
    "knob_44": (controls.knob_44, 44, 44),
    "program_knob_60": (controls.program_knob_60, 60, 60),
    "bypass_switch": (controls.bypass_switch, 28, 44),
    "sync_switch": (controls.sync_switch, 40, 16),
    "mode_switch": (controls.mode_switch, 40, 15),
    "meter_cells": (controls.meter_cells, 13, 13),
    "reduction_meter_cells": (controls.reduction_meter_cells, 13, 13),
    "gate_lamp": (controls.gate_lamp, 13, 13),
    "flanger_program_captions": (captions.flanger_program_captions, 170, 18),
    "rotary_program_captions": (captions.rotary_program_captions, 176, 20),
    "flanger_about": (lambda: [about.about("flanger")], 340, 340),
    "rotary_about": (lambda: [about.about("rotary")], 340, 340),
    "compressor_about": (lambda: [about.about("compressor")], 340, 340),
    "gate_about": (lambda: [about.about("gate")], 340, 340),
}


def mockups(r):
    """Each background with its controls placed as the panels place them."""
    knob, xl = r["knob_44"][0], r["program_knob_60"][0]
    bypass, sync, mode = r["bypass_switch"], r["sync_switch"], r["mode_switch"]
    cells, red, lamp = r["meter_cells"], r["reduction_meter_cells"], r["gate_lamp"]
    out = {}

    fl = r["flanger_background"][0].copy()
    mockup.place(fl, bypass[2], 22, 17)
    for i, (left, top, *_rest) in enumerate(flanger_panel.KNOBS):
        mockup.place_knob(fl, knob, left, top, i / 5.0)
    mockup.place(fl, sync[1], 513, 34)
    mockup.place_meter(fl, cells, 138, 102, 89, 5)
    mockup.place(fl, r["flanger_program_captions"][9], 186, 131)
    mockup.place_knob(fl, xl, 402, 115, 9 / 9.0)
    out["flanger_panel_mockup"] = fl

    ro = r["rotary_background"][0].copy()
    mockup.place(ro, bypass[0], 22, 17, 25, 41)
    for i, (left, top, *_rest) in enumerate(rotary_panel.KNOBS):
        mockup.place_knob(ro, knob, left, top, 0.5 + 0.1 * (i - 2))
    mockup.place_meter(ro, cells, 138, 102, 91, 7)
    mockup.place(ro, r["rotary_program_captions"][8], 185, 131)
    mockup.place_knob(ro, xl, 402, 115, 4 / 9.0, margin=3)
    out["rotary_panel_mockup"] = ro

    co = r["compressor_background"][0].copy()
    mockup.place(co, mode[1], 335, 143, 39, 15)
    mockup.place(co, mode[0], 407, 143, 40, 15)
    mockup.place(co, bypass[0], 24, 16)
    for i, (left, top, *_rest) in enumerate(compressor_panel.KNOBS):
        mockup.place_knob(co, knob, left, top, [0.5, 0.8, 0.175, 0.075, 0.2][i])
    mockup.place_meter(co, cells, 134, 102, 89, 5)
    mockup.place_meter(co, cells, 205, 102, 89, 4)
    mockup.place_meter(co, red, 276, 102, 89, 2, inverse=True)
    out["compressor_panel_mockup"] = co

    ga = r["gate_background"][0].copy()
    mockup.place_keyed(ga, lamp[3], 499, 19)
    mockup.place(ga, bypass[1], 22, 3)
    for i, (left, top, *_rest) in enumerate(gate_panel.KNOBS):
        mockup.place_knob(ga, knob, left, top, 0.25 * i)
    mockup.place_meter(ga, cells, 122, 4, 91, 3)
    out["gate_panel_mockup"] = ga
    return out


def check():
    """Compares the committed BMPs with what the sources render now."""
    stale = []
    for name, (make, w, h) in IMAGES.items():
        path = os.path.join(HERE, "images", name + ".bmp")
        data = k.bmp_bytes(k.strip(make()))
        try:
            with open(path, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            stale.append(name)
    if stale:
        print("rendered pictures differ from the committed ones: " + ", ".join(stale))
        print("run /usr/bin/python3 art/render.py and commit art/images and art/preview")
        return 1
    return 0


def main():
    if "--check" in sys.argv:
        sys.exit(check())
    images_dir = os.path.join(HERE, "images")
    preview_dir = os.path.join(HERE, "preview")
    os.makedirs(images_dir, exist_ok=True)
    os.makedirs(preview_dir, exist_ok=True)
    rendered = {}
    for name, (make, w, h) in IMAGES.items():
        images = make()
        for im in images:
            if im.size != (w, h):
                sys.exit("%s: image of %dx%d, expected %dx%d" % (name, im.width, im.height, w, h))
        rendered[name] = images
        strip_image = k.strip(images)
        with open(os.path.join(images_dir, name + ".bmp"), "wb") as f:
            f.write(k.bmp_bytes(strip_image))
        preview = strip_image if len(images) == 1 or w > 100 else mockup.frame(images)
        if w <= 60:  # small pictures are shown enlarged as well, pixel for pixel
            big = preview.resize((preview.width * 4, preview.height * 4), resample=0)
            big.save(os.path.join(preview_dir, name + "_x4.png"), optimize=True)
        if w > 100 and len(images) > 1:
            preview = mockup.frame_column(images)
        preview.save(os.path.join(preview_dir, name + ".png"), optimize=True)
    for name, im in mockups(rendered).items():
        im.save(os.path.join(preview_dir, name + ".png"), optimize=True)


if __name__ == "__main__":
    main()

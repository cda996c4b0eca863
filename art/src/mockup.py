# Review previews only: each background with its control pictures placed where the panels put
# them, knob pointers drawn roughly as the knob control draws them. Not part of the plug-ins.
import math

from PIL import Image, ImageDraw



def _ellipse_mask(w, h, margin):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).ellipse((margin, margin, w - margin - 1, h - margin - 1), fill=255)
    return m


def _pointer(im, fraction, size):
    """The pointer and grip strokes of the knob control, in its pen widths and greys."""
    c = size // 2
    a = math.radians(270)
    cc = math.pi / 2 - (2 * math.pi - a) / 2
    t = fraction * a - cc
    r1 = size * 20 // 64
    r2 = size * 190 // 64
    px, py = round(math.cos(t) * r1), round(math.sin(t) * r1)
    qx, qy = round(math.cos(t - math.pi / 2) * r2), round(math.sin(t - math.pi / 2) * r2)

    def div(a, b):
        return int(a / b)

    d = ImageDraw.Draw(im)
    p0 = (c - div(6 * px, 5), c - div(6 * py, 5))
    p1 = (c - div(2 * px, 5), c - div(2 * py, 5))
    d.line([p0, p1], fill=(128, 128, 128), width=4)
    d.line([p0, p1], fill=(192, 192, 192), width=2)
    d.line([p0, p1], fill=(255, 255, 255), width=1)
    pix = im.load()

    def stroke(frac_num, divisor, op, colour):
        ax, ay = c + div(frac_num * px, 5), c + div(frac_num * py, 5)
        s = Image.new("L", im.size, 0)
        ImageDraw.Draw(s).line([(ax - div(qx, divisor), ay - div(qy, divisor)),
                                (ax + div(qx, divisor), ay + div(qy, divisor))], fill=255, width=2)
        sp = s.load()
        for y in range(im.height):
            for x in range(im.width):
                if sp[x, y]:
                    pix[x, y] = tuple(op(v, colour) for v in pix[x, y])

    def and_(v, c_):
        return v & c_

    def or_(v, c_):
        return v | c_

    stroke(0, 10, and_, 0xF5)
    stroke(2, 11, and_, 0xF5)
    stroke(4, 20, and_, 0xF5)
    stroke(1, 10, or_, 0x08)
    stroke(3, 15, or_, 0x08)


def place_knob(panel, face, left, top, fraction, margin=4):
    im = face.copy()
    _pointer(im, fraction, im.width)
    panel.paste(im, (left, top), _ellipse_mask(im.width, im.height, margin))


def place(panel, image, left, top, width=None, height=None):
    w = width or image.width
    h = height or image.height
    panel.paste(image.crop((0, 0, w, h)), (left, top))


def place_keyed(panel, image, left, top):
    """Transparent drawing: the bottom-left pixel's colour shows the panel through."""
    key = image.getpixel((0, image.height - 1))
    mask = Image.new("L", image.size, 255)
    mp = mask.load()
    ip = image.load()
    for y in range(image.height):
        for x in range(image.width):
            if ip[x, y] == key:
                mp[x, y] = 0
    panel.paste(image, (left, top), mask)


def place_meter(panel, cells, left, top, height, lit, inverse=False):
    box = Image.new("RGB", (13, height))
    box.paste(panel.crop((left, top, left + 13, top + height)))
    for slot in range(7):
        j = slot if inverse else 6 - slot
        box.paste(cells[7 + j] if j < lit else cells[j], (0, 13 * slot))
    panel.paste(box, (left, top))


def frame(images):
    """Several images side by side on a neutral ground, for a single preview."""
    gap = 6
    w = sum(i.width for i in images) + gap * (len(images) + 1)
    h = max(i.height for i in images) + 2 * gap
    out = Image.new("RGB", (w, h), (128, 128, 128))
    x = gap
    for i in images:
        out.paste(i, (x, gap))
        x += i.width + gap
    return out


def split(strip_image, count):
    w = strip_image.width // count
    return [strip_image.crop((i * w, 0, (i + 1) * w, strip_image.height)) for i in range(count)]



def frame_column(images):
    """Several images stacked on a neutral ground, for a single preview of a caption list."""
    gap = 4
    w = max(i.width for i in images) + 2 * gap
    h = sum(i.height for i in images) + gap * (len(images) + 1)
    out = Image.new("RGB", (w, h), (128, 128, 128))
    y = gap
    for i in images:
        out.paste(i, (gap, y))
        y += i.height + gap
    return out

# Drawing helpers for the artwork: anti-aliased shapes by supersampled coverage masks,
# gradients, text with fixed fonts, and the Windows BMP writer. Deterministic: no randomness.
import math
import struct

from PIL import Image, ImageDraw, ImageFont

SUPERSAMPLE = 8  # coverage resolution for shape edges: 64 levels per pixel is plenty
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
_fonts = {}


def font(size, bold=False, mono=False):
    """A DejaVu face from fonts-dejavu-core, laid out without external shaping libraries so
    the pixels do not depend on which optional layout engine a machine has."""
    name = "DejaVuSans" + ("Mono" if mono else "") + ("-Bold" if bold else "") + ".ttf"
    key = (name, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(FONT_DIR + name, size, layout_engine=ImageFont.Layout.BASIC)
    return _fonts[key]


def text(img, xy, s, f, colour, anchor="ls"):
    """Text at an integer position so hinted glyphs stay crisp; anchors as Pillow names them
    (l/m/r horizontally; a/m/s/d vertically, s = baseline). Returns the box it inks, as
    (x0, y0, x1, y1) with x1 and y1 past the last pixel."""
    x, y = xy
    at = (int(round(x)), int(round(y)))
    draw = ImageDraw.Draw(img)
    draw.text(at, s, font=f, fill=colour, anchor=anchor)
    return draw.textbbox(at, s, font=f, anchor=anchor)


def _coverage(box, paint):
    """Coverage mask of the pixels in box = (x0, y0, x1, y1); paint(draw, transform) draws
    white shapes into a supersampled canvas, transform maps image coordinates into it."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    s = SUPERSAMPLE
    big = Image.new("L", (w * s, h * s), 0)
    d = ImageDraw.Draw(big)

    def tf(x, y):
        return ((x - x0) * s, (y - y0) * s)

    paint(d, tf)
    return big.resize((w, h), Image.BOX)


def _clip_box(img, box):
    x0, y0, x1, y1 = box
    return (max(0, int(math.floor(x0))), max(0, int(math.floor(y0))),
            min(img.width, int(math.ceil(x1))), min(img.height, int(math.ceil(y1))))


def _fill(img, box, mask, fill):
    """Blend fill (a colour, or a function (x, y) -> colour) through mask into img."""
    x0, y0, x1, y1 = box
    if callable(fill):
        patch = Image.new("RGB", (x1 - x0, y1 - y0))
        patch.putdata([fill(x + 0.5, y + 0.5) for y in range(y0, y1) for x in range(x0, x1)])
        img.paste(patch, (x0, y0), mask)
    else:
        img.paste(tuple(fill), (x0, y0, x1, y1), mask)


def disc(img, cx, cy, r, fill):
    """A filled circle centred at the continuous point (cx, cy); pixel i covers [i, i + 1)."""
    box = _clip_box(img, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))
    if box[2] <= box[0] or box[3] <= box[1]:
        return

    def paint(d, tf):
        a, b = tf(cx - r, cy - r)
        c, e = tf(cx + r, cy + r)
        d.ellipse((a, b, c - 1, e - 1), fill=255)

    _fill(img, box, _coverage(box, paint), fill)


def ring(img, cx, cy, r_outer, r_inner, fill):
    box = _clip_box(img, (cx - r_outer - 1, cy - r_outer - 1, cx + r_outer + 1, cy + r_outer + 1))

    def paint(d, tf):
        a, b = tf(cx - r_outer, cy - r_outer)
        c, e = tf(cx + r_outer, cy + r_outer)
        d.ellipse((a, b, c - 1, e - 1), fill=255)
        a, b = tf(cx - r_inner, cy - r_inner)
        c, e = tf(cx + r_inner, cy + r_inner)
        d.ellipse((a, b, c - 1, e - 1), fill=0)

    _fill(img, box, _coverage(box, paint), fill)


def rounded_rect(img, x0, y0, x1, y1, radius, fill):
    """A rectangle covering [x0, x1) x [y0, y1) with rounded corners."""
    box = _clip_box(img, (x0 - 1, y0 - 1, x1 + 1, y1 + 1))

    def paint(d, tf):
        a, b = tf(x0, y0)
        c, e = tf(x1, y1)
        d.rounded_rectangle((a, b, c - 1, e - 1), radius=radius * SUPERSAMPLE, fill=255)

    _fill(img, box, _coverage(box, paint), fill)


def rounded_frame(img, x0, y0, x1, y1, radius, width, fill):
    """The outline band of a rounded rectangle, width pixels wide, inside its edge."""
    box = _clip_box(img, (x0 - 1, y0 - 1, x1 + 1, y1 + 1))

    def paint(d, tf):
        a, b = tf(x0, y0)
        c, e = tf(x1, y1)
        d.rounded_rectangle((a, b, c - 1, e - 1), radius=radius * SUPERSAMPLE, fill=255)
        a, b = tf(x0 + width, y0 + width)
        c, e = tf(x1 - width, y1 - width)
        d.rounded_rectangle((a, b, c - 1, e - 1), radius=max(0, radius - width) * SUPERSAMPLE, fill=0)

    _fill(img, box, _coverage(box, paint), fill)


def line(img, x0, y0, x1, y1, width, fill):
    """A straight stroke with square ends between two continuous points."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy) or 1.0
    ox, oy = -dy / n * width / 2, dx / n * width / 2
    pts = [(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)]
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    box = _clip_box(img, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1))
    if box[2] <= box[0] or box[3] <= box[1]:
        return

    def paint(d, tf):
        d.polygon([tf(*p) for p in pts], fill=255)

    _fill(img, box, _coverage(box, paint), fill)


def polyline(img, points, width, fill):
    """A smooth open curve: round joins by a disc at every vertex."""
    for (a, b), (c, d) in zip(points, points[1:]):
        line(img, a, b, c, d, width, fill)
    for (a, b) in points:
        disc(img, a, b, width / 2, fill)


def mix(c0, c1, t):
    t = min(1.0, max(0.0, t))
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def vertical_gradient(top, bottom, y0, y1):
    """A fill function that runs from colour top at y0 to colour bottom at y1."""
    span = float(y1 - y0) or 1.0
    return lambda x, y: mix(top, bottom, (y - y0) / span)


def shade(c, d):
    return tuple(max(0, min(255, v + d)) for v in c)


def avoid_colour(img, key, box=None):
    """Move every pixel that happens to equal key by one step, so that a colour reserved as
    an image's transparent key marks only the pixels meant to be transparent."""
    x0, y0, x1, y1 = box or (0, 0, img.width, img.height)
    px = img.load()
    nudged = shade(key, 1) if sum(key) < 384 else shade(key, -1)
    for y in range(y0, y1):
        for x in range(x0, x1):
            if px[x, y] == tuple(key):
                px[x, y] = nudged


def bmp_bytes(img):
    """Windows BMP: BITMAPFILEHEADER + BITMAPINFOHEADER (40 bytes), BI_RGB, 24 bits per pixel,
    rows bottom-up in blue-green-red order, each padded to a multiple of 4 bytes."""
    img = img.convert("RGB")
    w, h = img.size
    stride = (w * 3 + 3) & ~3
    raw = img.tobytes()
    pad = b"\0" * (stride - w * 3)
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray(raw[y * w * 3:(y + 1) * w * 3])
        row[0::3], row[2::3] = row[2::3], row[0::3]
        rows.append(bytes(row) + pad)
    pixels = b"".join(rows)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info_header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    return file_header + info_header + pixels


def strip(images):
    """An image list as one horizontal strip: image i at x = i * image width."""
    w, h = images[0].size
    out = Image.new("RGB", (w * len(images), h))
    for i, im in enumerate(images):
        assert im.size == (w, h)
        out.paste(im, (i * w, 0))
    return out

"""The shared look: one light from the top left, glossy spheres, the seven
colours and their marks, the digits, and the three pups.

Every bubble-like picture is built from these pieces so that they all match:
sphere_body (the shaded fill), glass_rim (the darker rim over any contents),
gloss (the highlight crescent), outline, and colour_mark.
"""

from svgkit import (arc_points, circle, darken, ellipse, f, lighten, mix, path, polar,
                    polyline_d, star_points, transform)

BUBBLE = 144                 # pixels of a bubble picture (0.72 units)
CENTRE = BUBBLE / 2.0
RADIUS = 68.5                # the sphere; the outline keeps inside the picture
OUTLINE_WIDTH = 3.0

# Light comes from here, as a direction on screen (x right, y down).
LIGHT_ANGLE = 225.0


class Palette:
    """The shades of one sphere: tint (lit side), base, rim, line (outline)."""

    def __init__(self, base, rim, line, tint=None):
        self.base = base
        self.rim = rim
        self.line = line
        self.tint = tint if tint is not None else lighten(base, 0.55)


# The seven colours; the rims lean toward a neighbouring hue instead of grey so
# that dark edges stay clean (a darkened yellow would go olive).
COLOURS = [
    # name, fill, rim, line, mark
    ("blue", "#2F6FEB", "#1B47B5", "#12327F", "drop"),
    ("red", "#EE3B3B", "#BC1E37", "#8A1328", "heart"),
    ("yellow", "#FFC61A", "#F0A800", "#B87A00", "star"),
    ("green", "#34C05A", "#16913F", "#0E6A30", "leaf"),
    ("pink", "#FF6EB4", "#DB3E93", "#A62470", "flower"),
    ("purple", "#9A55E8", "#6B2EC0", "#4B1E8F", "crescent"),
    ("blue_sky", "#3FD3F7", "#1A9FD6", "#10739F", "snowflake"),
]

PALETTES = {name: Palette(fill, rim, line) for name, fill, rim, line, _ in COLOURS}
MARKS = {name: mark for name, _, _, _, mark in COLOURS}
# Bright, not pale: the tints of yellow and sky would otherwise wash out.
PALETTES["yellow"].tint = "#FFF1A8"
PALETTES["blue_sky"].tint = "#C8F5FF"


# ---------------------------------------------------------------- sphere

def sphere_fill(svg, cx, cy, r, pal):
    """The sphere's gradient: lit tint at the top left, the colour, a darker rim."""
    fx, fy = polar(cx, cy, r * 0.55, LIGHT_ANGLE)
    return svg.radial(cx, cy, r, [
        (0.0, pal.tint),
        (0.30, mix(pal.tint, pal.base, 0.55)),
        (0.62, pal.base),
        (0.86, mix(pal.base, pal.rim, 0.6)),
        (1.0, pal.rim),
    ], fx=fx, fy=fy)


def sphere_body(svg, pal, cx=CENTRE, cy=CENTRE, r=RADIUS):
    svg.add(circle(cx, cy, r, 'fill="%s"' % sphere_fill(svg, cx, cy, r, pal)))


def glass_rim(svg, pal, cx=CENTRE, cy=CENTRE, r=RADIUS, strength=0.9, tint=0.0):
    """Darkens the edge over whatever is inside, so contents sit behind glass."""
    if tint > 0:
        svg.add(circle(cx, cy, r, 'fill="%s" opacity="%s"' % (pal.base, f(tint))))
    fx, fy = polar(cx, cy, r * 0.25, LIGHT_ANGLE)
    fill = svg.radial(cx, cy, r, [
        (0.0, pal.rim, 0.0),
        (0.70, pal.rim, 0.0),
        (0.90, pal.rim, 0.45 * strength),
        (1.0, pal.rim, strength),
    ], fx=fx, fy=fy)
    svg.add(circle(cx, cy, r, 'fill="%s"' % fill))


def gloss(svg, cx=CENTRE, cy=CENTRE, r=RADIUS, strength=1.0):
    """The white highlight crescent at the top left, a glint, and a faint
    reflected light on the lower right."""
    outer = r * 0.84
    a0, a1 = 158.0, 292.0
    p0 = polar(cx, cy, outer, a0)
    p1 = polar(cx, cy, outer, a1)
    inner = outer * 1.32
    d = "M%s %s A%s %s 0 0 1 %s %s A%s %s 0 0 0 %s %s Z" % (
        f(p0[0]), f(p0[1]), f(outer), f(outer), f(p1[0]), f(p1[1]),
        f(inner), f(inner), f(p0[0]), f(p0[1]))
    fill = svg.linear(p0[0], p0[1], p1[0], p1[1], [
        (0.0, "#FFFFFF", 0.05 * strength),
        (0.45, "#FFFFFF", 0.92 * strength),
        (0.6, "#FFFFFF", 0.92 * strength),
        (1.0, "#FFFFFF", 0.05 * strength),
    ])
    svg.add(path(d, 'fill="%s"' % fill))
    gx, gy = polar(cx, cy, r * 0.5, LIGHT_ANGLE + 8)
    svg.add(circle(gx, gy, r * 0.075, 'fill="#FFFFFF" opacity="%s"' % f(0.95 * strength)))
    # Reflected light: a thin arc inside the lower right rim.
    b0 = polar(cx, cy, r * 0.86, 15)
    b1 = polar(cx, cy, r * 0.86, 75)
    d2 = "M%s %s A%s %s 0 0 1 %s %s" % (f(b0[0]), f(b0[1]), f(r * 0.86), f(r * 0.86), f(b1[0]), f(b1[1]))
    svg.add(path(d2, 'fill="none" stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round" opacity="%s"'
                 % (f(r * 0.07), f(0.28 * strength))))


def outline(svg, pal, cx=CENTRE, cy=CENTRE, r=RADIUS, width=OUTLINE_WIDTH):
    svg.add(circle(cx, cy, r, 'fill="none" stroke="%s" stroke-width="%s"' % (pal.line, f(width))))


def sphere_clip(svg, cx=CENTRE, cy=CENTRE, r=RADIUS):
    return svg.clip(circle(cx, cy, r))


# ---------------------------------------------------------------- colour marks

# Each mark is drawn in a box about one unit across, centred on (0, 0).
def _mark_shape(kind, hole):
    if kind == "drop":
        return path("M0 -0.56 C0.14 -0.34 0.4 -0.08 0.4 0.14 A0.4 0.4 0 0 1 -0.4 0.14 "
                    "C-0.4 -0.08 -0.14 -0.34 0 -0.56 Z")
    if kind == "heart":
        return path("M0 0.46 C-0.2 0.3 -0.56 0.06 -0.52 -0.2 C-0.48 -0.48 -0.12 -0.52 0 -0.24 "
                    "C0.12 -0.52 0.48 -0.48 0.52 -0.2 C0.56 0.06 0.2 0.3 0 0.46 Z")
    if kind == "star":
        return path(polyline_d(star_points(0, 0.04, 0.56, 0.25), closed=True),
                    'stroke="#FFFFFF" stroke-width="0.08" stroke-linejoin="round"')
    if kind == "leaf":
        return (path("M-0.4 0.42 C-0.52 -0.08 -0.12 -0.5 0.46 -0.46 C0.52 0.08 0.1 0.5 -0.4 0.42 Z")
                + path("M-0.44 0.46 L0.22 -0.2", 'fill="none" stroke="%s" stroke-width="0.07" '
                       'stroke-linecap="round"' % hole))
    if kind == "flower":
        petals = "".join(circle(*polar(0, 0, 0.3, -90 + 72 * i), r=0.2) for i in range(5))
        return petals + circle(0, 0, 0.11, 'fill="%s"' % hole)
    if kind == "crescent":
        return path("M0.14 -0.44 A0.46 0.46 0 1 0 0.46 0.14 A0.36 0.36 0 0 1 0.14 -0.44 Z")
    if kind == "snowflake":
        arms = ""
        for i in range(3):
            a = 90 + 60 * i
            x0, y0 = polar(0, 0, 0.5, a)
            x1, y1 = polar(0, 0, 0.5, a + 180)
            arms += "M%s %s L%s %s " % (f(x0), f(y0), f(x1), f(y1))
        for i in range(6):
            a = 90 + 60 * i
            bx, by = polar(0, 0, 0.3, a)
            for s in (-1, 1):
                tx, ty = polar(bx, by, 0.16, a + 180 + s * 45 + 180)
                arms += "M%s %s L%s %s " % (f(bx), f(by), f(tx), f(ty))
        return path(arms, 'fill="none" stroke="#FFFFFF" stroke-width="0.11" stroke-linecap="round"')
    raise ValueError(kind)


def colour_mark(svg, colour, cx=CENTRE, cy=CENTRE + 33, size=31):
    """The white 60 % mark low in the sphere that tells colours apart without
    colour vision; a faint shadow keeps it legible on the lighter colours."""
    pal = PALETTES[colour]
    kind = MARKS[colour]
    shape = _mark_shape(kind, pal.base)
    svg.add('<g transform="%s" fill="%s" opacity="0.35">%s</g>'
            % (transform(cx + size * 0.04, cy + size * 0.05, size), pal.line,
               _mark_shape(kind, pal.line).replace('stroke="#FFFFFF"', 'stroke="%s"' % pal.line)))
    svg.add('<g transform="%s" fill="#FFFFFF" opacity="0.6">%s</g>' % (transform(cx, cy, size), shape))


# ---------------------------------------------------------------- digits

# Rounded stroke digits, drawn in a box 0.6 wide and 1 tall (y down).
def _glyph(ch):
    if ch == "0":
        return [arc_points(0.3, 0.5, 0.3, 0.5, -90, 270, 48)]
    if ch == "1":
        return [[(0.08, 0.22), (0.34, 0.0), (0.34, 1.0)]]
    if ch == "2":
        return [arc_points(0.3, 0.29, 0.29, 0.29, 195, 375, 24) + [(0.02, 1.0), (0.6, 1.0)]]
    if ch == "3":
        return [arc_points(0.29, 0.25, 0.26, 0.25, 200, 450, 30)
                + arc_points(0.29, 0.74, 0.3, 0.26, 270, 520, 30)]
    if ch == "4":
        return [[(0.44, 1.0), (0.44, 0.0), (0.0, 0.68), (0.6, 0.68)]]
    if ch == "5":
        return [[(0.56, 0.0), (0.1, 0.0), (0.05, 0.46)] + arc_points(0.29, 0.68, 0.3, 0.32, 235, 500, 30)]
    if ch == "+":
        return [[(0.0, 0.52), (0.6, 0.52)], [(0.3, 0.22), (0.3, 0.82)]]
    if ch == "-":
        return [[(0.06, 0.52), (0.54, 0.52)]]
    if ch == "?":
        return [arc_points(0.3, 0.28, 0.28, 0.28, 190, 400, 28) + [(0.3, 0.62), (0.3, 0.68)],
                [(0.3, 0.97), (0.3, 0.975)]]
    raise ValueError(ch)


_ADVANCE = {"1": 0.5, "+": 0.75, "-": 0.66}


def text_width(text, height):
    return sum(_ADVANCE.get(c, 0.8) for c in text) * height - 0.2 * height


def glyphs(text, cx, cy, height, colour, width_ratio=0.2, extra=""):
    """Digits and signs centred on (cx, cy), as round-capped strokes."""
    total = text_width(text, height)
    x = cx - total / 2.0
    d = ""
    for ch in text:
        for stroke in _glyph(ch):
            pts = [(x + px_ * height, cy - height / 2.0 + py * height) for px_, py in stroke]
            d += polyline_d(pts) + " "
        x += _ADVANCE.get(ch, 0.8) * height
        if ch == "1":
            x -= 0.08 * height
    return path(d.strip(), 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                'stroke-linejoin="round" %s' % (colour, f(height * width_ratio), extra))


# ---------------------------------------------------------------- pups

INK = "#2A1E1E"          # eyes, nose and mouth of every pup

PUPS = {
    # Set 0: a golden pup with floppy ears.
    0: dict(coat="#F4BE55", shade="#D9962F", ear="#C27A2C", muzzle="#FDE7BA", ears="floppy"),
    # Set 1: a white pup with black patches.
    1: dict(coat="#FBFBF7", shade="#D5DAE0", ear="#34303A", muzzle="#FFFFFF", ears="folded",
            patch="#4A4250"),
    # Set 2: a grey pup with a white muzzle.
    2: dict(coat="#A7AEB8", shade="#7F8793", ear="#7A818C", muzzle="#FFFFFF", ears="pointed",
            inner="#F4B9C8"),
}


def pup_eyes(svg, y=-0.04, spread=0.165, size=1.0, look=(0.0, 0.0)):
    out = ""
    for sx in (-1, 1):
        ex, ey = sx * spread + look[0], y + look[1]
        out += ellipse(ex, ey, 0.085 * size, 0.098 * size, 'fill="%s"' % INK)
        out += circle(ex - 0.028 * size, ey - 0.036 * size, 0.034 * size, 'fill="#FFFFFF"')
        out += circle(ex + 0.03 * size, ey + 0.035 * size, 0.014 * size, 'fill="#FFFFFF" opacity="0.85"')
    return out


def pup_mouth(y=0.09, happy=True):
    nose = path("M-0.075 %s Q0 %s 0.075 %s Q0.068 %s 0 %s Q-0.068 %s -0.075 %s Z"
                % (f(y), f(y - 0.03), f(y), f(y + 0.07), f(y + 0.085), f(y + 0.07), f(y)),
                'fill="%s"' % INK)
    nose += ellipse(-0.022, y + 0.012, 0.022, 0.012, 'fill="#FFFFFF" opacity="0.6"')
    m = y + 0.085
    if happy:
        smile = "M0 %s L0 %s M-0.105 %s Q-0.052 %s 0 %s Q0.052 %s 0.105 %s" % (
            f(m), f(m + 0.035), f(m + 0.025), f(m + 0.085), f(m + 0.035), f(m + 0.085), f(m + 0.025))
    else:
        smile = "M0 %s L0 %s M-0.08 %s Q0 %s 0.08 %s" % (f(m), f(m + 0.04), f(m + 0.09), f(m + 0.03), f(m + 0.09))
    tongue = path("M-0.04 %s Q0 %s 0.04 %s Z" % (f(m + 0.05), f(m + 0.13), f(m + 0.05)), 'fill="#FF7D8E"') \
        if happy else ""
    return nose + tongue + path(smile, 'fill="none" stroke="%s" stroke-width="0.026" stroke-linecap="round" '
                                'stroke-linejoin="round"' % INK)


def pup_cheeks(y=0.1, spread=0.29):
    return "".join(ellipse(sx * spread, y, 0.065, 0.036, 'fill="#FF8FA8" opacity="0.55"') for sx in (-1, 1))


def pup_face(svg, pup_set, cx, cy, size, with_ears=True, happy=True):
    """A pup's head, about `size` pixels across the skull (ears reach further);
    not happy, it pouts instead of smiling."""
    p = PUPS[pup_set]
    head_rx, head_ry = 0.44, 0.4
    head_fill = svg.radial(-0.12, -0.16, 0.6, [(0, lighten(p["coat"], 0.35)), (0.6, p["coat"]),
                                               (1, p["shade"])], fx=-0.16, fy=-0.2)
    back = ""
    front = ""
    if with_ears and p["ears"] == "folded":
        for sx in (-1, 1):
            back += ('<g transform="scale(%d 1)">' % sx
                     + path("M-0.4 -0.04 C-0.52 -0.3 -0.5 -0.52 -0.34 -0.58 C-0.22 -0.56 -0.14 -0.46 -0.1 -0.36 Z",
                            'fill="%s"' % p["ear"])
                     + "</g>")
            front += ('<g transform="scale(%d 1)">' % sx
                      + path("M-0.33 -0.57 C-0.2 -0.56 -0.12 -0.46 -0.1 -0.34 C-0.2 -0.36 -0.3 -0.42 -0.33 -0.57 Z",
                             'fill="%s"' % lighten(p["ear"], 0.18))
                      + "</g>")
    if with_ears and p["ears"] == "pointed":
        for sx in (-1, 1):
            back += ('<g transform="scale(%d 1)">' % sx
                     + path("M-0.43 -0.1 L-0.38 -0.6 Q-0.35 -0.66 -0.3 -0.62 L-0.07 -0.37 Z",
                            'fill="%s" stroke="%s" stroke-width="0.03" stroke-linejoin="round"'
                            % (p["ear"], p["ear"]))
                     + path("M-0.36 -0.2 L-0.34 -0.5 L-0.17 -0.34 Z", 'fill="%s"' % p["inner"])
                     + "</g>")
    if with_ears and p["ears"] == "floppy":
        for sx in (-1, 1):
            ear_fill = svg.linear(-0.6, -0.3, -0.3, 0.3, [(0, lighten(p["ear"], 0.15)), (1, darken(p["ear"], 0.08))])
            front += ('<g transform="scale(%d 1)">' % sx
                      + path("M-0.28 -0.33 C-0.5 -0.38 -0.64 -0.12 -0.6 0.12 C-0.58 0.27 -0.47 0.31 -0.41 0.23 "
                             "C-0.36 0.06 -0.31 -0.1 -0.24 -0.26 Z", 'fill="%s"' % ear_fill)
                      + "</g>")
    head = ellipse(0, 0, head_rx, head_ry, 'fill="%s"' % head_fill)
    marks = ""
    if pup_set == 1:
        # Clip paths take shapes only, so the transform goes on the ellipse itself.
        clip = svg.clip(ellipse(0, 0, head_rx, head_ry, 'transform="%s"' % transform(cx, cy, size)))
        marks += ('<g clip-path="%s"><g transform="%s">' % (clip, transform(cx, cy, size))
                  + ellipse(-0.18, -0.08, 0.17, 0.15, 'fill="%s" transform="rotate(-18 -0.18 -0.08)"' % p["patch"])
                  + ellipse(0.24, -0.34, 0.13, 0.08, 'fill="%s" transform="rotate(25 0.24 -0.34)"' % p["patch"])
                  + "</g></g>")
    if pup_set == 2:
        marks += ('<g transform="%s">' % transform(cx, cy, size)
                  + path("M-0.055 -0.39 Q0 -0.42 0.055 -0.39 L0.1 0.0 Q0 0.04 -0.1 0.0 Z", 'fill="#FFFFFF"')
                  + "</g>")
    muzzle_r = (0.27, 0.18) if pup_set == 2 else (0.24, 0.16)
    face = (ellipse(0, 0.15, muzzle_r[0], muzzle_r[1], 'fill="%s"' % p["muzzle"])
            + pup_cheeks() + pup_eyes(svg) + pup_mouth(happy=happy))
    g = '<g transform="%s">' % transform(cx, cy, size)
    svg.add(g + back + head + "</g>")
    if marks:
        svg.add(marks)
    svg.add(g + face + front + "</g>")

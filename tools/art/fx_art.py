#!/usr/bin/env python3
"""Writes the particle pictures of the effects into assets/art/fx (the atlas
tool draws them at build time; the SVGs are kept in the repository).

Every picture is white or very light, shaded in light greys with the one
light from the top left, so that an emitter's tint gives it its colour: a
tint multiplies, so white takes the tint and the grey shading darkens it
evenly. Sprites that turn along their flight (droplet, streak) point right,
their head at the right and their tail behind.

    python3 tools/art/fx_art.py [ART_DIR]   (default assets/art)

fx/spark is drawn by make_art.py with the scene pieces and is left alone.
"""

import math
import os
import random
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from look import LIGHT_ANGLE  # noqa: E402
from svgkit import (Svg, blob_d, circle, ellipse, f, path, polar, polyline_d, px, run_alone,  # noqa: E402
                    smooth_closed_d, star_points)

WHITE = "#FFFFFF"
SHADE = "#D9DEE6"   # the side away from the light
DEEP = "#B9C0CC"    # crevices and the far rim
EDGE = "#A9B1BE"    # a thin outline, one shade darker than the rim

def lit(svg, cx, cy, r, light=WHITE, shade=SHADE, rim=DEEP):
    """A fill lit from the top left: light near the light, shade and rim away."""
    fx, fy = polar(cx, cy, r * 0.5, LIGHT_ANGLE)
    return svg.radial(cx, cy, r, [(0.0, light), (0.55, light), (0.85, shade), (1.0, rim)], fx=fx, fy=fy)


def glow(svg, cx, cy, r, strength=1.0):
    return svg.radial(cx, cy, r, [(0.0, WHITE, strength), (0.4, WHITE, 0.5 * strength), (1.0, WHITE, 0.0)])


# ---------------------------------------------------------------- pictures

def droplet():
    """A drop in flight, 0.24 units: round head at the right, tail to the left."""
    s = px(0.24)
    svg = Svg(s, s)
    c = s / 2.0
    r = s * 0.3
    hx = c + s * 0.14
    tail = (s * 0.06, c)
    # The tail leaves the head along its tangents.
    d = "M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z" % (
        f(tail[0]), f(tail[1]),
        f(hx - r * 1.2), f(c - r * 0.95), f(hx - r * 0.2), f(c - r * 0.98),
        f(r), f(r), f(hx - r * 0.2), f(c + r * 0.98),
        f(hx - r * 1.2), f(c + r * 0.95), f(tail[0]), f(tail[1]))
    svg.add(path(d, 'fill="%s" stroke="%s" stroke-width="1"' % (lit(svg, hx, c, r * 1.25), EDGE)))
    gx, gy = polar(hx, c, r * 0.45, LIGHT_ANGLE)
    svg.add(ellipse(gx, gy, r * 0.28, r * 0.18, 'fill="%s" opacity="0.95"' % WHITE))
    return svg


def streak():
    """A thin streak of light, 0.48 x 0.12 units, brightest at its head (right)."""
    w, h = px(0.48), px(0.12)
    svg = Svg(w, h)
    c = h / 2.0
    fill = svg.linear(0, c, w, c, [(0.0, WHITE, 0.0), (0.55, WHITE, 0.55), (0.9, WHITE, 1.0), (1.0, WHITE, 0.9)])
    d = "M1 %s Q%s %s %s %s Q%s %s 1 %s Z" % (f(c), f(w * 0.7), f(c - h * 0.42), f(w - 1), f(c),
                                                f(w * 0.7), f(c + h * 0.42), f(c))
    svg.add(path(d, 'fill="%s"' % fill))
    svg.add(ellipse(w * 0.86, c, w * 0.1, h * 0.12, 'fill="%s"' % WHITE))
    return svg


def star():
    """A plump five-pointed star, 0.28 units, with a soft bevel."""
    s = px(0.28)
    svg = Svg(s, s)
    c = s / 2.0
    pts = star_points(c, c + 1, c * 0.94, c * 0.48, 5, -90)
    svg.add(path(smooth_closed_d(pts, 0.25), 'fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"'
                 % (lit(svg, c, c, c), EDGE)))
    inner = star_points(c - 1.5, c - 0.5, c * 0.52, c * 0.26, 5, -90)
    svg.add(path(smooth_closed_d(inner, 0.25), 'fill="%s" opacity="0.85"' % WHITE))
    return svg


def shard():
    """A sliver of ice, 0.24 units: flat faces, one catching the light."""
    s = px(0.24)
    svg = Svg(s, s)
    top, right, bottom, left, mid = (s * 0.46, s * 0.04), (s * 0.8, s * 0.42), (s * 0.56, s * 0.96), \
        (s * 0.18, s * 0.5), (s * 0.5, s * 0.46)
    svg.add(path(polyline_d([top, right, bottom, left], True),
                 'fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"' % (SHADE, EDGE)))
    svg.add(path(polyline_d([top, mid, left], True), 'fill="%s"' % WHITE))
    svg.add(path(polyline_d([top, right, mid], True), 'fill="#EEF3F8"'))
    svg.add(path(polyline_d([mid, right, bottom], True), 'fill="%s"' % DEEP))
    svg.add(path(polyline_d([(s * 0.36, s * 0.26), (s * 0.42, s * 0.18)]),
                 'stroke="%s" stroke-width="2" stroke-linecap="round"' % WHITE))
    return svg


def rock():
    """A chunk of stone, 0.24 units, in greys to be tinted earthy."""
    s = px(0.24)
    svg = Svg(s, s)
    c = s / 2.0
    rnd = random.Random(11)
    pts = []
    for i in range(7):
        a = 2 * math.pi * i / 7 + rnd.uniform(-0.2, 0.2)
        rr = c * 0.86 * (1 + rnd.uniform(-0.16, 0.1))
        pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    svg.add(path(polyline_d(pts, True), 'fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"'
                 % (lit(svg, c, c, c, "#F4F4F4", "#C8C8C8", "#A6A6A6"), "#8E8E8E")))
    # Facets: a lit top, a dark underside, two pits.
    svg.add(path(polyline_d([pts[4], pts[5], (c + 2, c - 2)], True), 'fill="#FFFFFF" opacity="0.6"'))
    svg.add(path(polyline_d([pts[1], pts[2], (c + 1, c + 3)], True), 'fill="#9C9C9C" opacity="0.45"'))
    svg.add(circle(c + s * 0.12, c + s * 0.08, s * 0.05, 'fill="#A0A0A0"'))
    svg.add(circle(c - s * 0.14, c + s * 0.16, s * 0.035, 'fill="#A8A8A8"'))
    return svg


def smoke():
    """A soft puff, 0.5 units: three lumps with no hard edge."""
    s = px(0.5)
    svg = Svg(s, s)
    c = s / 2.0
    for cx, cy, r, a in ((c - s * 0.12, c + s * 0.04, s * 0.26, 0.75), (c + s * 0.12, c + s * 0.06, s * 0.24, 0.7),
                         (c, c - s * 0.1, s * 0.28, 0.85)):
        svg.add(circle(cx, cy, r, 'fill="%s"' % svg.radial(cx, cy, r, [(0.0, WHITE, a), (0.6, "#F2F2F2", a * 0.6),
                                                                        (1.0, "#E6E6E6", 0.0)])))
    return svg


def flame():
    """A tongue of flame, 0.32 units, standing up: hot white core, pale edge."""
    s = px(0.32)
    svg = Svg(s, s)
    c = s / 2.0
    d = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(c), f(s * 0.04),
        f(c + s * 0.1), f(s * 0.26), f(c + s * 0.36), f(s * 0.42), f(c + s * 0.3), f(s * 0.7),
        f(c + s * 0.25), f(s * 0.92), f(c - s * 0.25), f(s * 0.92), f(c - s * 0.3), f(s * 0.7),
        f(c - s * 0.36), f(s * 0.45), f(c - s * 0.04), f(s * 0.34), f(c), f(s * 0.04)))
    outer = svg.radial(c, s * 0.7, s * 0.5, [(0.0, WHITE, 1.0), (0.5, "#FFF8EC", 0.95), (1.0, "#F5E9D6", 0.5)])
    svg.add(path(d, 'fill="%s"' % outer))
    svg.add(ellipse(c, s * 0.7, s * 0.14, s * 0.17, 'fill="%s"' % glow(svg, c, s * 0.7, s * 0.17)))
    return svg


def ring():
    """A thin bright ring, 0.64 units, for a pop or a blast front."""
    s = px(0.64)
    svg = Svg(s, s)
    c = s / 2.0
    r = c - 10
    svg.add(circle(c, c, r, 'fill="none" stroke="%s" stroke-width="14" opacity="0.35" filter="%s"'
                   % (WHITE, svg.blur(4))))
    svg.add(circle(c, c, r, 'fill="none" stroke="%s" stroke-width="5"' % WHITE))
    return svg


def bubble():
    """A small soap bubble, 0.2 units: clear inside, a bright skin and a glint."""
    s = px(0.2)
    svg = Svg(s, s)
    c = s / 2.0
    r = c - 2
    inside = svg.radial(c, c, r, [(0.0, WHITE, 0.08), (0.75, WHITE, 0.2), (1.0, WHITE, 0.7)])
    svg.add(circle(c, c, r, 'fill="%s" stroke="%s" stroke-width="2"' % (inside, WHITE)))
    gx, gy = polar(c, c, r * 0.5, LIGHT_ANGLE)
    svg.add(ellipse(gx, gy, r * 0.28, r * 0.16, 'fill="%s" transform="rotate(-45 %s %s)"' % (WHITE, f(gx), f(gy))))
    return svg


def chip():
    """A flake of plaster or comb, 0.2 units: a flat face and a thick edge."""
    s = px(0.2)
    svg = Svg(s, s)
    face = [(s * 0.14, s * 0.3), (s * 0.56, s * 0.1), (s * 0.88, s * 0.42), (s * 0.62, s * 0.84), (s * 0.2, s * 0.7)]
    edge = [(x + 2.5, y + 3) for x, y in face]
    svg.add(path(polyline_d(edge, True), 'fill="%s" stroke="%s" stroke-width="1"' % (DEEP, EDGE)))
    svg.add(path(polyline_d(face, True), 'fill="%s" stroke="%s" stroke-width="1" stroke-linejoin="round"'
                 % (lit(svg, s * 0.5, s * 0.45, s * 0.45), EDGE)))
    return svg


def glint():
    """A four-pointed twinkle, 0.32 units: long thin rays and a soft heart."""
    s = px(0.32)
    svg = Svg(s, s)
    c = s / 2.0
    svg.add(circle(c, c, c * 0.55, 'fill="%s"' % glow(svg, c, c, c * 0.55, 0.8)))
    pts = star_points(c, c, c * 0.98, c * 0.12, 4, -90)
    svg.add(path(polyline_d(pts, True), 'fill="%s"' % WHITE))
    small = star_points(c, c, c * 0.5, c * 0.08, 4, -45)
    svg.add(path(polyline_d(small, True), 'fill="%s" opacity="0.8"' % WHITE))
    return svg


def metal():
    """A nut off a steel plate, 0.2 units: a bevelled hexagon with a hole."""
    s = px(0.2)
    svg = Svg(s, s)
    c = s / 2.0
    hexagon = [polar(c, c, c * 0.88, 30 + 60 * i) for i in range(6)]
    svg.add(path(polyline_d(hexagon, True), 'fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"'
                 % (svg.linear(0, 0, s, s, [(0.0, WHITE), (0.5, "#E3E7EE"), (1.0, DEEP)]), EDGE)))
    svg.add(circle(c, c, c * 0.34, 'fill="%s" stroke="%s" stroke-width="1"' % (DEEP, EDGE)))
    svg.add(circle(c - 1, c - 1, c * 0.2, 'fill="#9AA2AF"'))
    return svg


def splat():
    """A splash of paint, 0.32 units: a wobbly blot and two drops off it."""
    s = px(0.32)
    svg = Svg(s, s)
    c = s / 2.0
    fill = lit(svg, c, c, c * 0.7)
    svg.add(path(blob_d(c, c, c * 0.52, 9, 0.22, 5), 'fill="%s" stroke="%s" stroke-width="1"' % (fill, EDGE)))
    for x, y, r in ((c + c * 0.72, c - c * 0.42, c * 0.12), (c - c * 0.7, c + c * 0.56, c * 0.09)):
        svg.add(circle(x, y, r, 'fill="%s" stroke="%s" stroke-width="1"' % (SHADE, EDGE)))
    gx, gy = polar(c, c, c * 0.24, LIGHT_ANGLE)
    svg.add(ellipse(gx, gy, c * 0.16, c * 0.09, 'fill="%s" opacity="0.9"' % WHITE))
    return svg


def fibre():
    """A frayed strand of rope, 0.24 units, curling."""
    s = px(0.24)
    svg = Svg(s, s)
    d = "M%s %s C%s %s %s %s %s %s" % (f(s * 0.1), f(s * 0.72), f(s * 0.34), f(s * 0.2), f(s * 0.62), f(s * 0.9),
                                        f(s * 0.9), f(s * 0.3))
    svg.add(path(d, 'fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"' % DEEP))
    svg.add(path(d, 'fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"' % WHITE))
    d2 = "M%s %s C%s %s %s %s %s %s" % (f(s * 0.2), f(s * 0.8), f(s * 0.4), f(s * 0.45), f(s * 0.55), f(s * 0.8),
                                         f(s * 0.78), f(s * 0.5))
    svg.add(path(d2, 'fill="none" stroke="%s" stroke-width="1.5" stroke-linecap="round" opacity="0.8"' % SHADE))
    return svg


def question():
    """A question mark, 0.28 units, round and bold, for a mystery coming apart."""
    s = px(0.28)
    svg = Svg(s, s)
    c = s / 2.0
    d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s" % (
        f(c - s * 0.17), f(s * 0.3),
        f(c - s * 0.17), f(s * 0.08), f(c + s * 0.2), f(s * 0.06), f(c + s * 0.2), f(s * 0.28),
        f(c + s * 0.2), f(s * 0.42), f(c), f(s * 0.44), f(c), f(s * 0.58),
        f(c), f(s * 0.64))
    svg.add(path(d, 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"'
                 % (DEEP, f(s * 0.15))))
    svg.add(circle(c, s * 0.84, s * 0.085, 'fill="%s"' % DEEP))
    svg.add(path(d, 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"'
                 % (WHITE, f(s * 0.1))))
    svg.add(circle(c, s * 0.84, s * 0.06, 'fill="%s"' % WHITE))
    return svg


def bolt():
    """A crackle of lightning, 0.32 units, across the picture."""
    s = px(0.32)
    svg = Svg(s, s)
    pts = [(s * 0.04, s * 0.46), (s * 0.3, s * 0.36), (s * 0.42, s * 0.6), (s * 0.64, s * 0.4), (s * 0.74, s * 0.58),
           (s * 0.96, s * 0.5)]
    d = polyline_d(pts)
    svg.add(path(d, 'fill="none" stroke="%s" stroke-width="9" stroke-linejoin="round" stroke-linecap="round" '
                    'opacity="0.35" filter="%s"' % (WHITE, svg.blur(3))))
    svg.add(path(d, 'fill="none" stroke="%s" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round"'
                 % WHITE))
    return svg


PICTURES = {
    "fx/droplet": droplet,
    "fx/streak": streak,
    "fx/star": star,
    "fx/shard": shard,
    "fx/rock": rock,
    "fx/smoke": smoke,
    "fx/flame": flame,
    "fx/ring": ring,
    "fx/bubble": bubble,
    "fx/chip": chip,
    "fx/glint": glint,
    "fx/metal": metal,
    "fx/splat": splat,
    "fx/fibre": fibre,
    "fx/question": question,
    "fx/bolt": bolt,
}


def write_all(save_as):
    for name, draw in PICTURES.items():
        save_as(name, draw())


if __name__ == "__main__":
    run_alone(write_all, "fx", prune=False)  # fx/spark comes from scene.py

#!/usr/bin/env python3
"""Writes the support character's art into assets/art/support: a plump
little bird drawn in parts (body with its face, crest, two wings, tail and a
foot) so that its skeleton can bob and throw, the heart gauge (an empty frame
and the fill) and the soft glow shown while a booster is ready.

    python3 tools/art/support_art.py [ART_DIR]   (default assets/art)

Sizes are world units at 200 pixels a unit; the skeleton
(assets/skeletons/support.json) places each part at the same size.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from look import INK, LIGHT_ANGLE, pup_cheeks  # noqa: E402
from svgkit import Svg, circle, darken, ellipse, f, lighten, mix, path, polar, px, run_alone, transform  # noqa: E402

# A warm coral bird with a cream belly: it stands out on the sky and the green
# hills, and from the golden, white and grey pups.
FEATHER = "#FF8A4C"
FEATHER_SHADE = "#E0612B"
FEATHER_LINE = "#A8401C"
BELLY = "#FFF0D6"
BEAK = "#FFC23A"
BEAK_SHADE = "#E8951C"
FOOT = "#F7A23B"

HEART = "#FF4F6D"
HEART_SHADE = "#D42A4F"
HEART_LINE = "#8E1C39"

def lit_fill(svg, cx, cy, rx, base, shade, tint=None):
    """The shared light on a round part: lit at the top left, shaded at the rim."""
    tint = tint if tint is not None else lighten(base, 0.45)
    fx, fy = polar(cx, cy, rx * 0.5, LIGHT_ANGLE)
    return svg.radial(cx, cy, rx * 1.05, [(0.0, tint), (0.45, base), (0.85, mix(base, shade, 0.7)), (1.0, shade)],
                      fx=fx, fy=fy)


# ================================================================ the bird

BODY_W, BODY_H = 0.8, 0.74


def body():
    """The round body with the face turned a little toward the cannon (left)."""
    w, h = px(BODY_W), px(BODY_H)
    svg = Svg(w, h)
    cx, cy = w / 2.0, h / 2.0
    rx, ry = cx - 3, cy - 3
    svg.add(ellipse(cx, cy, rx, ry, 'fill="%s"' % lit_fill(svg, cx, cy, rx, FEATHER, FEATHER_SHADE)))
    # The belly, low and to the front.
    clip = svg.clip(ellipse(cx, cy, rx, ry))
    belly_fill = svg.radial(cx - 14, cy + 30, 62, [(0, "#FFFFFF"), (0.6, BELLY), (1, mix(BELLY, FEATHER, 0.35))])
    svg.add('<g clip-path="%s">%s</g>' % (clip, ellipse(cx - 12, cy + 36, 56, 46, 'fill="%s"' % belly_fill)))
    # Three soft feather scallops on the chest.
    for (x, y) in ((cx - 30, cy + 22), (cx - 12, cy + 30), (cx + 6, cy + 22)):
        svg.add(path("M%s %s q8 8 16 0" % (f(x), f(y)),
                     'fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.35"'
                     % FEATHER_SHADE))
    # The face: eyes, cheeks and the beak, turned a little to the left.
    face_x, face_y = cx - 14, cy - 12
    for ex, size in ((face_x - 20, 0.92), (face_x + 20, 1.0)):
        svg.add(ellipse(ex, face_y, 10 * size, 12 * size, 'fill="%s"' % INK))
        svg.add(circle(ex - 3.5 * size, face_y - 4.5 * size, 4 * size, 'fill="#FFFFFF"'))
        svg.add(circle(ex + 3.5 * size, face_y + 4.5 * size, 1.8 * size, 'fill="#FFFFFF" opacity="0.85"'))
    svg.add('<g transform="%s">%s</g>' % (transform(face_x, face_y + 22, 100), pup_cheeks(y=-0.04, spread=0.34)))
    # A short beak pointing at the cannon, lit on top.
    beak = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(face_x + 9), f(face_y + 6), f(face_x - 6), f(face_y + 6), f(face_x - 17), f(face_y + 15),
        f(face_x - 6), f(face_y + 22), f(face_x + 9), f(face_y + 22), f(face_x + 13), f(face_y + 14),
        f(face_x + 9), f(face_y + 6))
    svg.add(path(beak, 'fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"'
                 % (svg.linear(0, face_y + 6, 0, face_y + 22, [(0, lighten(BEAK, 0.35)), (0.55, BEAK), (1, BEAK_SHADE)]),
                    BEAK_SHADE)))
    svg.add(path("M%s %s L%s %s" % (f(face_x - 15), f(face_y + 15), f(face_x + 10), f(face_y + 14)),
                 'stroke="%s" stroke-width="1.6" stroke-linecap="round" opacity="0.6"' % BEAK_SHADE))
    svg.add(ellipse(face_x - 1, face_y + 9.5, 5, 2, 'fill="#FFFFFF" opacity="0.6"'))
    # The glossy feel of the shared light.
    gx, gy = polar(cx, cy, rx * 0.62, LIGHT_ANGLE)
    svg.add(ellipse(gx, gy, rx * 0.2, ry * 0.12, 'fill="#FFFFFF" opacity="0.5" transform="rotate(-40 %s %s)"'
                    % (f(gx), f(gy))))
    svg.add(ellipse(cx, cy, rx, ry, 'fill="none" stroke="%s" stroke-width="3"' % FEATHER_LINE))
    return svg


def crest():
    """Three feathers standing on the head."""
    w, h = px(0.3), px(0.26)
    svg = Svg(w, h)
    base_x, base_y = w / 2.0, h - 4
    fill = svg.linear(0, 0, 0, h, [(0, lighten(FEATHER, 0.25)), (1, FEATHER_SHADE)])
    out = ""
    for angle, length, width in ((-28, 40, 11), (0, 46, 13), (26, 36, 10)):
        tip = polar(base_x, base_y, length, -90 + angle)
        side = polar(base_x, base_y, width, angle)
        other = polar(base_x, base_y, width, 180 + angle)
        out += path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(other[0]), f(other[1]), f((other[0] + tip[0]) / 2 - 6), f((other[1] + tip[1]) / 2), f(tip[0]),
            f(tip[1]), f((side[0] + tip[0]) / 2 + 6), f((side[1] + tip[1]) / 2), f(side[0]), f(side[1])),
            'fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"' % (fill, FEATHER_LINE))
    svg.add(out)
    return svg


def wing(front):
    """A teardrop wing, its root on the right (the shoulder) and its tip left.
    The front one is lighter: it catches the light and holds the ball."""
    w, h = px(0.34 if front else 0.32), px(0.22)
    svg = Svg(w, h)
    base = FEATHER if front else FEATHER_SHADE
    shade = FEATHER_SHADE if front else darken(FEATHER_SHADE, 0.12)
    d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(w - 6), f(h * 0.42), f(w * 0.7), f(2), f(w * 0.2), f(h * 0.05), f(5), f(h * 0.55),
        f(w * 0.25), f(h - 3), f(w * 0.72), f(h - 2), f(w - 6), f(h * 0.42))
    svg.add(path(d, 'fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"'
                 % (lit_fill(svg, w * 0.45, h * 0.45, w * 0.55, base, shade), FEATHER_LINE)))
    # Feather tips.
    for i in range(3):
        x = w * (0.2 + 0.18 * i)
        svg.add(path("M%s %s q6 -10 14 -12" % (f(x), f(h * 0.75 - i * 2)),
                     'fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.5"'
                     % FEATHER_LINE))
    return svg


def tail():
    """Fanned tail feathers, pointing right and up behind the body."""
    w, h = px(0.32), px(0.28)
    svg = Svg(w, h)
    fill = svg.linear(0, 0, w, 0, [(0, FEATHER_SHADE), (1, lighten(FEATHER, 0.1))])
    out = ""
    root = (8, h * 0.7)
    for angle, length in ((-50, 56), (-28, 60), (-6, 54)):
        tip = polar(root[0], root[1], length, angle)
        a = polar(root[0], root[1], 9, angle - 90)
        b = polar(root[0], root[1], 9, angle + 90)
        out += path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(a[0]), f(a[1]), f(tip[0] - 6), f(tip[1] - 8), f(tip[0]), f(tip[1]),
            f(tip[0] + 4), f(tip[1] + 8), f(b[0]), f(b[1])),
            'fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"' % (fill, FEATHER_LINE))
    svg.add(out)
    return svg


def foot():
    """Three round toes."""
    w, h = px(0.18), px(0.1)
    svg = Svg(w, h)
    out = ""
    for dx in (-11, 0, 11):
        out += ellipse(w / 2.0 + dx, h * 0.62, 7, 5.5, "")
    out += path("M%s 2 L%s %s" % (f(w / 2.0), f(w / 2.0), f(h * 0.55)), 'stroke-width="5" stroke-linecap="round"')
    svg.add('<g fill="%s" stroke="%s" stroke-width="2">%s</g>' % (FOOT, darken(FOOT, 0.3), out))
    return svg


# ================================================================ the gauge

def heart_d(w, h, inset=0.0):
    """A plump heart filling a w x h box (less inset on each side)."""
    x0, y0, x1, y1 = inset, inset, w - inset, h - inset
    cw, ch = x1 - x0, y1 - y0
    mx = x0 + cw / 2.0

    def p(u, v):
        return "%s %s" % (f(x0 + u * cw), f(y0 + v * ch))
    return ("M%s %s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" % (
        f(mx), f(y0 + ch * 0.98),
        p(0.3, 0.8), p(0.0, 0.58), p(0.0, 0.32),
        p(0.0, 0.08), p(0.26, -0.02), p(0.5, 0.2),
        p(0.74, -0.02), p(1.0, 0.08), p(1.0, 0.32),
        p(1.0, 0.58), p(0.7, 0.8), "%s %s" % (f(mx), f(y0 + ch * 0.98))))


def heart_empty():
    """The frame: a rim with the heart's inside dim and see-through."""
    w, h = px(0.5), px(0.46)
    svg = Svg(w, h)
    svg.add(path(heart_d(w, h, 5), 'fill="%s" fill-opacity="0.45" stroke="#FFFFFF" stroke-width="9" '
                 'stroke-linejoin="round"' % darken(HEART_LINE, 0.35)))
    svg.add(path(heart_d(w, h, 5), 'fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"' % HEART_LINE))
    return svg


def heart_full():
    """The fill, drawn to sit inside the frame's rim; the game squeezes its
    width as the gauge empties."""
    w, h = px(0.4), px(0.36)
    svg = Svg(w, h)
    svg.add(path(heart_d(w, h), 'fill="%s"' % lit_fill(svg, w * 0.5, h * 0.45, w * 0.5, HEART, HEART_SHADE)))
    gx, gy = w * 0.3, h * 0.3
    svg.add(ellipse(gx, gy, w * 0.1, h * 0.07, 'fill="#FFFFFF" opacity="0.75" transform="rotate(-35 %s %s)"'
                    % (f(gx), f(gy))))
    return svg


def light():
    """A soft warm glow, fading to nothing at its edge."""
    w = px(1.05)
    svg = Svg(w, w)
    c = w / 2.0
    svg.add(circle(c, c, c, 'fill="%s"' % svg.radial(c, c, c, [
        (0.0, "#FFFBE0", 0.95), (0.35, "#FFE27A", 0.7), (0.7, "#FFC23A", 0.25), (1.0, "#FFC23A", 0.0)])))
    return svg


PICTURES = {
    "body": body,
    "crest": crest,
    "wing_front": lambda: wing(True),
    "wing_back": lambda: wing(False),
    "tail": tail,
    "foot": foot,
    "heart_empty": heart_empty,
    "heart_full": heart_full,
    "light": light,
}


def write_all(save_as):
    """Through another script's save, which takes names under assets/art."""
    for name, draw in PICTURES.items():
        save_as("support/" + name, draw())


if __name__ == "__main__":
    run_alone(write_all, "support")

#!/usr/bin/env python3
"""The pup that carries the cannon, in parts (assets/art/cannon_dog/*.svg).

The pup sits just right of the cannon and hugs it with both front paws, its
cheek against the barrel, looking up at the loaded bubble. The barrel stands
in the middle with its mouth where the loaded bubble sits, so the bubble reads
as held in the mouth. The skeleton (assets/skeletons/cannon_dog.json) places
these parts; the sizes here are the sizes it uses.

    python3 tools/art/cannon_dog_art.py [OUT_DIR]     (only the pup's parts)

make_art.py writes them with the rest of the art.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from look import pup_cheeks, pup_eyes, pup_mouth  # noqa: E402
from svgkit import (Svg, circle, darken, ellipse, f, lighten, path, polyline_d, px, run_alone,  # noqa: E402
                    star_points, transform)

# Caramel coat, cream chest and muzzle, dark floppy ears, a blue collar.
COAT = "#DC9A55"
COAT_SHADE = "#B8743A"
CREAM = "#FCEBCF"
EAR = "#95562A"
COLLAR = "#2F6FEB"
NAVY_LINE = "#152450"
GOLD_LINE = "#9A6400"

# Picture sizes in world units (the skeleton's attachment sizes).
BARREL_W, BARREL_H = 0.66, 1.2
HEAD_W, HEAD_H = 0.8, 0.72
BODY_W, BODY_H = 0.95, 0.92
EAR_W, EAR_H = 0.26, 0.46
ARM_W = 0.26
NEAR_ARM_REACH, FAR_ARM_REACH = 0.44, 0.40   # shoulder to the middle of the paw
ARM_TOP = 0.06                                 # the shoulder's pivot below the picture's top
TAIL_W, TAIL_H = 0.42, 0.24


def coat_fill(svg, x0, y0, x1, y1, base=COAT, shade=COAT_SHADE):
    """Coat shading with the light from the top left."""
    return svg.linear(x0, y0, x1, y1, [(0, lighten(base, 0.28)), (0.45, base), (1, shade)])


def gold(svg, x0, x1):
    return svg.linear(x0, 0, x1, 0, [(0, "#FFF0A0"), (0.4, "#FFC21A"), (1, "#C98400")])


def barrel():
    """The cannon standing up, mouth at the top: a wide gold muzzle ring the
    loaded bubble sits in, a navy barrel widening to a round breech. The pup's
    upper paw grips the second band, near where the skeleton turns it."""
    w, h = px(BARREL_W), px(BARREL_H)
    svg = Svg(w, h)
    cx = w / 2.0
    navy = svg.linear(cx - 48, 0, cx + 48, 0, [(0, "#7C9BE0"), (0.3, "#3D5AA6"), (1, "#1A285A")])
    # The barrel and its rounded breech with the knob at the back.
    svg.add(circle(cx, h - 10, 8, 'fill="%s" stroke="%s" stroke-width="2.5"' % (gold(svg, cx - 8, cx + 8), GOLD_LINE)))
    svg.add(path("M%s 50 L%s 50 L%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx - 38), f(cx + 38), f(cx + 47), f(h - 40), f(cx + 46), f(h - 16), f(cx + 22), f(h - 12), f(cx), f(h - 12),
        f(cx - 22), f(h - 12), f(cx - 46), f(h - 16), f(cx - 47), f(h - 40)),
        'fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"' % (navy, NAVY_LINE)))
    # Gold bands: under the mouth, at the grip, near the breech.
    for y, half, tall in ((50, 43, 12), (100, 44, 13), (h - 54, 50, 12)):
        svg.add('<rect x="%s" y="%s" width="%s" height="%s" rx="5" fill="%s" stroke="%s" stroke-width="2"/>'
                % (f(cx - half), f(y), f(half * 2), f(tall), gold(svg, cx - half, cx + half), GOLD_LINE))
    # A white star between the bands, the light down the left side.
    svg.add(path(polyline_d(star_points(cx, 148, 12, 5.2), closed=True), 'fill="#FFFFFF" opacity="0.85"'))
    svg.add(path("M%s 66 L%s %s" % (f(cx - 27), f(cx - 32), f(h - 62)),
                 'stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.35"'))
    # The muzzle ring, wider than the bubble, with the dark bore on top.
    ring = svg.linear(cx - 60, 0, cx + 60, 0, [(0, "#FFF0A0"), (0.35, "#FFC21A"), (1, "#B87800")])
    svg.add(path("M%s 18 C%s 6 %s 6 %s 18 L%s 42 C%s 54 %s 54 %s 42 Z" % (
        f(cx - 62), f(cx - 40), f(cx + 40), f(cx + 62), f(cx + 56), f(cx + 36), f(cx - 36), f(cx - 56)),
        'fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"' % (ring, GOLD_LINE)))
    svg.add(ellipse(cx, 18, 48, 9, 'fill="#0E1630" stroke="%s" stroke-width="2"' % GOLD_LINE))
    svg.add(path("M%s 30 Q%s 38 %s 40" % (f(cx - 50), f(cx - 30), f(cx - 8)),
                 'fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.55"'))
    return svg


def head(eyes="open"):
    """The face turned a little toward the cannon on its left, eyes up at the
    loaded bubble; the ears are parts of their own. `eyes` "shut" is the blink
    (and the cheer), "sad" looks down with a small frown."""
    w, h = px(HEAD_W), px(HEAD_H)
    svg = Svg(w, h)
    cx, cy = w / 2.0, h / 2.0 + 2
    rx, ry = 74, 64
    svg.add(ellipse(cx, cy, rx, ry, 'fill="%s" stroke="%s" stroke-width="3"'
                    % (svg.radial(cx - 24, cy - 28, 104, [(0, lighten(COAT, 0.35)), (0.55, COAT), (1, COAT_SHADE)],
                                  fx=cx - 32, fy=cy - 36), COAT_SHADE)))
    # The face sits left of the middle, toward the cannon.
    fx = cx - 9
    svg.add(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(fx - 7), f(cy - 61), f(fx), f(cy - 66), f(fx + 7), f(cy - 61), f(fx + 17), f(cy + 4),
        f(fx), f(cy + 9), f(fx - 17), f(cy + 4)), 'fill="%s"' % CREAM))
    face = '<g transform="%s">' % transform(fx, cy + 4, 146)
    face += ellipse(0, 0.17, 0.26, 0.17, 'fill="%s"' % CREAM)
    face += pup_cheeks(0.11, 0.3)
    if eyes == "shut":
        for sx in (-1, 1):
            ex = sx * 0.165 - 0.02
            face += path("M%s -0.03 Q%s 0.03 %s -0.03" % (f(ex - 0.075), f(ex), f(ex + 0.075)),
                         'fill="none" stroke="#2A1E1E" stroke-width="0.03" stroke-linecap="round"')
    elif eyes == "sad":
        face += pup_eyes(svg, -0.04, 0.165, 0.92, look=(-0.01, 0.02))
        brow = darken(COAT_SHADE, 0.3)
        for sx in (-1, 1):
            # Brows raised toward the middle.
            ex = sx * 0.165
            face += path("M%s -0.2 L%s -0.23" % (f(ex + sx * 0.07), f(ex - sx * 0.05)),
                         'fill="none" stroke="%s" stroke-width="0.026" stroke-linecap="round"' % brow)
    else:
        face += pup_eyes(svg, -0.05, 0.165, 1.0, look=(-0.02, -0.025))
    face += pup_mouth(0.09, happy=eyes != "sad")
    face += "</g>"
    svg.add(face)
    return svg


def ear(mirror):
    """A floppy ear hanging from a pivot near its top; the picture leans
    outward, so at rest the ear hangs clear of the eyes."""
    w, h = px(EAR_W), px(EAR_H)
    svg = Svg(w, h)
    shape = "M32 4 C44 5 48 18 44 38 C40 58 34 78 22 87 C11 94 3 85 4 70 C5 50 13 28 20 13 C24 7 27 4 32 4 Z"
    fill = svg.linear(0, 0, 52, 92, [(0, lighten(EAR, 0.25)), (0.5, EAR), (1, darken(EAR, 0.15))])
    g = '<g transform="translate(%d 0) scale(-1 1)">' % w if mirror else "<g>"
    g += path(shape, 'fill="%s" stroke="%s" stroke-width="3"' % (fill, darken(EAR, 0.3)))
    g += path("M32 13 C37 22 35 40 30 55 C25 68 20 75 15 79", 'fill="none" stroke="%s" stroke-width="4" '
              'stroke-linecap="round" opacity="0.45"' % lighten(EAR, 0.4))
    g += "</g>"
    svg.add(g)
    return svg


def body():
    """The pup sitting, turned a little to the left: cream chest on the left,
    the haunch and folded hind leg on the right, the collar under the chin."""
    w, h = px(BODY_W), px(BODY_H)
    svg = Svg(w, h)
    outline = ("M64 12 C92 -2 132 4 146 30 C158 54 176 90 180 126 C184 160 170 180 142 180 "
               "L46 180 C24 180 14 160 18 130 C22 94 36 38 64 12 Z")
    svg.add(path(outline, 'fill="%s" stroke="%s" stroke-width="3"' % (coat_fill(svg, 18, 6, 184, 180), COAT_SHADE)))
    # The haunch of the folded hind leg, its foot pointing forward.
    svg.add(ellipse(136, 132, 42, 42, 'fill="%s" stroke="%s" stroke-width="2.5"'
                    % (coat_fill(svg, 94, 90, 178, 174), COAT_SHADE)))
    svg.add(ellipse(112, 172, 34, 10, 'fill="%s" stroke="%s" stroke-width="2.5"' % (CREAM, COAT_SHADE)))
    # Cream chest and belly.
    svg.add(path("M74 40 C100 40 112 78 110 118 C108 156 92 176 70 176 C50 176 38 156 38 118 "
                 "C38 80 50 40 74 40 Z", 'fill="%s"' % svg.linear(0, 40, 0, 176, [(0, "#FFF6E6"), (1, CREAM)])))
    # The collar with its tag.
    svg.add(path("M44 34 Q96 58 150 32 L154 46 Q96 74 40 48 Z", 'fill="%s" stroke="%s" stroke-width="2.5" '
                 'stroke-linejoin="round"' % (COLLAR, darken(COLLAR, 0.35))))
    svg.add(path("M48 38 Q96 60 146 36", 'fill="none" stroke="#FFFFFF" stroke-width="2.5" opacity="0.45"'))
    svg.add(circle(82, 68, 11, 'fill="%s" stroke="#B86A00" stroke-width="2.5"'
                   % svg.radial(79, 65, 12, [(0, "#FFF3A6"), (1, "#FFC21A")])))
    svg.add(path(polyline_d(star_points(82, 69, 7, 3.1), closed=True), 'fill="#FFFFFF" opacity="0.8"'))
    return svg


def arm(reach, far):
    """A front leg from the shoulder (top) to the paw (bottom) that grips the
    barrel; the skeleton swings it up toward the cannon. The far leg is a
    shade darker."""
    w = px(ARM_W)
    top = px(ARM_TOP)
    paw_y = top + px(reach)
    h = int(paw_y + 26)
    svg = Svg(w, h)
    cx = w / 2.0
    base = darken(COAT, 0.08) if far else COAT
    shade = darken(COAT_SHADE, 0.08) if far else COAT_SHADE
    # Thick at the shoulder, where it grows out of the chest (no line there),
    # narrowing to the wrist.
    leg = "M%s %s L%s 16 C%s -4 %s -4 %s 16 L%s %s Z" % (
        f(cx - 15), f(paw_y), f(cx - 21), f(cx - 21), f(cx + 21), f(cx + 21), f(cx + 15), f(paw_y))
    svg.add(path(leg, 'fill="%s"' % coat_fill(svg, cx - 21, 0, cx + 21, 0, base, shade)))
    svg.add(path("M%s %s L%s 22 M%s %s L%s 22" % (f(cx - 15), f(paw_y), f(cx - 21), f(cx + 15), f(paw_y), f(cx + 21)),
                 'fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"' % shade))
    svg.add(path("M%s 24 L%s %s" % (f(cx - 11), f(cx - 8), f(paw_y - 18)),
                 'stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.3"'))
    # The paw, its toes curled over the barrel.
    svg.add(ellipse(cx, paw_y, 24, 21, 'fill="%s" stroke="%s" stroke-width="3"' % (CREAM, shade)))
    svg.add(path("M%s %s L%s %s M%s %s L%s %s M%s %s L%s %s" % (
        f(cx - 9), f(paw_y + 7), f(cx - 9), f(paw_y + 18), f(cx), f(paw_y + 9), f(cx), f(paw_y + 20),
        f(cx + 9), f(paw_y + 7), f(cx + 9), f(paw_y + 18)),
        'stroke="%s" stroke-width="2.4" stroke-linecap="round"' % shade))
    return svg


def tail():
    """The tail: its root on the left (behind the body), the tip curling up."""
    w, h = px(TAIL_W), px(TAIL_H)
    svg = Svg(w, h)
    shape = "M2 30 C22 36 46 30 62 20 C70 14 74 6 80 4 C84 12 80 26 70 34 C52 48 24 48 2 44 Z"
    svg.add(path(shape, 'fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"'
                 % (coat_fill(svg, 0, 0, 84, 48), COAT_SHADE)))
    svg.add(path("M80 4 C84 12 80 26 70 34 C72 22 74 12 80 4 Z", 'fill="%s"' % CREAM))
    return svg


def write_all(save):
    save("cannon_dog/cannon", barrel())
    save("cannon_dog/head", head())
    save("cannon_dog/head_blink", head(eyes="shut"))
    save("cannon_dog/head_sad", head(eyes="sad"))
    save("cannon_dog/ear_l", ear(False))
    save("cannon_dog/ear_r", ear(True))
    save("cannon_dog/body", body())
    save("cannon_dog/leg_l", arm(NEAR_ARM_REACH, False))
    save("cannon_dog/leg_r", arm(FAR_ARM_REACH, True))
    save("cannon_dog/tail", tail())


if __name__ == "__main__":
    run_alone(write_all, "cannon_dog")

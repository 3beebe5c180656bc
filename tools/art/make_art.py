#!/usr/bin/env python3
"""Writes the game's SVG art into assets/art (the atlas tool draws it at build
time). Run it after changing the look; the SVGs it writes are kept in the
repository so the build needs no Python.

    python3 tools/art/make_art.py [OUT_DIR]
"""

import math
import os
import random
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from look import (BUBBLE, CENTRE, COLOURS, INK, PALETTES, RADIUS, Palette, colour_mark, glass_rim,  # noqa: E402
                  gloss, glyphs, outline, pup_face, sphere_body, sphere_clip, sphere_fill, text_width)
from svgkit import (Svg, arc_points, art_folder, blob_d, circle, darken, ellipse, f, hull_d, mix, path,  # noqa: E402
                    polar, polyline_d, px, star_points, transform, writer)

OUT = art_folder()
written = []
save = writer(OUT, written)


def bubble_svg():
    return Svg(BUBBLE, BUBBLE)


C, R = CENTRE, RADIUS


# ================================================================ coloured bubbles

def plain(colour):
    svg = bubble_svg()
    pal = PALETTES[colour]
    sphere_body(svg, pal)
    gloss(svg)
    outline(svg, pal)
    colour_mark(svg, colour)
    return svg


def badge(svg, pal, text, dark):
    """The shot-changing sign: a pill over the sphere. Taking shots away is a
    dark pill with white figures, giving them a white pill with dark ones."""
    h = 30.0
    w = text_width(text, h * 0.72) + 30
    x, y = C - w / 2, 36.0
    fill = pal.line if dark else "#FFFFFF"
    ink = "#FFFFFF" if dark else pal.line
    svg.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" opacity="0.35"/>'
            % (f(x + 1.5), f(y + 3), f(w), f(h + 6), f((h + 6) / 2), darken(pal.rim, 0.3)))
    svg.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="2.5"/>'
            % (f(x), f(y), f(w), f(h + 6), f((h + 6) / 2), fill, pal.line))
    shine = svg.linear(0, y, 0, y + h, [(0, "#FFFFFF", 0.55), (0.5, "#FFFFFF", 0.0)])
    svg.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>'
            % (f(x + 4), f(y + 3), f(w - 8), f(h * 0.5), f(h * 0.25), shine))
    svg.add(glyphs(text, C, y + (h + 6) / 2, h * 0.72, ink, 0.2))


def shot_changer(colour, text, dark):
    svg = bubble_svg()
    pal = PALETTES[colour]
    sphere_body(svg, pal)
    gloss(svg, strength=0.8)
    badge(svg, pal, text, dark)
    outline(svg, pal)
    colour_mark(svg, colour, cy=C + 36, size=29)
    return svg


def rope(colour):
    svg = bubble_svg()
    pal = PALETTES[colour]
    sphere_body(svg, pal)
    clip = sphere_clip(svg)
    # The band follows the sphere's curve: a shallow arc a little above the middle.
    p0, p1, p2 = (0.0, 50.0), (C, 84.0), (BUBBLE, 50.0)

    def at(t):
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
        y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        dx = 2 * (1 - t) * (p1[0] - p0[0]) + 2 * t * (p2[0] - p1[0])
        dy = 2 * (1 - t) * (p1[1] - p0[1]) + 2 * t * (p2[1] - p1[1])
        n = math.hypot(dx, dy)
        return x, y, dx / n, dy / n

    d = "M%s %s Q%s %s %s %s" % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1]), f(p2[0]), f(p2[1]))
    g = '<g clip-path="%s">' % clip
    g += path(d, 'fill="none" stroke="#8A5A2B" stroke-width="21" opacity="0.35" transform="translate(0 3)"')
    g += path(d, 'fill="none" stroke="#D8A461" stroke-width="19"')
    twist = ""
    for i in range(1, 26):
        x, y, tx, ty = at(i / 26.0)
        nx, ny = -ty, tx
        a = (x - nx * 9 - tx * 4, y - ny * 9 - ty * 4)
        b = (x + nx * 9 + tx * 4, y + ny * 9 + ty * 4)
        twist += "M%s %s Q%s %s %s %s " % (f(a[0]), f(a[1]), f(x + tx * 3), f(y + ty * 3), f(b[0]), f(b[1]))
    g += path(twist, 'fill="none" stroke="#9C6630" stroke-width="2.6" stroke-linecap="round"')
    g += path(d, 'fill="none" stroke="#FCE2B0" stroke-width="3" stroke-linecap="round" opacity="0.7" '
                 'transform="translate(0 -5.5)"')
    g += "</g>"
    svg.add(g)
    glass_rim(svg, pal, strength=0.75)
    gloss(svg, strength=0.85)
    outline(svg, pal)
    colour_mark(svg, colour)
    return svg


# ================================================================ kinds with an icon or a material

def simple_sphere(pal, contents=None, gloss_strength=1.0, rim=0.0):
    svg = bubble_svg()
    sphere_body(svg, pal)
    if contents is not None:
        contents(svg, pal)
    if rim > 0:
        glass_rim(svg, pal, strength=rim)
    gloss(svg, strength=gloss_strength)
    outline(svg, pal)
    return svg


STEEL = Palette("#B9C5D1", "#66748A", "#46505F", tint="#FFFFFF")


def steel():
    def contents(svg, pal):
        clip = sphere_clip(svg)
        # A polished ball: the lower half mirrors a darker floor.
        floor = svg.linear(0, C, 0, BUBBLE, [(0, "#55627A", 0.0), (0.25, "#55627A", 0.38), (1, "#55627A", 0.1)])
        svg.add('<g clip-path="%s"><path d="M0 %s Q%s %s %s %s L%s %s L0 %s Z" fill="%s"/></g>'
                % (clip, f(C + 4), f(C), f(C + 16), f(BUBBLE), f(C + 4), f(BUBBLE), f(BUBBLE), f(BUBBLE), floor))
        band = "M-2 58 Q72 80 146 58"
        svg.add('<g clip-path="%s">' % clip
                + path(band, 'fill="none" stroke="#4E5A6B" stroke-width="22" opacity="0.35" '
                             'transform="translate(0 3)"')
                + path(band, 'fill="none" stroke="%s" stroke-width="20"'
                       % svg.linear(0, 50, 0, 80, [(0, "#E9EEF3"), (0.5, "#A9B5C2"), (1, "#7D899A")]))
                + path(band, 'fill="none" stroke="#FFFFFF" stroke-width="2.4" opacity="0.8" '
                             'transform="translate(0 -7.5)"')
                + "</g>")
        for t in (0.14, 0.38, 0.62, 0.86):
            x = -2 + 148 * t
            y = (1 - t) ** 2 * 58 + 2 * (1 - t) * t * 80 + t * t * 58
            svg.add(circle(x, y, 5, 'fill="%s" stroke="#4E5A6B" stroke-width="1.4"'
                           % svg.radial(x - 1.5, y - 1.5, 5, [(0, "#FFFFFF"), (1, "#8995A4")])))
    return simple_sphere(STEEL, contents, gloss_strength=1.0)


ICE = Palette("#BDEAFA", "#5FB8E0", "#3B8DB8", tint="#F4FDFF")


def ice_facets(svg, cx, cy, r, seed):
    """Flat faces catching the light: pale wedges and a few frost sparkles."""
    rnd = random.Random(seed)
    out = ""
    for i in range(7):
        a = 200 + i * 48 + rnd.uniform(-10, 10)
        p0 = polar(cx, cy, r * rnd.uniform(0.15, 0.3), a)
        p1 = polar(cx, cy, r * 0.98, a - 16)
        p2 = polar(cx, cy, r * 0.98, a + 16)
        lit = math.cos(math.radians(a - 225))
        colour = "#FFFFFF" if lit > 0 else ICE.rim
        out += path(polyline_d([p0, p1, p2], closed=True),
                    'fill="%s" opacity="%s"' % (colour, f(0.14 + 0.22 * abs(lit))))
    for i in range(4):
        sx, sy = polar(cx, cy, r * rnd.uniform(0.3, 0.7), rnd.uniform(0, 360))
        s = r * 0.06
        out += path("M%s %s L%s %s M%s %s L%s %s" % (f(sx - s), f(sy), f(sx + s), f(sy), f(sx), f(sy - s),
                                                     f(sx), f(sy + s)),
                    'stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round" opacity="0.85"' % f(r * 0.025))
    return out


def ice():
    def contents(svg, pal):
        svg.add('<g clip-path="%s">%s</g>' % (sphere_clip(svg), ice_facets(svg, C, C, R, 3)))
    return simple_sphere(ICE, contents, rim=0.5)


SMOG = Palette("#6A5C82", "#3E3352", "#2B2340", tint="#A597BD")
TOXIC = "#B8DC3C"


def smog(svg, cx, cy, r, seed):
    """Trapped pollution: a dark violet cloud with lime goo spots."""
    out = path(blob_d(cx, cy, r, 9, 0.12, seed), 'fill="%s"' % sphere_fill(svg, cx, cy, r, SMOG))
    rnd = random.Random(seed + 1)
    for i in range(5):
        a = rnd.uniform(0, 360)
        bx, by = polar(cx, cy, r * rnd.uniform(0.2, 0.62), a)
        br = r * rnd.uniform(0.1, 0.19)
        out += path(blob_d(bx, by, br, 6, 0.2, seed + 10 + i), 'fill="%s" opacity="0.9"' % TOXIC)
        out += circle(bx - br * 0.3, by - br * 0.3, br * 0.28, 'fill="#EFFFB0" opacity="0.8"')
    for i in range(3):
        bx, by = polar(cx, cy, r * rnd.uniform(0.3, 0.7), rnd.uniform(0, 360))
        out += circle(bx, by, r * 0.07, 'fill="none" stroke="#D9CFEA" stroke-width="%s" opacity="0.7"' % f(r * 0.03))
    return out


def pollute():
    def contents(svg, pal):
        svg.add('<g clip-path="%s">%s</g>' % (sphere_clip(svg), smog(svg, C + 2, C + 4, R * 0.95, 11)))
    return simple_sphere(SMOG, contents, rim=0.6)


def pollute_ice():
    def contents(svg, pal):
        clip = sphere_clip(svg)
        svg.add('<g clip-path="%s"><g opacity="0.9">%s</g>%s</g>'
                % (clip, smog(svg, C + 3, C + 6, R * 0.55, 5), ice_facets(svg, C, C, R, 8)))
        svg.add(circle(C, C, R, 'fill="%s" opacity="0.22"' % ICE.tint))
    return simple_sphere(ICE, contents, rim=0.55)


ROCK = Palette("#9C8068", "#5C4636", "#43322A", tint="#DCCBB5")


def meteorite():
    def contents(svg, pal):
        clip = sphere_clip(svg)
        g = '<g clip-path="%s">' % clip
        # Craters: shadow on the lit side, a bright lip on the far side.
        for (x, y, r) in ((50, 48, 15), (96, 70, 11), (64, 100, 12), (104, 104, 7), (30, 86, 8), (92, 34, 6)):
            g += ellipse(x, y, r, r * 0.86, 'fill="%s"' % darken(pal.base, 0.22))
            g += ellipse(x + r * 0.2, y + r * 0.18, r * 0.8, r * 0.68, 'fill="%s"' % mix(pal.base, pal.tint, 0.2))
            g += path("M%s %s A%s %s 0 0 0 %s %s" % (f(x + r * 0.95), f(y - r * 0.2), f(r), f(r * 0.86),
                                                     f(x - r * 0.2), f(y + r * 0.84)),
                      'fill="none" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.8"' % pal.tint)
        # Glowing cracks from its fall.
        cracks = "M20 60 L34 66 L42 62 L52 72 M112 52 L120 62 L134 64 M80 124 L86 112 L98 116 L104 108"
        g += path(cracks, 'fill="none" stroke="#FF6A1A" stroke-width="4.5" stroke-linecap="round" '
                          'stroke-linejoin="round" opacity="0.9"')
        g += path(cracks, 'fill="none" stroke="#FFE27A" stroke-width="1.6" stroke-linecap="round" '
                          'stroke-linejoin="round"')
        g += "</g>"
        svg.add(g)
    return simple_sphere(ROCK, contents, gloss_strength=0.55)


CLOUD_SKY = Palette("#BFE3FA", "#78B6E2", "#4F8FC2", tint="#F2FAFF")


def cloud_shape(cx, cy, s):
    puffs = [(-0.42, 0.12, 0.26), (-0.18, -0.08, 0.33), (0.2, -0.16, 0.36), (0.46, 0.08, 0.26), (0.05, 0.18, 0.3),
             (-0.3, 0.28, 0.2), (0.3, 0.3, 0.2)]
    return "".join(circle(cx + x * s, cy + y * s, r * s) for x, y, r in puffs)


def cloud_contents(svg, pal, cy=None):
    """A puffy cloud floating in the sky inside the sphere, its underside shaded."""
    cy = C + 6 if cy is None else cy
    size = 92
    return ('<g clip-path="%s">' % sphere_clip(svg)
            + '<g fill="%s" transform="translate(2 5)" opacity="0.75">%s</g>' % (pal.rim, cloud_shape(C, cy, size))
            + '<g fill="%s">%s</g>' % (svg.linear(0, cy - 36, 0, cy + 34, [(0, "#FFFFFF"), (0.6, "#F4F9FD"),
                                                                          (1, "#D3E6F5")]),
                                       cloud_shape(C, cy, size))
            + "</g>")


def cloud_ball():
    def contents(svg, pal):
        svg.add(cloud_contents(svg, pal))
    return simple_sphere(CLOUD_SKY, contents, rim=0.55)


def cloud_ball_break():
    """The cloud torn in two, the halves drifting apart."""
    svg = bubble_svg()
    pal = CLOUD_SKY
    tear = [(C + 4, -2), (C - 6, 30), (C + 8, 52), (C - 4, 78), (C + 9, 100), (C - 2, 146)]
    left = svg.clip(path(polyline_d([(-2, -2)] + tear + [(-2, 146)], closed=True)))
    right = svg.clip(path(polyline_d([(146, -2)] + tear + [(146, 146)], closed=True)))
    # Each half is pulled in a little so that, moved apart, both stay in the picture.
    for clip, dx, dy, rot in ((left, -4, 3, -5), (right, 4, -2, 4)):
        inner = Svg(BUBBLE, BUBBLE)
        inner._ids = svg._ids
        sphere_body(inner, pal)
        inner.add(cloud_contents(inner, pal))
        glass_rim(inner, pal, strength=0.55)
        gloss(inner, strength=0.8)
        outline(inner, pal)
        svg._ids = inner._ids + 1
        for d in inner._defs:
            svg.defs(d)
        svg.add('<g transform="translate(%s %s) rotate(%s %s %s) translate(%s %s) scale(0.94)">'
                '<g clip-path="%s">%s</g>%s</g>'
                % (f(dx), f(dy), f(rot), f(C), f(C), f(C * 0.06), f(C * 0.06), clip, "".join(inner._body),
                   path(polyline_d(tear), 'fill="none" stroke="%s" stroke-width="2.4" stroke-linejoin="round" '
                                          'clip-path="%s"' % (pal.line, sphere_clip(svg)))))
    return svg


AIR = Palette("#D8F0FF", "#7FBFEA", "#5F9FCF", tint="#FFFFFF")


def air_glass(svg, cx=C, cy=C, r=R, behind=None):
    """A clear glass bubble: mostly see-through, tinted at the rim."""
    fill = svg.radial(cx, cy, r, [(0, "#FFFFFF", 0.16), (0.6, "#DFF3FF", 0.22), (0.88, AIR.rim, 0.45),
                                  (1.0, AIR.rim, 0.85)], fx=polar(cx, cy, r * 0.4, 225)[0],
                      fy=polar(cx, cy, r * 0.4, 225)[1])
    svg.add(circle(cx, cy, r, 'fill="%s"' % fill))
    if behind is not None:
        behind()
    glass_rim(svg, AIR, cx, cy, r, strength=0.45)
    gloss(svg, cx, cy, r, strength=1.0)
    outline(svg, AIR, cx, cy, r, width=outline_width(r))


def outline_width(r):
    return max(3.0, r * 3.0 / RADIUS * 0.7)


def air():
    svg = bubble_svg()
    air_glass(svg)
    # A second, smaller reflection sells the empty glass.
    svg.add(ellipse(96, 98, 9, 5, 'fill="#FFFFFF" opacity="0.55" transform="rotate(-40 96 98)"'))
    return svg


BOMB = Palette("#3D4463", "#1E2236", "#14172A", tint="#8D97C2")


def bomb():
    svg = bubble_svg()
    pal = BOMB
    sphere_body(svg, pal)
    gloss(svg, strength=0.9)
    outline(svg, pal)
    # The cap and fuse sit on the upper right, where the sphere leaves room.
    cap = '<g transform="translate(106 22) rotate(38)">'
    cap += ('<rect x="-14" y="-9" width="28" height="18" rx="4" fill="%s" stroke="#2A2F40" stroke-width="2"/>'
            % svg.linear(-14, 0, 14, 0, [(0, "#D6DCE4"), (0.5, "#9AA4B2"), (1, "#6A7484")]))
    cap += '<rect x="-10" y="-6" width="6" height="12" rx="2" fill="#FFFFFF" opacity="0.6"/></g>'
    svg.add(cap)
    svg.add(path("M113 13 Q118 2 128 6 Q134 9 133 16", 'fill="none" stroke="#7A4A1E" stroke-width="4.5" '
                                                        'stroke-linecap="round"'))
    spark = star_points(133, 15, 12, 5, 8, -90)
    svg.add(path(polyline_d(spark, closed=True), 'fill="#FFB020" stroke="#FF6A00" stroke-width="1.5" '
                                                 'stroke-linejoin="round"'))
    svg.add(circle(133, 15, 4, 'fill="#FFF6B0"'))
    return svg


FIRE = Palette("#FF8A1A", "#E2400F", "#A8290A", tint="#FFF2A0")


def fire_ball():
    def contents(svg, pal):
        clip = sphere_clip(svg)
        flame = ("M72 134 C40 134 26 110 32 86 C36 70 46 62 48 48 C56 58 56 66 60 70 C60 52 68 34 82 24 "
                 "C82 42 92 50 100 62 C104 54 104 48 102 40 C116 56 120 76 116 96 C112 120 96 134 72 134 Z")
        inner = ("M72 130 C54 130 46 116 50 102 C53 92 60 88 62 78 C68 86 68 92 72 94 C72 84 78 74 86 68 "
                 "C86 80 94 88 96 100 C98 118 88 130 72 130 Z")
        core = "M72 128 C62 128 58 120 60 112 C62 106 66 104 68 98 C72 104 76 106 80 110 C84 118 82 128 72 128 Z"
        svg.add('<g clip-path="%s">' % clip
                + path(flame, 'fill="%s"' % svg.linear(0, 24, 0, 134, [(0, "#FFD23F"), (1, "#FF6A1A")]))
                + path(inner, 'fill="#FFE066"')
                + path(core, 'fill="#FFFBE0"')
                + "</g>")
        # Embers rising.
        for (x, y, r) in ((40, 36, 3.5), (110, 30, 3), (28, 60, 2.5), (118, 50, 2.5)):
            svg.add(circle(x, y, r, 'fill="#FFF3B0" opacity="0.9"'))
    return simple_sphere(FIRE, contents, rim=0.45)


BOLT = Palette("#26357A", "#131C4A", "#0C1233", tint="#6F86E0")


def bolt():
    def contents(svg, pal):
        svg.add(circle(C, C, R * 0.7, 'fill="%s"' % svg.radial(C, C, R * 0.7, [(0, "#FFE97A", 0.6),
                                                                           (1, "#FFE97A", 0.0)])))
        shape = "M84 14 L40 80 L66 80 L56 130 L104 60 L76 60 Z"
        svg.add(path(shape, 'fill="#C77F00" transform="translate(2 3)" opacity="0.6"'))
        svg.add(path(shape, 'fill="%s" stroke="#E59A00" stroke-width="3" stroke-linejoin="round"'
                     % svg.linear(40, 14, 104, 130, [(0, "#FFFBD0"), (0.4, "#FFE14D"), (1, "#FFB81C")])))
        svg.add(path("M78 26 L50 74", 'stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.8"'))
        # Small sparks.
        sparks = "M28 44 L36 48 L32 54 M112 92 L120 88 L118 98 M104 26 L110 22 M30 100 L24 108"
        svg.add(path(sparks, 'fill="none" stroke="#9FE8FF" stroke-width="2.6" stroke-linecap="round" '
                             'stroke-linejoin="round"'))
    return simple_sphere(BOLT, contents)


HONEY = Palette("#F4A52A", "#C06A0A", "#8A4A06", tint="#FFE39A")


def hex_grid(cx, cy, size, rings):
    cells = []
    w = math.sqrt(3) * size
    for q in range(-rings, rings + 1):
        for r in range(-rings, rings + 1):
            x = cx + w * (q + r / 2.0)
            y = cy + 1.5 * size * r
            cells.append((x, y))
    return cells


def hive():
    def contents(svg, pal):
        clip = sphere_clip(svg)
        g = '<g clip-path="%s">' % clip
        for i, (x, y) in enumerate(hex_grid(C - 6, C - 4, 17, 4)):
            pts = [polar(x, y, 15.5, 30 + 60 * k) for k in range(6)]
            shade = "#FFD36B" if (i * 7) % 5 == 0 else pal.base
            g += path(polyline_d(pts, closed=True), 'fill="%s" stroke="%s" stroke-width="2.5" opacity="0.9"'
                      % (shade, pal.rim))
        g += "</g>"
        svg.add(g)
        glass_rim(svg, pal, strength=0.7)
        # The hive's door.
        svg.add(ellipse(C, 104, 16, 12, 'fill="#5A3406" stroke="%s" stroke-width="3"' % pal.rim))
        svg.add(ellipse(C, 101, 11, 6, 'fill="#2E1A03"'))
        # A bee at the door.
        bee = '<g transform="translate(98 44) rotate(-15)">'
        bee += ellipse(-3, -10, 8, 6, 'fill="#FFFFFF" opacity="0.85" stroke="#8AB4D6" stroke-width="1.2"')
        bee += ellipse(5, -11, 7, 5, 'fill="#FFFFFF" opacity="0.85" stroke="#8AB4D6" stroke-width="1.2"')
        bee += ellipse(0, 0, 13, 9.5, 'fill="#FFD21F" stroke="#3A2A10" stroke-width="2"')
        bee += path("M-3 -9 Q-6 0 -3 9 M4 -9 Q1 0 4 9", 'fill="none" stroke="#3A2A10" stroke-width="3.5"')
        bee += circle(10, -2, 1.8, 'fill="#3A2A10"')
        bee += "</g>"
        svg.add(bee)
    return simple_sphere(HONEY, contents)


def black_hole():
    svg = bubble_svg()
    pal = Palette("#3A1A6E", "#160A30", "#0E0620", tint="#7A4FC8")
    svg.add(circle(C, C, R, 'fill="%s"' % svg.radial(C, C, R, [(0, "#000000"), (0.35, "#14082A"),
                                                              (0.75, "#3A1A6E"), (1, "#1A0B38")])))
    clip = sphere_clip(svg)
    arms = ""
    for k, colour in enumerate(("#C48BFF", "#FF82D8", "#7FD8FF")):
        pts = []
        for i in range(40):
            t = i / 39.0
            a = k * 120 + t * 300
            r = R * (0.95 - 0.68 * t)
            pts.append(polar(C, C, r, a))
        arms += path(polyline_d(pts), 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                                      'opacity="0.8"' % (colour, "5"))
    svg.add('<g clip-path="%s">%s</g>' % (clip, arms))
    svg.add(circle(C, C, R * 0.27, 'fill="#000000" stroke="#FFD7F4" stroke-width="3"'))
    svg.add(circle(C, C, R * 0.35, 'fill="none" stroke="#FF9BE3" stroke-width="2" opacity="0.5"'))
    gloss(svg, strength=0.75)
    outline(svg, pal)
    return svg


WATER = Palette("#A8E6F8", "#4DB4DC", "#2E88B0", tint="#F0FCFF")


def fish():
    def contents(svg, pal):
        svg.add('<g clip-path="%s">' % sphere_clip(svg)
                + path("M0 112 Q36 100 72 110 T144 106 L144 144 L0 144 Z", 'fill="%s" opacity="0.35"' % pal.rim)
                + "</g>")
        f_ = '<g transform="translate(70 74) rotate(-8)">'
        f_ += path("M22 0 L44 -18 Q40 0 44 18 Z", 'fill="#FF6A2A" stroke="#C8461A" stroke-width="2.5" '
                                                 'stroke-linejoin="round"')
        f_ += path("M-6 -22 Q6 -34 18 -18 Z", 'fill="#FF6A2A" stroke="#C8461A" stroke-width="2.5" '
                                              'stroke-linejoin="round"')
        f_ += ellipse(0, 0, 32, 23, 'fill="%s" stroke="#C8461A" stroke-width="2.5"'
                      % svg.linear(0, -23, 0, 23, [(0, "#FFB15A"), (1, "#FF7A2A")]))
        f_ += path("M2 -20 Q10 0 2 20", 'fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.7"')
        f_ += circle(-16, -5, 6.5, 'fill="%s"' % INK) + circle(-18, -7.5, 2.4, 'fill="#FFFFFF"')
        f_ += path("M-26 7 Q-21 11 -16 8", 'fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"' % INK)
        f_ += "</g>"
        svg.add(f_)
        for (x, y, r) in ((34, 52, 6), (28, 36, 4), (40, 24, 3)):
            svg.add(circle(x, y, r, 'fill="#FFFFFF" fill-opacity="0.25" stroke="#FFFFFF" stroke-width="1.6"'))
    return simple_sphere(WATER, contents, rim=0.5)


PAINT = Palette("#F6F2FB", "#C3B8D8", "#8F84A8", tint="#FFFFFF")


def paint_color():
    def contents(svg, pal):
        for (x, y, r, colour, seed) in ((44, 92, 17, "#EE3B3B", 1), (96, 100, 15, "#2F6FEB", 2),
                                         (70, 116, 12, "#FFC61A", 3), (40, 56, 11, "#34C05A", 4)):
            svg.add(path(blob_d(x, y, r, 9, 0.25, seed), 'fill="%s"' % colour))
            svg.add(circle(x - r * 0.35, y - r * 0.35, r * 0.22, 'fill="#FFFFFF" opacity="0.6"'))
        brush = '<g transform="translate(78 64) rotate(40)">'
        brush += '<rect x="-7" y="-64" width="14" height="50" rx="7" fill="#D98B44" stroke="#9A5A24" stroke-width="2.5"/>'
        brush += '<rect x="-9" y="-18" width="18" height="14" rx="2" fill="#B8C2CE" stroke="#6E7886" stroke-width="2.5"/>'
        brush += path("M-9 -4 Q-12 14 0 26 Q12 14 9 -4 Z", 'fill="#9A55E8" stroke="#5E2FA0" stroke-width="2.5" '
                                                          'stroke-linejoin="round"')
        brush += path("M-4 0 Q-5 10 0 18", 'fill="none" stroke="#FFFFFF" stroke-width="2.5" opacity="0.6" '
                                           'stroke-linecap="round"')
        brush += "</g>"
        svg.add(brush)
    return simple_sphere(PAINT, contents)


MYSTERY = Palette("#8F86CC", "#564E98", "#3E3776", tint="#DCD7F7")


def unknown():
    def contents(svg, pal):
        svg.add(glyphs("?", C + 3, C + 4, 78, pal.line, 0.2, 'opacity="0.5"'))
        svg.add(glyphs("?", C, C, 78, "#FFFFFF", 0.2))
    return simple_sphere(MYSTERY, contents)


def rainbow():
    svg = bubble_svg()
    clip = sphere_clip(svg)
    bands = ["#EE3B3B", "#FF8A2A", "#FFC61A", "#34C05A", "#3FD3F7", "#2F6FEB", "#9A55E8"]
    g = '<g clip-path="%s"><rect width="144" height="144" fill="#FFFFFF"/>' % clip
    # Arcs around a centre below the sphere, widest (red) outside.
    for i, colour in enumerate(bands):
        r = 150 - i * 17
        g += circle(C, 170, r, 'fill="%s"' % colour)
    g += circle(C, 170, 150 - 7 * 17, 'fill="#FFFFFF"')
    g += "</g>"
    svg.add(g)
    pal = Palette("#FFFFFF", "#6E6A9A", "#4A4672")
    shade = svg.radial(C, C, R, [(0, "#FFFFFF", 0.55), (0.5, "#FFFFFF", 0.1), (0.8, "#000000", 0.0),
                                 (1, "#2A2450", 0.4)], fx=polar(C, C, R * 0.55, 225)[0], fy=polar(C, C, R * 0.55, 225)[1])
    svg.add(circle(C, C, R, 'fill="%s"' % shade))
    gloss(svg)
    outline(svg, pal)
    return svg


SLATE = Palette("#CBD5E1", "#8391A6", "#5E6B80", tint="#FFFFFF")


def shuriken():
    def contents(svg, pal):
        pts = []
        for i in range(4):
            a = 20 + 90 * i
            pts.append(polar(C, C, R * 0.86, a))
            pts.append(polar(C, C, R * 0.3, a + 45))
        blade = polyline_d(pts, closed=True)
        svg.add(path(blade, 'fill="#3B4658" opacity="0.35" transform="translate(3 4)"'))
        svg.add(path(blade, 'fill="%s" stroke="#2A3342" stroke-width="3" stroke-linejoin="round"'
                     % svg.linear(20, 20, 124, 124, [(0, "#7F8DA3"), (0.5, "#4B586C"), (1, "#2F3948")])))
        # Lit edges on the blades facing the light.
        for i in range(4):
            a = 20 + 90 * i
            p0 = polar(C, C, R * 0.8, a)
            p1 = polar(C, C, R * 0.34, a - 45)
            svg.add(path(polyline_d([p0, p1]), 'stroke="#E6ECF3" stroke-width="2.4" stroke-linecap="round" '
                                               'opacity="0.8"'))
        svg.add(circle(C, C, 10, 'fill="%s" stroke="#2A3342" stroke-width="3"' % pal.base))
    return simple_sphere(SLATE, contents)


PLASTER = Palette("#E3DDD2", "#ABA08E", "#80765F", tint="#FFFFFF")


def plaster(stage):
    """Stage 5 is wrapped in five plaster strips; each hit tears one off and
    cracks the ball a little more."""
    def contents(svg, pal):
        clip = sphere_clip(svg)
        g = '<g clip-path="%s">' % clip
        rnd = random.Random(40 + stage)
        for i in range(5 - stage):
            x0, y0 = polar(C, C, R * rnd.uniform(0.1, 0.4), rnd.uniform(0, 360))
            pts = [(x0, y0)]
            a = rnd.uniform(0, 360)
            for k in range(4):
                a += rnd.uniform(-40, 40)
                x0, y0 = polar(x0, y0, rnd.uniform(9, 16), a)
                pts.append((x0, y0))
            g += path(polyline_d(pts), 'fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round" '
                                       'stroke-linejoin="round"' % darken(pal.rim, 0.15))
            g += path(polyline_d([(x + 1.2, y + 1.2) for x, y in pts]),
                      'fill="none" stroke="#FFFFFF" stroke-width="1.4" stroke-linecap="round" opacity="0.8"')
        strips = [(-30, 38), (35, 60), (-28, 84), (32, 106), (-32, 124)]
        for i in range(stage):
            angle, y = strips[i]
            strip = '<g transform="rotate(%s %s %s)">' % (f(angle), f(C), f(y))
            strip += '<rect x="-10" y="%s" width="164" height="20" fill="%s" opacity="0.4"/>' % (f(y - 7), pal.rim)
            strip += ('<rect x="-10" y="%s" width="164" height="18" fill="%s"/>'
                      % (f(y - 10), svg.linear(0, y - 10, 0, y + 8, [(0, "#FFFFFF"), (1, "#F1ECE2")])))
            # The weave of the gauze.
            weave = "".join("M%s %s L%s %s " % (f(x), f(y - 9), f(x), f(y + 7)) for x in range(-6, 150, 7))
            strip += path(weave, 'stroke="#D9D1C2" stroke-width="1.2"')
            strip += path("M-10 %s L154 %s" % (f(y - 1), f(y - 1)), 'stroke="#D9D1C2" stroke-width="1.2"')
            strip += "</g>"
            g += strip
        g += "</g>"
        svg.add(g)
    return simple_sphere(PLASTER, contents, rim=0.5, gloss_strength=0.7)


SPIKE_CORE = Palette("#557D91", "#2C4A5A", "#1D3440", tint="#A9CBDB")


def spiked(stage):
    """Spikes all round; fewer after each hit (12, 8, 4)."""
    def contents(svg, pal):
        count = stage * 4
        steel = svg.linear(0, 0, 144, 144, [(0, "#FFFFFF"), (0.5, "#C9D3DC"), (1, "#8896A4")])
        for i in range(count):
            a = -90 + 360.0 * i / count + (45 if stage == 1 else 0)
            tip = polar(C, C, R * 0.97, a)
            b0 = polar(C, C, R * 0.55, a - 15)
            b1 = polar(C, C, R * 0.55, a + 15)
            svg.add(path(polyline_d([b0, tip, b1], closed=True),
                         'fill="%s" stroke="#4F5F6E" stroke-width="2" stroke-linejoin="round"' % steel))
            mid = polar(C, C, R * 0.6, a)
            svg.add(path(polyline_d([mid, polar(C, C, R * 0.9, a)]),
                         'stroke="#FFFFFF" stroke-width="1.6" stroke-linecap="round" opacity="0.7"'))
        core = R * 0.6
        svg.add(circle(C, C, core, 'fill="%s" stroke="%s" stroke-width="2.5"'
                       % (sphere_fill(svg, C, C, core, pal), pal.line)))
    svg = bubble_svg()
    pal = SPIKE_CORE
    glass = Palette("#DDE8EE", "#9EB4C2", "#6E8797", tint="#FFFFFF")
    sphere_body(svg, glass)
    contents(svg, pal)
    glass_rim(svg, glass, strength=0.5)
    gloss(svg)
    outline(svg, glass)
    return svg


CLOCK = Palette("#FF9E4A", "#E0640E", "#A84806", tint="#FFE2BC")


def time_ball(n):
    """A little clock face: the number of shots left, and a ring that empties."""
    def contents(svg, pal):
        face = 47.0
        svg.add(circle(C + 1.5, C + 3, face + 4, 'fill="%s" opacity="0.4"' % pal.line))
        svg.add(circle(C, C, face + 4, 'fill="%s" stroke="%s" stroke-width="2.5"'
                       % (svg.linear(0, C - face, 0, C + face, [(0, "#FFFFFF"), (1, "#D9D2C8")]), pal.line)))
        svg.add(circle(C, C, face - 2, 'fill="#FFFDF8"'))
        if n > 0:
            frac = n / 3.0
            if frac >= 1.0:
                svg.add(circle(C, C, face - 8, 'fill="none" stroke="#FFC68A" stroke-width="10"'))
            else:
                end = polar(C, C, face - 8, -90 + 360 * frac)
                start = polar(C, C, face - 8, -90)
                svg.add(path("M%s %s A%s %s 0 %d 1 %s %s" % (f(start[0]), f(start[1]), f(face - 8), f(face - 8),
                                                            1 if frac > 0.5 else 0, f(end[0]), f(end[1])),
                             'fill="none" stroke="#FFC68A" stroke-width="10"'))
        ticks = ""
        for i in range(12):
            a = -90 + 30 * i
            p0 = polar(C, C, face - 3, a)
            p1 = polar(C, C, face - (9 if i % 3 == 0 else 6), a)
            ticks += "M%s %s L%s %s " % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1]))
        svg.add(path(ticks, 'stroke="#8C7E6C" stroke-width="2.2" stroke-linecap="round"'))
        ink = "#E53935" if n == 0 else "#2A3550"
        svg.add(glyphs(str(n), C, C + 1, 44, ink, 0.2))
        # Alarm bells peeking over the top.
        for sx in (-1, 1):
            bx, by = C + sx * 34, C - 46
            svg.add(path("M%s %s A12 12 0 0 1 %s %s Z" % (f(bx - 12), f(by + 4), f(bx + 12), f(by + 4)),
                         'fill="%s" stroke="%s" stroke-width="2.5" transform="rotate(%s %s %s)"'
                         % (pal.base, pal.line, f(sx * 30), f(bx), f(by))))
    return simple_sphere(CLOCK, contents)


# ================================================================ big ices

def ice_block(width, height, centres, broken, seed):
    svg = Svg(width, height)
    r = RADIUS + 1
    d = hull_d(centres, r)
    cx = sum(c[0] for c in centres) / len(centres)
    cy = sum(c[1] for c in centres) / len(centres)
    reach = max(math.hypot(x - cx, y - cy) for x, y in centres) + r
    fx, fy = polar(cx, cy, reach * 0.5, 225)
    fill = svg.radial(cx, cy, reach, [(0, ICE.tint), (0.45, mix(ICE.tint, ICE.base, 0.6)), (0.8, ICE.base),
                                      (1, ICE.rim)], fx=fx, fy=fy)
    svg.add(path(d, 'fill="%s"' % fill))
    clip = svg.clip(path(d))
    g = '<g clip-path="%s">' % clip
    g += ice_facets(svg, cx, cy, reach, seed)
    # Frozen-in bubbles show it is a block of several cells.
    for (x, y) in centres:
        g += circle(x, y, RADIUS * 0.55, 'fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.35"')
    # The inner edge darkens like the spheres' rims.
    g += path(d, 'fill="none" stroke="%s" stroke-width="26" opacity="0.35" filter="%s"' % (ICE.rim, svg.blur(5)))
    if broken:
        rnd = random.Random(seed + 100)
        cracks = ""
        for k in range(7):
            a = k * (360.0 / 7) + rnd.uniform(-15, 15)
            x, y = cx + rnd.uniform(-8, 8), cy + rnd.uniform(-8, 8)
            pts = [(x, y)]
            for s in range(6):
                a2 = a + rnd.uniform(-25, 25)
                x, y = polar(x, y, reach * rnd.uniform(0.12, 0.2), a2)
                pts.append((x, y))
            cracks += polyline_d(pts) + " "
        g += path(cracks, 'fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round" '
                          'stroke-linecap="round" opacity="0.85"')
        g += path(cracks, 'fill="none" stroke="%s" stroke-width="2.4" stroke-linejoin="round" '
                          'stroke-linecap="round"' % ICE.line)
    g += "</g>"
    svg.add(g)
    hull_gloss(svg, width, height, centres, r, cx, cy)
    svg.add(path(d, 'fill="none" stroke="%s" stroke-width="%s"' % (ICE.line, f(OUTLINE_WIDTH_BIG))))
    return svg


OUTLINE_WIDTH_BIG = 3.5


def three_cells():
    """The 3-cell picture: its own cell on top, two below (1.44 x 1.344 units)."""
    w, h = px(1.44), 1.344 * 200
    row = 0.624 * 200
    return w, h, [(w / 2.0, 72.0), (w - 72.0, 72.0 + row), (72.0, 72.0 + row)]


def seven_cells():
    """The 7-cell picture: its own cell and the six round it (2.16 units)."""
    s = px(2.16)
    c = s / 2.0
    ring = [polar(c, c, 144, -120 + 60 * i) for i in range(6)]
    return s, s, ring, (c, c)


# ================================================================ dogs

def dog_bubble(pup_set, colour):
    svg = bubble_svg()
    pal = PALETTES[colour]
    sphere_body(svg, pal)
    pup_face(svg, pup_set, C, C - 8, 86)
    # The face is seen through the coloured glass.
    glass_rim(svg, pal, strength=0.95, tint=0.1)
    gloss(svg, strength=0.9)
    outline(svg, pal)
    colour_mark(svg, colour, cy=C + 48, size=23)
    return svg


def chain(svg, p0, p1, links):
    out = ""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    angle = math.degrees(math.atan2(dy, dx))
    steel = svg.linear(0, -6, 0, 6, [(0, "#F2F5F8"), (0.5, "#A9B4C0"), (1, "#6E7A88")])
    for i in range(links):
        t = (i + 0.5) / links
        x, y = p0[0] + dx * t, p0[1] + dy * t
        if i % 2 == 0:
            out += ('<g transform="%s"><rect x="-8.5" y="-5.5" width="17" height="11" rx="5.5" fill="none" '
                    'stroke="#4C5766" stroke-width="5.4"/><rect x="-8.5" y="-5.5" width="17" height="11" rx="5.5" '
                    'fill="none" stroke="%s" stroke-width="3"/></g>' % (transform(x, y, rotate=angle), steel))
        else:
            out += ('<g transform="%s"><rect x="-9" y="-2.2" width="18" height="4.4" rx="2.2" fill="%s" '
                    'stroke="#4C5766" stroke-width="1.6"/></g>' % (transform(x, y, rotate=angle), steel))
    return out


def padlock(svg, x, y, s=1.0):
    g = '<g transform="%s">' % transform(x, y, s)
    g += path("M-9 0 L-9 -9 A9 9 0 0 1 9 -9 L9 0", 'fill="none" stroke="#6E7A88" stroke-width="5"')
    g += ('<rect x="-14" y="-2" width="28" height="22" rx="5" fill="%s" stroke="#A86A0A" stroke-width="2.2"/>'
          % svg.linear(0, -2, 0, 20, [(0, "#FFE07A"), (1, "#F0A81E")]))
    g += circle(0, 7, 3.5, 'fill="#6A4206"') + '<rect x="-1.5" y="8" width="3" height="7" rx="1.5" fill="#6A4206"/>'
    g += "</g>"
    return g


def dog_chained(pup_set):
    svg = bubble_svg()
    pal = Palette("#C9D6E2", "#7D8FA3", "#566779", tint="#FFFFFF")
    sphere_body(svg, pal)
    pup_face(svg, pup_set, C, C - 6, 84)
    glass_rim(svg, pal, strength=0.8, tint=0.12)
    gloss(svg, strength=0.85)
    clip = sphere_clip(svg)
    # The chains cross under the chin, where the lock holds them.
    svg.add('<g clip-path="%s">%s%s</g>' % (clip, chain(svg, (-8, 62), (152, 138), 11),
                                            chain(svg, (-8, 138), (152, 62), 11)))
    outline(svg, pal)
    svg.add(padlock(svg, C, 98))
    return svg


def air_dog(pup_set):
    svg = bubble_svg()
    air_glass(svg, behind=lambda: pup_face(svg, pup_set, C, C - 2, 80))
    return svg


def rotation_dog(pup_set):
    svg = bubble_svg()
    pal = Palette("#E4DDF5", "#A497C9", "#786AA3", tint="#FFFFFF")
    sphere_body(svg, pal)
    pup_face(svg, pup_set, C, C - 2, 74)
    glass_rim(svg, pal, strength=0.8, tint=0.1)
    gloss(svg, strength=0.85)
    outline(svg, pal)
    # Two arrows chasing each other round the rim.
    for start in (-150, 30):
        pts = arc_points(C, C, R - 9, R - 9, start, start + 120, 20)
        d = polyline_d(pts)
        svg.add(path(d, 'fill="none" stroke="#B0410A" stroke-width="9" stroke-linecap="round" opacity="0.5"'))
        svg.add(path(d, 'fill="none" stroke="#FF8A2A" stroke-width="6" stroke-linecap="round"'))
        tip = pts[-1]
        back = polar(C, C, R - 9, start + 104)
        ang = math.degrees(math.atan2(tip[1] - back[1], tip[0] - back[0]))
        head = [polar(tip[0], tip[1], 9, ang), polar(tip[0], tip[1], 9, ang + 130), polar(tip[0], tip[1], 9, ang - 130)]
        svg.add(path(polyline_d(head, closed=True), 'fill="#FF8A2A" stroke="#B0410A" stroke-width="2" '
                                                    'stroke-linejoin="round"'))
    return svg


def hull_air_dog(pup_set, width, height, centres):
    """The 3-cell air dog: one glass blob over its three cells, a big pup inside."""
    svg = Svg(width, height)
    r = RADIUS + 1
    d = hull_d(centres, r)
    cx = sum(c[0] for c in centres) / len(centres)
    cy = sum(c[1] for c in centres) / len(centres)
    reach = max(math.hypot(x - cx, y - cy) for x, y in centres) + r
    fx, fy = polar(cx, cy, reach * 0.4, 225)
    svg.add(path(d, 'fill="%s"' % svg.radial(cx, cy, reach, [(0, "#FFFFFF", 0.16), (0.6, "#DFF3FF", 0.22),
                                                              (0.9, AIR.rim, 0.45), (1.0, AIR.rim, 0.8)],
                                                fx=fx, fy=fy)))
    pup_face(svg, pup_set, cx, cy - 8, 150)
    clip = svg.clip(path(d))
    svg.add('<g clip-path="%s">%s</g>' % (clip, path(d, 'fill="none" stroke="%s" stroke-width="24" opacity="0.4" '
                                                      'filter="%s"' % (AIR.rim, svg.blur(5)))))
    hull_gloss(svg, width, height, centres, r, cx, cy)
    svg.add(path(d, 'fill="none" stroke="%s" stroke-width="%s"' % (AIR.line, f(OUTLINE_WIDTH_BIG))))
    return svg


def hull_gloss(svg, width, height, centres, r, cx, cy):
    """Gloss for a many-cell shape: a bright line inside its lit top-left edge."""
    lit = svg.mask('<rect width="%s" height="%s" fill="%s"/>'
                   % (f(width), f(height), svg.linear(0, 0, cx, cy, [(0, "#FFFFFF"), (0.55, "#FFFFFF"),
                                                                      (1, "#000000")])))
    svg.add(path(hull_d(centres, r - 13), 'fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" '
                                          'opacity="0.9" mask="%s"' % lit))


def big_air_dog(pup_set, width, height, cx, cy, r):
    svg = Svg(width, height)
    air_glass(svg, cx, cy, r, behind=lambda: pup_face(svg, pup_set, cx, cy - r * 0.04, r * 1.18))
    svg.add(ellipse(cx + r * 0.42, cy + r * 0.42, r * 0.13, r * 0.07,
                    'fill="#FFFFFF" opacity="0.5" transform="rotate(-40 %s %s)"' % (f(cx + r * 0.42), f(cy + r * 0.42))))
    return svg


# ================================================================ write everything

def bubbles():
    for name, _, _, _, _ in COLOURS:
        save("bubble/" + name, plain(name))
        save("bubble/%s_decrease_3" % name, shot_changer(name, "-3", True))
        save("bubble/%s_add_3" % name, shot_changer(name, "+3", False))
        save("bubble/%s_add_5" % name, shot_changer(name, "+5", False))
        save("bubble/%s_rope" % name, rope(name))
    save("bubble/steel", steel())
    save("bubble/ice", ice())
    save("bubble/pollute", pollute())
    save("bubble/pollute_ice", pollute_ice())
    save("bubble/meteorite", meteorite())
    save("bubble/cloud_ball", cloud_ball())
    save("bubble/cloud_ball_break", cloud_ball_break())
    save("bubble/air", air())
    save("bubble/bomb", bomb())
    save("bubble/fire_ball", fire_ball())
    save("bubble/bolt", bolt())
    save("bubble/hive", hive())
    save("bubble/black_hole", black_hole())
    save("bubble/fish", fish())
    save("bubble/paint_color", paint_color())
    save("bubble/unknown", unknown())
    save("bubble/rainbow", rainbow())
    save("bubble/shuriken", shuriken())
    for stage in range(6):
        save("bubble/plaster_%d" % stage, plaster(stage))
    for stage in (3, 2, 1):
        save("bubble/spiked_%d" % stage, spiked(stage))
    for n in range(4):
        save("bubble/time_%d" % n, time_ball(n))
    w, h, cells = three_cells()
    save("bubble/ice_3", ice_block(w, h, cells, False, 21))
    save("bubble/ice_3_break", ice_block(w, h, cells, True, 21))
    s, _, ring, _ = seven_cells()
    save("bubble/ice_7", ice_block(s, s, ring, False, 31))
    save("bubble/ice_7_break", ice_block(s, s, ring, True, 31))


def dogs():
    w3, h3, cells = three_cells()
    s7, _, _, (c7x, c7y) = seven_cells()
    for pup_set in (0, 1, 2):
        prefix = "dog%d/" % pup_set
        for name, _, _, _, _ in COLOURS:
            save(prefix + name + "_dog", dog_bubble(pup_set, name))
        save(prefix + "dog_chained", dog_chained(pup_set))
        save(prefix + "air_dog", air_dog(pup_set))
        save(prefix + "rotation_dog", rotation_dog(pup_set))
        save(prefix + "air_dog_3", hull_air_dog(pup_set, w3, h3, cells))
        save(prefix + "air_dog_7", big_air_dog(pup_set, s7, s7, c7x, c7y, 206))


if __name__ == "__main__":
    import ads_art  # noqa: E402  (the house ads)
    import edge_indicator_art  # noqa: E402  (the map's edge indicator)
    import fly_art  # noqa: E402  (the flying items)
    import fx_art  # noqa: E402  (the effects' particles)
    import map_art  # noqa: E402  (the world map)
    import popup_art  # noqa: E402  (the level's popups and the rescued pups)
    import scene  # noqa: E402  (the cannon dog and the scene)
    import support_art  # noqa: E402  (the helper character)
    import ui_art  # noqa: E402  (the interface)
    bubbles()
    dogs()
    scene.write_all(save)
    ui_art.write_all(save)
    fly_art.write_all(save)
    fx_art.write_all(save)
    ads_art.write_all(save)
    support_art.write_all(save)
    popup_art.write_all(save)
    map_art.write_all(save)
    edge_indicator_art.write_all(save)
    print("wrote %d pictures into %s" % (len(written), os.path.normpath(OUT)))

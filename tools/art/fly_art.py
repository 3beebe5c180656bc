#!/usr/bin/env python3
"""The flying items: the glow behind them, the star that flies to the top
bar, the freed pups, the shot texts, the shuriken and the bee in its parts.

World art at 200 pixels per unit, as the bubbles.

    python3 tools/art/fly_art.py [OUT_DIR]      (writes OUT_DIR/fly/*.svg)
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from look import INK, PALETTES, glyphs, pup_face, text_width  # noqa: E402
from svgkit import Svg, circle, ellipse, f, path, polar, polyline_d, px, run_alone  # noqa: E402
from ui_art import lit_star, twinkle  # noqa: E402


def glow():
    """A warm, soft light with faint rays, 1.8 units; it fades out as the
    item sets off, so it may be bright."""
    s = px(1.8)
    svg = Svg(s, s)
    c = s / 2.0
    svg.add(circle(c, c, c, 'fill="%s"' % svg.radial(c, c, c, [(0, "#FFFFFF", 0.95), (0.18, "#FFF6C4", 0.8),
                                                              (0.45, "#FFE27A", 0.35), (1, "#FFD84A", 0.0)])))
    rays = svg.radial(c, c, c, [(0, "#FFFFFF", 0.0), (0.2, "#FFFFFF", 0.55), (0.6, "#FFF1A8", 0.25),
                                (1, "#FFF1A8", 0.0)])
    for i in range(12):
        a = -90 + 30 * i
        wide = 7 if i % 2 == 0 else 4
        pts = [(c, c), polar(c, c, c, a - wide), polar(c, c, c, a + wide)]
        svg.add(path(polyline_d(pts, closed=True), 'fill="%s"' % rays))
    return svg


def star():
    """The star that flies to its place on the top bar: the bar's star, drawn
    for the world (it lands at 0.5 units, the size of the bar's)."""
    s = px(0.9)
    svg = Svg(s, s)
    lit_star(svg, s / 2.0, s / 2.0 + 2, s * 0.44)
    return svg


def dog(pup_set):
    """A freed pup, happy and out of its bubble, 0.9 units."""
    s = px(0.9)
    svg = Svg(s, s)
    c = s / 2.0
    svg.add(ellipse(c + 5, c + 64, 54, 12, 'fill="#3B2A5A" opacity="0.16" filter="%s"' % svg.blur(4)))
    # A white edge keeps the face clear of bubbles of the same colour.
    # A soft dark edge round the whole head keeps the white pup clear of the
    # white glow it sets off from, and every pup clear of the bubbles.
    edge = svg.uid("ol")
    svg.defs('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
             '<feMorphology in="SourceAlpha" operator="dilate" radius="3.5" result="grown"/>'
             '<feFlood flood-color="#4A3A66" flood-opacity="0.75"/>'
             '<feComposite in2="grown" operator="in" result="edge"/>'
             '<feMerge><feMergeNode in="edge"/><feMergeNode in="SourceGraphic"/></feMerge></filter>' % edge)
    head = Svg(s, s)
    head._ids = svg._ids + 100
    pup_face(head, pup_set, c, c + 2, 124)
    for d in head._defs:
        svg.defs(d)
    svg.add('<g filter="url(#%s)">%s</g>' % (edge, "".join(head._body)))
    for x, y, r in ((c - 74, c - 50, 12), (c + 72, c - 58, 9), (c + 78, c + 22, 7)):
        svg.add(twinkle(x, y, r, 'fill="#FFFFFF" stroke="#FFC21A" stroke-width="1.4" stroke-linejoin="round"'))
    return svg


TEXT_INKS = {
    # fill top, fill bottom, outline
    "minus": ("#FF8A7A", PALETTES["red"].base, "#7A0E1E"),
    "plus": ("#9BEFA4", PALETTES["green"].base, "#0B5A27"),
}


def spaced(text, cx, cy, height, colour, ratio, gap, extra=""):
    """Figures centred on (cx, cy) with `gap` more room between them than
    usual, for strokes as thick as these."""
    widths = [text_width(ch, height) for ch in text]
    x = cx - (sum(widths) + gap * (len(text) - 1)) / 2.0
    out = ""
    for ch, wdt in zip(text, widths):
        out += glyphs(ch, x + wdt / 2.0, cy, height, colour, ratio, extra)
        x += wdt + gap
    return out


def shot_text(text, kind):
    """A shot count in bold rounded figures: a dark outline, a white rim and
    the colour, 0.9 x 0.6 units."""
    w, h = px(0.9), px(0.6)
    svg = Svg(w, h)
    top, bottom, line = TEXT_INKS[kind]
    height, ratio, gap = 60.0, 0.3, 24.0
    cx, cy = w / 2.0, h / 2.0 + 1
    stroke = height * ratio
    span = sum(text_width(ch, height) for ch in text) + gap * (len(text) - 1) + stroke + 18
    assert span < w, span

    def layer(colour, width, dx=0.0, dy=0.0, extra=""):
        svg.add(spaced(text, cx + dx, cy + dy, height, colour, width / height, gap, extra))

    layer(line, stroke + 20, 2.5, 5, 'opacity="0.4"')
    layer(line, stroke + 17)
    layer("#FFFFFF", stroke + 9)
    layer(svg.linear(0, cy - height / 2, 0, cy + height / 2, [(0, top), (0.5, bottom), (1, bottom)]), stroke)
    # A glint along the top of each stroke.
    layer("#FFFFFF", stroke * 0.28, -1.5, -3.5, 'opacity="0.6"')
    return svg


def shuriken():
    """A four-bladed throwing star in steel, 0.8 units; the same from every
    side, as it spins in flight."""
    s = px(0.8)
    svg = Svg(s, s)
    c = s / 2.0
    outer, inner = c * 0.94, c * 0.3
    pts = []
    for i in range(4):
        a = -90 + 90 * i
        pts.append(polar(c, c, outer, a))
        pts.append(polar(c, c, inner, a + 45))
    blade = polyline_d(pts, closed=True)
    svg.add(path(blade, 'fill="#2A3342" opacity="0.3" transform="translate(3 5)"'))
    svg.add(path(blade, 'fill="%s" stroke="#2A3342" stroke-width="3.5" stroke-linejoin="round"'
                 % svg.linear(0, 0, s, s, [(0, "#D7DFE8"), (0.45, "#8796AA"), (1, "#46536A")])))
    # Each blade: lit on the face toward the top left, in shade on the other.
    for i in range(4):
        a = -90 + 90 * i
        tip = polar(c, c, outer, a)
        half = [(c, c), tip, polar(c, c, inner, a + 45)]
        lit = (a + 45) % 360 in (135, 225) or a % 360 == 180
        svg.add(path(polyline_d(half, closed=True), 'fill="%s" opacity="%s"'
                     % ("#FFFFFF" if lit else "#1E2736", "0.28" if lit else "0.22")))
        edge = [polar(c, c, outer * 0.9, a), polar(c, c, inner * 1.05, a - 45)]
        svg.add(path(polyline_d(edge), 'stroke="#F4F7FA" stroke-width="2.5" stroke-linecap="round" opacity="0.85"'))
    svg.add(circle(c, c, 15, 'fill="%s" stroke="#2A3342" stroke-width="3.5"'
                   % svg.radial(c - 4, c - 4, 16, [(0, "#F2F5F8"), (1, "#7F8DA3")])))
    svg.add(circle(c, c, 5.5, 'fill="#2A3342"'))
    return svg


BEE_YELLOW = "#FFD21F"
BEE_DARK = "#3A2A10"


def bee_body():
    """The bee, facing left, 0.56 x 0.44 units; its wings are parts of their
    own, rooted on its back."""
    w, h = px(0.56), px(0.44)
    svg = Svg(w, h)
    bx, by, rx, ry = 62, 50, 40, 30
    # The sting, under the tail.
    svg.add(path("M98 52 L111 56 L98 61 Z", 'fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"'
                 % (BEE_DARK, BEE_DARK)))
    body_fill = svg.radial(bx, by, rx * 1.1, [(0, "#FFF3A6"), (0.5, BEE_YELLOW), (1, "#E79A00")],
                           fx=bx - 16, fy=by - 16)
    svg.add(ellipse(bx, by, rx, ry, 'fill="%s" stroke="%s" stroke-width="3"' % (body_fill, BEE_DARK)))
    clip = svg.clip(ellipse(bx, by, rx - 1.5, ry - 1.5))
    stripes = "".join(path("M%s %s Q%s %s %s %s" % (f(x), f(by - ry - 2), f(x - 7), f(by), f(x), f(by + ry + 2)),
                           'fill="none" stroke="%s" stroke-width="10"' % BEE_DARK) for x in (62, 82, 100))
    svg.add('<g clip-path="%s">%s</g>' % (clip, stripes))
    svg.add(ellipse(bx - 8, by - 17, 18, 7, 'fill="#FFFFFF" opacity="0.55" transform="rotate(-12 %s %s)"'
                    % (f(bx - 8), f(by - 17))))
    # The head, on the left, with antennae.
    hx, hy, hr = 30, 44, 24
    for tip in ((12, 8), (30, 5)):
        svg.add(path("M%s %s Q%s %s %s %s" % (f(hx - 4 + (tip[0] - 12) * 0.3), f(hy - hr + 4), f(tip[0] - 2),
                                             f(tip[1] + 10), f(tip[0]), f(tip[1])),
                     'fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round"' % BEE_DARK))
        svg.add(circle(tip[0], tip[1], 4, 'fill="%s"' % BEE_DARK))
    head_fill = svg.radial(hx, hy, hr, [(0, "#FFF3A6"), (0.6, BEE_YELLOW), (1, "#EBA400")], fx=hx - 9, fy=hy - 9)
    svg.add(circle(hx, hy, hr, 'fill="%s" stroke="%s" stroke-width="3"' % (head_fill, BEE_DARK)))
    svg.add(ellipse(hx - 6, hy - 2, 6, 7.5, 'fill="%s"' % INK))
    svg.add(circle(hx - 8, hy - 5, 2.4, 'fill="#FFFFFF"'))
    svg.add(ellipse(hx + 6, hy - 1, 5, 7, 'fill="%s"' % INK))
    svg.add(circle(hx + 4.5, hy - 4, 2, 'fill="#FFFFFF"'))
    svg.add(ellipse(hx - 11, hy + 10, 5, 3, 'fill="#FF8FA8" opacity="0.7"'))
    svg.add(path("M%s %s Q%s %s %s %s" % (f(hx - 8), f(hy + 11), f(hx - 1), f(hy + 17), f(hx + 5), f(hy + 10)),
                 'fill="none" stroke="%s" stroke-width="2.4" stroke-linecap="round"' % INK))
    return svg


def bee_wing():
    """A wing, 0.28 x 0.32 units, its root at the bottom middle where it
    turns; the skeleton gives it its see-through look."""
    w, h = px(0.28), px(0.32)
    svg = Svg(w, h)
    root = (w / 2.0, h - 8)
    d = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z"
         % (f(root[0]), f(root[1]), f(2), f(h * 0.62), f(4), f(4), f(w / 2.0), f(4),
            f(w - 4), f(4), f(w - 2), f(h * 0.62), f(root[0]), f(root[1])))
    fill = svg.linear(0, 0, 0, h, [(0, "#FFFFFF"), (0.6, "#E4F4FF"), (1, "#B9DDF5")])
    svg.add(path(d, 'fill="%s" stroke="#6E9CC4" stroke-width="2.5" stroke-linejoin="round"' % fill))
    svg.add(path("M%s %s L%s %s M%s %s Q%s %s %s %s M%s %s Q%s %s %s %s"
                 % (f(root[0]), f(root[1]), f(w / 2.0), f(14), f(root[0]), f(root[1] - 14), f(14), f(h * 0.45),
                    f(12), f(20), f(root[0]), f(root[1] - 14), f(w - 14), f(h * 0.45), f(w - 12), f(20)),
                 'fill="none" stroke="#8DB6D8" stroke-width="1.6" stroke-linecap="round" opacity="0.8"'))
    svg.add(ellipse(w * 0.36, h * 0.3, 6, 12, 'fill="#FFFFFF" opacity="0.9" transform="rotate(-15 %s %s)"'
                    % (f(w * 0.36), f(h * 0.3))))
    return svg


def write_all(save):
    save("fly/glow", glow())
    save("fly/star", star())
    for n in range(3):
        save("fly/dog_%d" % n, dog(n))
    save("fly/text_minus_3", shot_text("-3", "minus"))
    save("fly/text_plus_3", shot_text("+3", "plus"))
    save("fly/text_plus_5", shot_text("+5", "plus"))
    save("fly/shuriken", shuriken())
    save("fly/bee_body", bee_body())
    save("fly/bee_wing", bee_wing())


if __name__ == "__main__":
    run_alone(write_all, "fly")

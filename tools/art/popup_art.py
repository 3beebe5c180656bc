#!/usr/bin/env python3
"""The level's popups: the title ribbons, the blue button, hearts, the
booster chest in its parts, the booster icons, the countdown's digits, the
big stars of the win, the video and home and replay icons, and the rescued
pups that hop about on the win popup, in their parts.

Interface art, 1.5 pixels per layout unit, lit from the top left like the
bubbles.

    python3 tools/art/popup_art.py [OUT_DIR]      (writes OUT_DIR/popup/*.svg)
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from look import PALETTES, PUPS, glyphs, gloss, outline, pup_face, sphere_body  # noqa: E402
from svgkit import Svg, circle, darken, ellipse, f, lighten, path, polar, polyline_d, run_alone  # noqa: E402
from ui_art import GOLD, lit_star, long_button, rrect, star_empty, ui_px  # noqa: E402

SHADOW = "#1E1430"


# ================================================================ ribbons

RIBBONS = {
    "red": dict(light="#FF8F80", base="#EE4B4B", deep="#B82436", line="#7E1426", fold="#8E1A2C"),
    "gold": dict(light="#FFF1A0", base="#FFC21A", deep="#E08A00", line="#9A5600", fold="#A86200"),
    "blue": dict(light="#9CC8FF", base="#3F86F0", deep="#1E4FB0", line="#163C8A", fold="#17408F"),
}


def ribbon(kind):
    """A title ribbon, 560 x 110 layout units: a bowed band with folded tails
    behind each end. The title is written over its middle by the game."""
    pal = RIBBONS[kind]
    w, h = ui_px(560), ui_px(110)
    svg = Svg(w, h)
    top, bot, bow = 22, h - 34, 14
    tail_w = 70
    # The tails, behind: a notched end and the dark fold where they tuck under.
    for sx in (1, -1):
        x0 = 0 if sx == 1 else w
        pts = [(x0, top + 26), (x0 + sx * (tail_w + 26), top + 26), (x0 + sx * (tail_w + 26), bot + 22),
               (x0, bot + 22), (x0 + sx * 26, (top + bot + 48) / 2.0)]
        svg.add(path(polyline_d([(x + 3, y + 7) for x, y in pts], closed=True),
                     'fill="%s" opacity="0.3" filter="%s"' % (SHADOW, svg.blur(3))))
        svg.add(path(polyline_d(pts, closed=True), 'fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"'
                     % (pal["deep"], pal["line"])))
        fold = [(x0 + sx * (tail_w + 26), bot + 22), (x0 + sx * (tail_w + 50), bot),
                (x0 + sx * (tail_w + 50), bot + 22)]
        svg.add(path(polyline_d(fold, closed=True), 'fill="%s"' % pal["fold"]))
    # The band, bowed up in the middle.
    x0, x1 = tail_w + 50, w - tail_w - 50
    d = ("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z"
         % (f(x0), f(top + bow), f(w / 2.0), f(top - bow), f(x1), f(top + bow), f(x1), f(bot + bow),
            f(w / 2.0), f(bot - bow), f(x0), f(bot + bow)))
    svg.add(path(d, 'fill="%s" opacity="0.35" filter="%s" transform="translate(3 8)"' % (SHADOW, svg.blur(4))))
    svg.add(path(d, 'fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"'
                 % (svg.linear(0, top - bow, 0, bot + bow, [(0, pal["light"]), (0.45, pal["base"]),
                                                              (1, pal["deep"])]), pal["line"])))
    # A lit edge along the top and a stitched line inside.
    inner = ("M%s %s Q%s %s %s %s" % (f(x0 + 12), f(top + bow + 9), f(w / 2.0), f(top - bow + 9), f(x1 - 12),
                                      f(top + bow + 9)))
    svg.add(path(inner, 'fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.55" stroke-dasharray="10 8"'))
    lower = ("M%s %s Q%s %s %s %s" % (f(x0 + 12), f(bot + bow - 9), f(w / 2.0), f(bot - bow - 9), f(x1 - 12),
                                      f(bot + bow - 9)))
    svg.add(path(lower, 'fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.35" stroke-dasharray="10 8"'))
    return svg


# ================================================================ buttons

BLUE = dict(base="#3F86F0", light="#9CC8FF", deep="#1E4FB0", line="#163C8A")


def button_blue():
    """The secondary button, 320 x 120 pixels, to slice 40 in, as the green one."""
    return long_button(320, 120, BLUE["base"], BLUE["light"], BLUE["deep"], BLUE["line"], 36)


# ================================================================ hearts

def heart_d(cx, cy, s):
    """A plump heart `s` pixels wide centred on (cx, cy)."""
    k = s / 2.0
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z"
            % (f(cx), f(cy + k * 0.95),
               f(cx - k * 0.35), f(cy + k * 0.62), f(cx - k * 1.02), f(cy + k * 0.2), f(cx - k * 0.98), f(cy - k * 0.32),
               f(cx - k * 0.94), f(cy - k * 0.9), f(cx - k * 0.2), f(cy - k * 1.0), f(cx), f(cy - k * 0.46),
               f(cx + k * 0.2), f(cy - k * 1.0), f(cx + k * 0.94), f(cy - k * 0.9), f(cx + k * 0.98), f(cy - k * 0.32),
               f(cx + k * 1.02), f(cy + k * 0.2), f(cx + k * 0.35), f(cy + k * 0.62), f(cx), f(cy + k * 0.95)))


def glossy_heart(svg, cx, cy, s, base, light, rim, line):
    d = heart_d(cx, cy, s)
    svg.add(path(d, 'fill="%s" opacity="0.3" filter="%s" transform="translate(3 7)"' % (SHADOW, svg.blur(s * 0.03))))
    svg.add(path(d, 'fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                 % (svg.radial(cx, cy, s * 0.6, [(0, light), (0.5, base), (1, rim)], fx=cx - s * 0.2, fy=cy - s * 0.25),
                    line, f(s * 0.035))))
    svg.add(ellipse(cx - s * 0.24, cy - s * 0.24, s * 0.14, s * 0.08,
                    'fill="#FFFFFF" opacity="0.85" transform="rotate(-35 %s %s)"' % (f(cx - s * 0.24), f(cy - s * 0.24))))
    svg.add(circle(cx + s * 0.27, cy - s * 0.28, s * 0.035, 'fill="#FFFFFF" opacity="0.7"'))


RED = PALETTES["red"]


def heart():
    """A life: a glossy red heart, 140 layout units."""
    s = ui_px(140)
    svg = Svg(s, s)
    glossy_heart(svg, s / 2.0, s / 2.0, s * 0.86, RED.base, "#FF9C9C", "#B81E2E", "#7E1426")
    return svg


def heart_broken():
    """No life left: the heart in grey, split by a zigzag crack, its halves
    leaning apart."""
    s = ui_px(140)
    svg = Svg(s, s)
    c = s / 2.0
    crack = [(c, c - s * 0.2), (c - s * 0.06, c - s * 0.06), (c + s * 0.05, c + s * 0.06), (c - s * 0.03, c + s * 0.2),
             (c, c + s * 0.42)]
    for side, angle, dx in ((-1, -8, -6), (1, 8, 6)):
        edge = s if side == 1 else 0
        region = crack + [(edge, c + s * 0.5), (edge, 0)] if side == 1 else crack + [(0, c + s * 0.5), (0, 0)]
        clip = svg.clip(path(polyline_d(region, closed=True)))
        inner = Svg(s, s)
        inner._ids = svg._ids + 50 + side * 10
        glossy_heart(inner, c, c, s * 0.8, "#B9B2C2", "#EEEAF2", "#7E768C", "#5B546A")
        for dfn in inner._defs:
            svg.defs(dfn)
        svg.add('<g transform="translate(%s 0) rotate(%s %s %s)"><g clip-path="%s">%s</g></g>'
                % (f(dx), f(angle), f(c), f(c + s * 0.4), clip, "".join(inner._body)))
    return svg


def heart_plus():
    """A life to win: the red heart with a green plus badge."""
    s = ui_px(140)
    svg = Svg(s, s)
    glossy_heart(svg, s / 2.0 - 6, s / 2.0 + 2, s * 0.8, RED.base, "#FF9C9C", "#B81E2E", "#7E1426")
    bx, by, br = s * 0.76, s * 0.74, s * 0.19
    svg.add(circle(bx, by, br + 5, 'fill="#FFFFFF"'))
    svg.add(circle(bx, by, br, 'fill="%s" stroke="#16652D" stroke-width="3"'
                   % svg.radial(bx, by, br, [(0, "#9BEBA6"), (0.6, "#3CBF5E"), (1, "#1F8A3E")],
                                fx=bx - br * 0.3, fy=by - br * 0.4)))
    svg.add(glyphs("+", bx + 1, by + 1, br * 1.25, "#FFFFFF", 0.26))
    return svg


# ================================================================ the chest

WOOD = dict(light="#D99A5B", base="#B8733A", deep="#8A4E22", line="#5E3214")
BAND = dict(light="#FFF3B0", base="#FFCC33", deep="#D08C10", line="#8A5A00")


def chest_base():
    """The chest's box, 200 x 120 layout units: wood planks in gold bands,
    with the lock plate on its front."""
    w, h = ui_px(200), ui_px(120)
    svg = Svg(w, h)
    x0, y0, x1, y1 = 14, 8, w - 14, h - 16
    svg.add(ellipse(w / 2.0, h - 12, w * 0.44, 10, 'fill="%s" opacity="0.3" filter="%s"' % (SHADOW, svg.blur(4))))
    svg.add(rrect(x0, y0, x1 - x0, y1 - y0, 16, 'fill="%s" stroke="%s" stroke-width="4"'
                  % (svg.linear(0, y0, 0, y1, [(0, WOOD["light"]), (0.4, WOOD["base"]), (1, WOOD["deep"])]),
                     WOOD["line"])))
    for y in (y0 + (y1 - y0) * 0.36, y0 + (y1 - y0) * 0.68):
        svg.add(path("M%s %s L%s %s" % (f(x0 + 8), f(y), f(x1 - 8), f(y)),
                     'stroke="%s" stroke-width="3" opacity="0.5"' % WOOD["line"]))
    for bx in (x0 + 30, x1 - 58):
        svg.add(rrect(bx, y0 - 2, 28, y1 - y0 + 4, 6, 'fill="%s" stroke="%s" stroke-width="3"'
                      % (svg.linear(bx, 0, bx + 28, 0, [(0, BAND["light"]), (0.5, BAND["base"]), (1, BAND["deep"])]),
                         BAND["line"])))
    cx = w / 2.0
    svg.add(rrect(cx - 26, y0 - 4, 52, 58, 10, 'fill="%s" stroke="%s" stroke-width="3"'
                  % (svg.linear(0, y0, 0, y0 + 58, [(0, BAND["light"]), (0.5, BAND["base"]), (1, BAND["deep"])]),
                     BAND["line"])))
    svg.add(circle(cx, y0 + 20, 8, 'fill="%s"' % BAND["line"]))
    svg.add(path("M%s %s L%s %s" % (f(cx), f(y0 + 24), f(cx), f(y0 + 40)),
                 'stroke="%s" stroke-width="7" stroke-linecap="round"' % BAND["line"]))
    return svg


def chest_lid():
    """The lid, 210 x 90 layout units, a rounded arch in the same wood and
    bands; its hinge is its lower edge."""
    w, h = ui_px(210), ui_px(90)
    svg = Svg(w, h)
    x0, x1, y1 = 10, w - 10, h - 6
    d = ("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z"
         % (f(x0), f(y1), f(x0), f(h * 0.5), f(x0), f(8), f(w / 2.0), f(8), f(x1), f(8), f(x1), f(h * 0.5)))
    d += " L%s %s Z" % (f(x1), f(y1))
    arch = ("M%s %s L%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s Z"
            % (f(x0), f(y1), f(x0), f(h * 0.5), f(x0), f(2), f(w * 0.3), f(4), f(w / 2.0), f(4),
               f(w * 0.7), f(4), f(x1), f(2), f(x1), f(h * 0.5), f(x1), f(y1)))
    svg.add(path(arch, 'fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"'
                 % (svg.linear(0, 0, 0, y1, [(0, WOOD["light"]), (0.6, WOOD["base"]), (1, WOOD["deep"])]),
                    WOOD["line"])))
    clip = svg.clip(path(arch))
    bands = ""
    for bx in (x0 + 34, x1 - 62):
        bands += rrect(bx, -4, 28, h + 8, 0, 'fill="%s" stroke="%s" stroke-width="3"'
                       % (svg.linear(bx, 0, bx + 28, 0, [(0, BAND["light"]), (0.5, BAND["base"]), (1, BAND["deep"])]),
                          BAND["line"]))
    svg.add('<g clip-path="%s">%s</g>' % (clip, bands))
    svg.add(path("M%s %s C%s %s %s %s %s %s" % (f(x0 + 14), f(h * 0.45), f(x0 + 16), f(14), f(w * 0.3), f(14),
                                                 f(w * 0.45), f(13)),
                 'fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.45" stroke-linecap="round"'))
    return svg


def chest_glow():
    """The light that pours out of the open chest: a warm glow with rays."""
    s = ui_px(280)
    svg = Svg(s, s)
    c = s / 2.0
    svg.add(circle(c, c, c, 'fill="%s"' % svg.radial(c, c, c, [(0, "#FFFFFF", 0.95), (0.3, "#FFF2A8", 0.7),
                                                              (1, "#FFD84A", 0.0)])))
    for i in range(10):
        a = -90 + 36 * i
        pts = [(c, c), polar(c, c, c, a - 6), polar(c, c, c, a + 6)]
        svg.add(path(polyline_d(pts, closed=True), 'fill="#FFFFFF" opacity="0.35"'))
    return svg


def chest_locked():
    """The chest not on offer: the closed chest, greyed, with a padlock."""
    w, h = ui_px(210), ui_px(190)
    svg = Svg(w, h)
    base = chest_base()
    lid = chest_lid()
    grey = svg.uid("grey")
    svg.defs('<filter id="%s"><feColorMatrix type="saturate" values="0.1"/>'
             '<feComponentTransfer><feFuncR type="linear" slope="0.8" intercept="0.12"/>'
             '<feFuncG type="linear" slope="0.8" intercept="0.12"/><feFuncB type="linear" slope="0.8" intercept="0.16"/>'
             '</feComponentTransfer></filter>' % grey)
    for part in (base, lid):
        for dfn in part._defs:
            svg.defs(dfn.replace('id="', 'id="l').replace("url(#", "url(#l"))
    body = "".join(b.replace("url(#", "url(#l") for b in base._body)
    top = "".join(b.replace("url(#", "url(#l") for b in lid._body)
    svg.add('<g filter="url(#%s)"><g transform="translate(%s %s)">%s</g><g transform="translate(0 %s)">%s</g></g>'
            % (grey, f((w - base.width) / 2.0), f(h - base.height), body, f(h - base.height - lid.height + 14), top))
    # The padlock over the front.
    cx, cy = w / 2.0, h - base.height + 30
    svg.add(path("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (f(cx - 22), f(cy), f(cx - 22), f(cy - 20), f(22), f(22),
                                                            f(cx + 22), f(cy - 20), f(cx + 22), f(cy)),
                 'fill="none" stroke="#5B546A" stroke-width="11" stroke-linecap="round"'))
    svg.add(rrect(cx - 36, cy - 4, 72, 60, 12, 'fill="%s" stroke="#4A4458" stroke-width="3"'
                  % svg.linear(0, cy, 0, cy + 60, [(0, "#C9C2D6"), (1, "#8A8298")])))
    svg.add(circle(cx, cy + 22, 8, 'fill="#4A4458"'))
    svg.add(path("M%s %s L%s %s" % (f(cx), f(cy + 24), f(cx), f(cy + 40)),
                 'stroke="#4A4458" stroke-width="7" stroke-linecap="round"'))
    return svg


# ================================================================ booster icons

def ball(svg, colour, cx, cy, r):
    pal = PALETTES[colour]
    sphere_body(svg, pal, cx, cy, r)
    gloss(svg, cx, cy, r)
    outline(svg, pal, cx, cy, r, width=max(2.0, r * 0.05))


def badge(svg, cx, cy, r):
    svg.add(circle(cx + 3, cy + 6, r, 'fill="%s" opacity="0.25" filter="%s"' % (SHADOW, svg.blur(3))))
    svg.add(circle(cx, cy, r, 'fill="%s" stroke="#B8691F" stroke-width="4"'
                   % svg.linear(0, cy - r, 0, cy + r, [(0, "#FFFFFF"), (1, "#FCEBCB")])))


def booster_two():
    """The two-small-bullets booster: a third bubble in the queue, two small
    bubbles side by side in a badge."""
    s = ui_px(110)
    svg = Svg(s, s)
    c = s / 2.0
    badge(svg, c, c, s * 0.45)
    ball(svg, "green", c - s * 0.16, c + s * 0.04, s * 0.17)
    ball(svg, "pink", c + s * 0.16, c + s * 0.04, s * 0.17)
    ball(svg, "blue", c, c - s * 0.19, s * 0.13)
    return svg


def booster_more():
    """The extra-shots booster: a bubble with +3."""
    s = ui_px(110)
    svg = Svg(s, s)
    c = s / 2.0
    badge(svg, c, c, s * 0.45)
    ball(svg, "yellow", c - s * 0.1, c - s * 0.02, s * 0.24)
    svg.add(glyphs("+3", c + s * 0.14, c + s * 0.2, s * 0.3, "#16652D", 0.42))
    svg.add(glyphs("+3", c + s * 0.14, c + s * 0.2, s * 0.3, "#3CBF5E", 0.24))
    return svg


# ================================================================ countdown digits

def digit(n):
    """A countdown digit, 220 layout units tall: thick round figures, gold
    with a dark outline and a white rim, like the shot texts."""
    w, h = ui_px(180), ui_px(220)
    svg = Svg(w, h)
    text = str(n)
    height = h * 0.62
    cx, cy = w / 2.0, h / 2.0
    stroke = height * 0.22

    def layer(colour, width, dx=0.0, dy=0.0, extra=""):
        svg.add(glyphs(text, cx + dx, cy + dy, height, colour, width / height, extra))

    layer("#5A2A00", stroke + 30, 4, 9, 'opacity="0.35"')
    layer("#7A3A00", stroke + 26)
    layer("#FFFFFF", stroke + 14)
    layer(svg.linear(0, cy - height / 2, 0, cy + height / 2, [(0, GOLD["light"]), (0.45, GOLD["base"]),
                                                               (1, GOLD["rim"])]), stroke)
    layer("#FFFFFF", stroke * 0.25, -3, -6, 'opacity="0.6"')
    return svg


# ================================================================ stars of the win

def star_big():
    s = ui_px(150)
    svg = Svg(s, s)
    lit_star(svg, s / 2.0, s / 2.0 + 2, s * 0.45)
    return svg


def star_big_empty():
    svg = star_empty()
    # The same picture as the bar's, drawn for 150 units.
    out = Svg(ui_px(150), ui_px(150))
    k = out.width / float(svg.width)
    for dfn in svg._defs:
        out.defs(dfn)
    out.add('<g transform="scale(%s)">%s</g>' % (f(k), "".join(svg._body)))
    return out


# ================================================================ icons on buttons

def icon_video():
    """Watch a video: a white play sign in a rounded screen."""
    s = ui_px(64)
    svg = Svg(s, s)
    c = s / 2.0
    svg.add(rrect(6, 14, s - 12, s - 26, 12, 'fill="#FFFFFF" stroke="#163C8A" stroke-width="3" opacity="0.95"'))
    tri = [(c - 9, c - 12), (c + 14, c + 1), (c - 9, c + 14)]
    svg.add(path(polyline_d(tri, closed=True), 'fill="#EE4B4B" stroke="#B82436" stroke-width="3" '
                                                'stroke-linejoin="round"'))
    return svg


def icon_home():
    """Home: a white house with a blue door, filling its square."""
    s = ui_px(64)
    svg = Svg(s, s)
    k = s / 64.0
    roof = [(6 * k, 34 * k), (32 * k, 9 * k), (58 * k, 34 * k)]
    svg.add(path(polyline_d([(x + 2, y + 3) for x, y in roof]), 'fill="none" stroke="#163C8A" stroke-width="%s" '
                 'stroke-linecap="round" stroke-linejoin="round" opacity="0.45"' % f(10 * k)))
    svg.add(rrect(15 * k, 30 * k, 34 * k, 26 * k, 4 * k, 'fill="#FFFFFF"'))
    svg.add(rrect(27 * k, 39 * k, 11 * k, 17 * k, 3 * k, 'fill="#3F86F0"'))
    svg.add(path(polyline_d(roof), 'fill="none" stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round" '
                 'stroke-linejoin="round"' % f(9 * k)))
    return svg


def icon_replay():
    """Play again: a round arrow, most of a circle going clockwise."""
    import math
    s = ui_px(64)
    svg = Svg(s, s)
    c, r = s / 2.0, s * 0.28
    a0, a1 = -40.0, 230.0
    x0, y0 = polar(c, c + 2, r, a0)
    x1, y1 = polar(c, c + 2, r, a1)
    arc = "M%s %s A%s %s 0 1 1 %s %s" % (f(x0), f(y0), f(r), f(r), f(x1), f(y1))
    # The head at the arc's end, pointing on round the circle.
    t = math.radians(a1 + 90)
    n = math.radians(a1)
    tip = (x1 + math.cos(t) * r * 0.55, y1 + math.sin(t) * r * 0.55)
    head = [(x1 + math.cos(n) * r * 0.45, y1 + math.sin(n) * r * 0.45), tip,
            (x1 - math.cos(n) * r * 0.45, y1 - math.sin(n) * r * 0.45)]
    for colour, dx, dy, extra in (("#163C8A", 2, 3, 'opacity="0.45"'), ("#FFFFFF", 0, 0, "")):
        svg.add(path(arc, 'fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" transform="translate(%s %s)" %s'
                     % (colour, f(dx), f(dy), extra)))
        svg.add(path(polyline_d(head, closed=True), 'fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round" '
                     'transform="translate(%s %s)" %s' % (colour, colour, f(dx), f(dy), extra)))
    return svg


# ================================================================ the rescued pups

def small_dog_body(pup_set):
    """A pup's body seen from the front, sitting: 120 x 110 layout units,
    with its front paws. The head is a part of its own."""
    p = PUPS[pup_set]
    w, h = ui_px(120), ui_px(110)
    svg = Svg(w, h)
    cx = w / 2.0
    coat = svg.radial(cx - 20, h * 0.35, w * 0.6, [(0, lighten(p["coat"], 0.3)), (0.6, p["coat"]), (1, p["shade"])])
    svg.add(ellipse(cx, h * 0.5, w * 0.34, h * 0.42, 'fill="%s" stroke="%s" stroke-width="3"'
                    % (coat, darken(p["shade"], 0.15))))
    svg.add(ellipse(cx, h * 0.56, w * 0.18, h * 0.26, 'fill="%s" opacity="0.9"' % p["muzzle"]))
    for sx in (-1, 1):
        px_ = cx + sx * w * 0.14
        svg.add(ellipse(px_, h * 0.88, w * 0.1, h * 0.08, 'fill="%s" stroke="%s" stroke-width="3"'
                        % (lighten(p["coat"], 0.15), darken(p["shade"], 0.15))))
        for t in (-1, 0, 1):
            svg.add(path("M%s %s L%s %s" % (f(px_ + t * 6), f(h * 0.86), f(px_ + t * 6), f(h * 0.92)),
                         'stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.5"'
                         % darken(p["shade"], 0.3)))
    if pup_set == 1:
        svg.add(ellipse(cx + w * 0.16, h * 0.36, w * 0.09, h * 0.1, 'fill="%s" opacity="0.9"' % p["patch"]))
    return svg


def small_dog_head(pup_set):
    s = ui_px(120)
    svg = Svg(s, s)
    pup_face(svg, pup_set, s / 2.0, s / 2.0 + 6, s * 0.74)
    return svg


def small_dog_tail(pup_set):
    p = PUPS[pup_set]
    w, h = ui_px(50), ui_px(60)
    svg = Svg(w, h)
    d = "M%s %s C%s %s %s %s %s %s" % (f(10), f(h - 10), f(w * 0.2), f(h * 0.4), f(w * 0.9), f(h * 0.5), f(w - 12),
                                       f(12))
    svg.add(path(d, 'fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"' % darken(p["shade"], 0.15)))
    svg.add(path(d, 'fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"' % p["coat"]))
    return svg


def ground():
    """The little meadow the pups hop on: a soft green mound with tufts."""
    w, h = ui_px(520), ui_px(150)
    svg = Svg(w, h)
    svg.add(ellipse(w / 2.0, h * 0.55, w * 0.48, h * 0.4, 'fill="%s" stroke="#5FA83E" stroke-width="3"'
                    % svg.linear(0, h * 0.15, 0, h * 0.95, [(0, "#C8F09A"), (0.5, "#9BDB6A"), (1, "#7CC24E")])))
    svg.add(ellipse(w * 0.4, h * 0.36, w * 0.3, h * 0.12, 'fill="#FFFFFF" opacity="0.25"'))
    for x, y in ((0.12, 0.55), (0.3, 0.78), (0.62, 0.82), (0.86, 0.56), (0.5, 0.3), (0.74, 0.34)):
        bx, by = w * x, h * y
        svg.add(path("M%s %s l-6 -14 M%s %s l0 -17 M%s %s l6 -14" % (f(bx - 4), f(by), f(bx), f(by), f(bx + 4), f(by)),
                     'stroke="#4E9A34" stroke-width="3.5" stroke-linecap="round"'))
    return svg


def write_all(save):
    for kind in ("red", "gold", "blue"):
        save("popup/ribbon_%s" % kind, ribbon(kind))
    save("popup/button_blue", button_blue())
    save("popup/heart", heart())
    save("popup/heart_broken", heart_broken())
    save("popup/heart_plus", heart_plus())
    save("popup/chest_base", chest_base())
    save("popup/chest_lid", chest_lid())
    save("popup/chest_glow", chest_glow())
    save("popup/chest_locked", chest_locked())
    save("popup/booster_two", booster_two())
    save("popup/booster_more", booster_more())
    for n in range(1, 6):
        save("popup/digit_%d" % n, digit(n))
    save("popup/star_big", star_big())
    save("popup/star_big_empty", star_big_empty())
    save("popup/icon_video", icon_video())
    save("popup/icon_home", icon_home())
    save("popup/icon_replay", icon_replay())
    for n in range(3):
        save("popup/small_dog_body_%d" % n, small_dog_body(n))
        save("popup/small_dog_head_%d" % n, small_dog_head(n))
        save("popup/small_dog_tail_%d" % n, small_dog_tail(n))
    save("popup/ground", ground())


if __name__ == "__main__":
    run_alone(write_all, "popup")

#!/usr/bin/env python3
"""The world map: a page of each land with its winding path, the lands'
props, the level badges (open in each land's colour, and locked), the stars
over them, the highlight, the avatar (its head in a ring is drawn here for the
edge indicator of edge_indicator_art.py too), the clouds and the lives panel.

A page is as tall as the screen (720 x 1280 layout units on a 9:16 phone)
and is drawn at 540 x 960 pixels, the pixels a 540-wide window gives it; the
path follows the one the buttons are laid out on (x = 210 sin(2 pi t), t up
the page from its bottom), so the badges sit on it. The other pictures are
at 1.5 pixels a layout unit, as all the interface is.

    python3 tools/art/map_art.py [OUT_DIR]      (writes OUT_DIR/map/*.svg)
"""

import math
import os
import random
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cannon_dog_art  # noqa: E402
from look import pup_face  # noqa: E402
from svgkit import (Svg, blob_d, circle, darken, ellipse, f, lighten, mix, path, polyline_d, run_alone,  # noqa: E402
                    star_points)
from ui_art import GOLD, glossy_ball, lit_star, round_button, rrect, twinkle, ui_px  # noqa: E402

PAGE_W, PAGE_H = 540, 960
UNITS_W, UNITS_H = 720.0, 1280.0
SWING = 210.0
LEVELS_PER_PAGE = 10

# Each land: its ground and its shading, the light patches of its hills, the
# path's colour and edge, and the accent of its badges.
LANDS = {
    "meadow": dict(top="#9EDC7A", bottom="#7CC95E", hill="#B6E68E", hill_dark="#5FAE48", path="#F6E3B4",
                   edge="#D9B978", accent="#34C05A", accent_light="#9BEBA6", accent_deep="#1F8A3E",
                   line="#16652D"),
    "seaside": dict(top="#8FD8F0", bottom="#F3DFA6", hill="#F7E7B9", hill_dark="#5BBFE0", path="#FFF6DC",
                    edge="#E2C47E", accent="#2F9BEB", accent_light="#9CD6FF", accent_deep="#1E5FB0",
                    line="#163C8A"),
    "autumn": dict(top="#F2B86A", bottom="#D98A4A", hill="#F6C98A", hill_dark="#B8632F", path="#FBE6C2",
                   edge="#C99A5E", accent="#F07A2A", accent_light="#FFC08A", accent_deep="#B8501A",
                   line="#8A3A12"),
    "snow": dict(top="#EAF6FF", bottom="#CFE6F7", hill="#FFFFFF", hill_dark="#A9CBE6", path="#D6E4F0",
                 edge="#9DB8D0", accent="#3FB6F7", accent_light="#A8E4FF", accent_deep="#1F7FB8",
                 line="#165C8A"),
    "candy": dict(top="#FFC9E6", bottom="#F6A8D2", hill="#FFE0F0", hill_dark="#E67FB8", path="#FFF3D6",
                  edge="#E8B6A0", accent="#FF5FA8", accent_light="#FFB3D6", accent_deep="#C8307A",
                  line="#8E1E57"),
    "night": dict(top="#3A4A8C", bottom="#27336A", hill="#4C5FA8", hill_dark="#1E2858", path="#D8D2F0",
                  edge="#9A90C8", accent="#9A55E8", accent_light="#D2B0FF", accent_deep="#6530B0",
                  line="#45207E"),
}
LAND_ORDER = ["meadow", "seaside", "autumn", "snow", "candy", "night"]

# As the game lays the map out (WorldPanelLayout, WorldPanel): a land for a
# run of twelve pages, and above the last page the strip goes on 800 units,
# where the world ends in the land of that page.
LEVEL_COUNT = 1000
PAGES_PER_LAND = 12
END_UNITS = 800.0
END_LAND = LAND_ORDER[((LEVEL_COUNT // LEVELS_PER_PAGE - 1) // PAGES_PER_LAND) % len(LAND_ORDER)]


def path_x(t):
    """The path's x in page pixels at t (0 bottom, 1 top)."""
    return PAGE_W / 2.0 + SWING * math.sin(2 * math.pi * t) * PAGE_W / UNITS_W


def path_y(t):
    return PAGE_H * (1 - t)


def path_points(steps=80, t0=-0.02, t1=1.02):
    return [(path_x(t0 + (t1 - t0) * i / steps), path_y(t0 + (t1 - t0) * i / steps)) for i in range(steps + 1)]


def hill_band(svg, y, height, colour, seed, opacity=1.0):
    """A band of rolling hills across the page, its crest at y (page pixels)."""
    rnd = random.Random(seed)
    pts = []
    n = 6
    for i in range(n + 1):
        x = PAGE_W * i / n
        pts.append((x, y - height * (0.5 + 0.5 * math.sin(i * 1.7 + rnd.uniform(0, 1.2)))))
    d = "M-20 %s" % f(pts[0][1])
    for i in range(1, len(pts)):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        d += " C%s %s %s %s %s %s" % (f(x0 + (x1 - x0) * 0.5), f(y0), f(x0 + (x1 - x0) * 0.5), f(y1), f(x1), f(y1))
    depth = height * 3.0
    d += " L%s %s L-20 %s Z" % (f(PAGE_W + 20), f(y + depth), f(y + depth))
    # The slope fades into the ground below it: no hard lower edge.
    fill = svg.linear(0, y - height, 0, y + depth, [(0, colour, opacity), (0.45, colour, opacity * 0.7),
                                                    (1, colour, 0.0)])
    svg.add(path(d, 'fill="%s"' % fill))


def scatter(svg, land, seed, count, along=None):
    """Small marks of the ground: tufts, pebbles, shells, leaves, flakes,
    sprinkles or stars, kept off the path (the page's, or `along`: t to the
    path's x and y, None where there is no ground)."""
    rnd = random.Random(seed)
    for _ in range(count):
        t = rnd.uniform(0.03, 0.97)
        side = rnd.choice((-1, 1))
        at = along(t) if along is not None else (path_x(t), path_y(t))
        if at is None:
            continue
        x = at[0] + side * rnd.uniform(70, 240)
        if x < 10 or x > PAGE_W - 10:
            continue
        y = at[1] + rnd.uniform(-20, 20)
        c = LANDS[land]
        if land == "meadow":
            for k in (-1, 0, 1):
                svg.add(path("M%s %s q%s -10 %s -16" % (f(x + k * 4), f(y), f(k * 3), f(k * 5)),
                             'stroke="%s" stroke-width="2.4" fill="none" stroke-linecap="round"' % c["hill_dark"]))
            if rnd.random() < 0.4:
                col = rnd.choice(("#FFFFFF", "#FFD23A", "#FF8FC4"))
                for a in range(5):
                    svg.add(circle(x + 9 + 3.2 * math.cos(a * 1.256), y - 14 + 3.2 * math.sin(a * 1.256), 2.4,
                                   'fill="%s"' % col))
                svg.add(circle(x + 9, y - 14, 1.8, 'fill="#F0A020"'))
        elif land == "seaside":
            svg.add(ellipse(x, y, 7, 4.5, 'fill="%s" opacity="0.8"' % darken(c["bottom"], 0.12)))
            if rnd.random() < 0.35:
                svg.add(path("M%s %s l6 -10 l6 10 z" % (f(x + 8), f(y)), 'fill="#FF9F7A"'))
        elif land == "autumn":
            col = rnd.choice(("#E0502A", "#F5A02A", "#B8632F"))
            svg.add(ellipse(x, y, 8, 4, 'fill="%s" transform="rotate(%d %s %s)"'
                            % (col, rnd.randint(-60, 60), f(x), f(y))))
        elif land == "snow":
            svg.add(circle(x, y, rnd.uniform(2, 4), 'fill="#FFFFFF"'))
            svg.add(ellipse(x + 10, y + 4, 12, 4, 'fill="%s" opacity="0.5"' % c["hill_dark"]))
        elif land == "candy":
            col = rnd.choice(("#FFFFFF", "#7FD8FF", "#FFE36B", "#B78BFF"))
            svg.add(rrect(x - 6, y - 2, 12, 4, 2, 'fill="%s" transform="rotate(%d %s %s)"'
                          % (col, rnd.randint(-70, 70), f(x), f(y))))
        else:
            r = rnd.uniform(1.2, 2.6)
            svg.add(path(polyline_d(star_points(x, y, r * 2.2, r * 0.8, 4, 0), closed=True),
                         'fill="#FFF6C8" opacity="%s"' % f(rnd.uniform(0.6, 1.0))))


def land_page(land):
    c = LANDS[land]
    svg = Svg(PAGE_W, PAGE_H)
    # The ground shades from the page's top to its bottom and back, so pages
    # meet with no seam: the middle is the deeper shade.
    g = svg.linear(0, 0, 0, PAGE_H, [(0, c["top"]), (0.5, c["bottom"]), (1, c["top"])])
    svg.add('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (PAGE_W, PAGE_H, g))
    seed = LAND_ORDER.index(land) * 100
    if land == "seaside":
        # The sea along one side, the beach along the other.
        for y0, y1, side in ((0, PAGE_H * 0.5, 1), (PAGE_H * 0.5, PAGE_H, -1)):
            x = PAGE_W if side > 0 else 0
            d = "M%s %s C%s %s %s %s %s %s L%s %s Z" % (
                f(x), f(y0), f(x - side * 150), f(y0 + 60), f(x - side * 160), f(y1 - 60), f(x), f(y1), f(x), f(y0))
            svg.add(path(d, 'fill="%s"' % c["hill_dark"]))
            for k in range(4):
                yy = y0 + (y1 - y0) * (0.2 + 0.2 * k)
                xx = x - side * (60 + 20 * (k % 2))
                svg.add(path("M%s %s q10 -8 20 0 q10 8 20 0" % (f(xx - 20), f(yy)),
                             'stroke="#FFFFFF" stroke-width="3" fill="none" opacity="0.7" stroke-linecap="round"'))
    else:
        for k, (y, h) in enumerate(((PAGE_H * 0.2, 40), (PAGE_H * 0.55, 50), (PAGE_H * 0.88, 36))):
            hill_band(svg, y, h, c["hill"], seed + k, 0.55)
            hill_band(svg, y + h * 0.9, h * 0.6, c["hill_dark"], seed + k + 10, 0.22)
    if land == "night":
        rnd = random.Random(7)
        for _ in range(30):
            x, y = rnd.uniform(0, PAGE_W), rnd.uniform(0, PAGE_H)
            svg.add(circle(x, y, rnd.uniform(0.8, 1.8), 'fill="#FFFFFF" opacity="%s"' % f(rnd.uniform(0.4, 0.9))))
    scatter(svg, land, seed + 50, 70)
    walk(svg, c, polyline_d(path_points()))
    return svg


def walk(svg, c, d):
    """The path along d: a soft shadow, its edge, its face and a row of
    stepping marks."""
    svg.add(path(d, 'fill="none" stroke="#000000" stroke-opacity="0.12" stroke-width="62" stroke-linecap="round" '
                    'transform="translate(3 6)"'))
    svg.add(path(d, 'fill="none" stroke="%s" stroke-width="58" stroke-linecap="round"' % c["edge"]))
    svg.add(path(d, 'fill="none" stroke="%s" stroke-width="48" stroke-linecap="round"' % c["path"]))
    svg.add(path(d, 'fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="8" stroke-linecap="round" '
                    'stroke-dasharray="2 26" transform="translate(-10 -4)"'))
    svg.add(path(d, 'fill="none" stroke="%s" stroke-opacity="0.45" stroke-width="9" stroke-linecap="round" '
                    'stroke-dasharray="1 24"' % c["edge"]))


# ================================================================ the end of the world

END_H = int(round(END_UNITS * PAGE_H / UNITS_H))
# Where the walk ends: the castle's gate, and the path's curve up to it from
# where the last page's path leaves off (the middle of its top), going on as
# that path goes there, so the two meet without a step.
GATE = (PAGE_W / 2.0, 446.0)
END_SLOPE = SWING * 2 * math.pi * (PAGE_W / UNITS_W) / PAGE_H  # x pixels a pixel up, at the page's top
END_PATH = ((PAGE_W / 2.0, END_H), (PAGE_W / 2.0 + 70.0 * END_SLOPE, END_H - 70.0), (PAGE_W / 2.0 - 76.0, 520.0),
            GATE)
# Stone, lit from the top left.
STONE = dict(light="#FFFBF2", base="#F3E3C6", shade="#DCC29A", line="#9A6A3A")


def bezier(points, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = points
    u = 1.0 - t
    return (u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3,
            u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3)


def nest(svg, picture, x, y, w):
    """Another picture drawn into svg with its top left at (x, y), w pixels wide."""
    prefix = svg.uid("n")
    text = picture.text().replace('id="', 'id="%s' % prefix).replace("url(#", "url(#%s" % prefix)
    body = text[text.index(">") + 1:text.rindex("</svg>")]
    h = w * picture.height / picture.width
    svg.add('<svg x="%s" y="%s" width="%s" height="%s" viewBox="0 0 %s %s">%s</svg>'
            % (f(x), f(y), f(w), f(h), f(picture.width), f(picture.height), body))


def stone(svg, x, y, w, h, r=4):
    """A block of the castle's stone: lit on its left, in shade on its right."""
    fill = svg.linear(x, 0, x + w, 0, [(0, STONE["light"]), (0.55, STONE["base"]), (1, STONE["shade"])])
    svg.add(rrect(x, y, w, h, r, 'fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"'
                  % (fill, STONE["line"])))


def battlements(svg, x, y, w, count):
    """Merlons along the top of a wall from (x, y), w wide."""
    step = w / (2 * count - 1)
    for i in range(count):
        stone(svg, x + 2 * i * step, y - step * 0.9, step, step * 1.1, 2)


def roof(svg, cx, base, w, h, c):
    """A pointed roof in the land's colour, lit on its left."""
    fill = svg.linear(cx - w / 2, 0, cx + w / 2, 0, [(0, c["accent_light"]), (0.45, c["accent"]),
                                                      (1, c["accent_deep"])])
    svg.add(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - w / 2 - 6), f(base), f(cx - w * 0.18), f(base - h * 0.5),
                                                        f(cx), f(base - h), f(cx + w * 0.18), f(base - h * 0.5),
                                                        f(cx + w / 2 + 6), f(base)),
                 'fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"' % (fill, c["line"])))


def flag(svg, x, top, colour):
    """A pennant on a pole that stands on (x, top)."""
    svg.add(path("M%s %s V%s" % (f(x), f(top), f(top - 34)), 'stroke="#7A4A22" stroke-width="3.5" '
                                                               'stroke-linecap="round"'))
    svg.add(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(x + 1), f(top - 34), f(x + 16), f(top - 36), f(x + 30),
                                                        f(top - 27), f(x + 16), f(top - 22), f(x + 1), f(top - 20)),
                 'fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"' % (colour, darken(colour, 0.3))))


def window(svg, cx, cy, w, h, pup_set):
    """An arched window with a pup looking out."""
    d = "M%s %s V%s A%s %s 0 0 1 %s %s V%s Z" % (f(cx - w / 2), f(cy + h / 2), f(cy - h / 2 + w / 2), f(w / 2),
                                                 f(w / 2), f(cx + w / 2), f(cy - h / 2 + w / 2), f(cy + h / 2))
    svg.add(path(d, 'fill="%s" stroke="%s" stroke-width="3"'
                 % (svg.linear(0, cy - h / 2, 0, cy + h / 2, [(0, "#7A4A3A"), (1, "#4A2A22")]), STONE["line"])))
    clip = svg.clip(path(d))
    svg.add('<g clip-path="%s">' % clip)
    pup_face(svg, pup_set, cx, cy + h * 0.12, w * 1.05)
    svg.add("</g>")
    svg.add(rrect(cx - w / 2 - 4, cy + h / 2 - 2, w + 8, 7, 3, 'fill="%s" stroke="%s" stroke-width="2"'
                  % (STONE["base"], STONE["line"])))


def castle(svg, c):
    """The pups' castle on the hilltop, its gate where the path ends; the
    three pups look out of its windows."""
    gx, gy = GATE
    svg.add(ellipse(gx + 6, gy + 2, 170, 16, 'fill="#000000" opacity="0.14" filter="%s"' % svg.blur(3)))
    towers = ((gx - 118, 64, 170), (gx + 118, 64, 170))
    for x, w, h in towers:
        stone(svg, x - w / 2, gy - h, w, h)
    # The keep between them, with its tall middle tower.
    stone(svg, gx - 84, gy - 132, 168, 132)
    battlements(svg, gx - 84, gy - 132, 168, 5)
    stone(svg, gx - 38, gy - 206, 76, 76)
    for x, w, h in towers:
        roof(svg, x, gy - h + 2, w, 72, c)
        flag(svg, x, gy - h - 68, "#FF6EB4" if x < gx else "#3FD3F7")
    roof(svg, gx, gy - 204, 76, 76, c)
    flag(svg, gx, gy - 278, "#FFC61A")
    # Joints in the stone, few and faint.
    rnd = random.Random(4)
    for _ in range(18):
        x = gx + rnd.uniform(-200, 200)
        y = gy - rnd.uniform(14, 120)
        inside = abs(x - gx) < 80 or abs(abs(x - gx) - 118) < 26
        if inside and not (abs(x - gx) < 34 and y > gy - 76):
            svg.add(path("M%s %s h%s" % (f(x), f(y), f(rnd.uniform(10, 18))),
                         'stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.35"' % STONE["line"]))
    window(svg, gx - 118, gy - 104, 38, 50, 0)
    window(svg, gx + 118, gy - 104, 38, 50, 1)
    window(svg, gx, gy - 164, 40, 50, 2)
    # The gate, open, warm light inside.
    d = "M%s %s V%s A34 34 0 0 1 %s %s V%s Z" % (f(gx - 34), f(gy), f(gy - 44), f(gx + 34), f(gy - 44), f(gy))
    svg.add(path(d, 'fill="%s" stroke="%s" stroke-width="3"'
                 % (svg.linear(0, gy - 78, 0, gy, [(0, "#FFE9A0"), (1, "#FFC64A")]), STONE["line"])))
    for sx in (-1, 1):
        svg.add(path("M%s %s L%s %s L%s %s L%s %s Z" % (f(gx + sx * 34), f(gy), f(gx + sx * 34), f(gy - 46),
                                                        f(gx + sx * 48), f(gy - 40), f(gx + sx * 48), f(gy + 4)),
                     'fill="#B8763A" stroke="#7A4A22" stroke-width="2.5" stroke-linejoin="round"'))


def trophy_sign(svg, x, base):
    """A signpost by the path with the gold cup of the last level on it."""
    svg.add(ellipse(x + 4, base, 24, 4.5, 'fill="#000000" opacity="0.15"'))
    svg.add(rrect(x - 6, base - 96, 12, 96, 4, 'fill="#9A6A3A" stroke="#6A4020" stroke-width="2.5"'))
    bw, bh = 92, 78
    top = base - 150
    svg.add(rrect(x - bw / 2 + 3, top + 5, bw, bh, 14, 'fill="#000000" opacity="0.18"'))
    svg.add(rrect(x - bw / 2, top, bw, bh, 14, 'fill="%s" stroke="#6A4020" stroke-width="3"'
                  % svg.linear(0, top, 0, top + bh, [(0, "#E8B070"), (1, "#C08040")])))
    cy = top + bh / 2
    gold = svg.linear(x - 24, 0, x + 24, 0, [(0, GOLD["light"]), (0.45, GOLD["base"]), (1, GOLD["rim"])])
    attrs = 'fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"' % (gold, GOLD["line"])
    for sx in (-1, 1):
        svg.add(path("M%s %s q%s 0 %s 12 q0 10 %s 14" % (f(x + sx * 16), f(cy - 22), f(sx * 14), f(sx * 12),
                                                        f(sx * -16)),
                     'fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"' % GOLD["line"]))
    svg.add(path("M%s %s H%s Q%s %s %s %s Q%s %s %s %s Z" % (f(x - 20), f(cy - 26), f(x + 20), f(x + 20), f(cy + 6),
                                                             f(x), f(cy + 8), f(x - 20), f(cy + 6), f(x - 20),
                                                             f(cy - 26)), attrs))
    svg.add(rrect(x - 5, cy + 6, 10, 12, 2, attrs))
    svg.add(rrect(x - 16, cy + 16, 32, 9, 3, attrs))
    svg.add(path(polyline_d(star_points(x, cy - 10, 8, 3.5), closed=True), 'fill="#FFFFFF" opacity="0.85"'))


def world_end():
    """Above the last page: the walk's last stretch, in the last page's
    land, up a hill to the pups' castle under the open sky, with a rainbow,
    floating bubbles and the trophy sign. Its bottom meets the last page's
    top; the view stops at its top."""
    c = LANDS[END_LAND]
    svg = Svg(PAGE_W, END_H)
    horizon = 350.0
    svg.add('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>'
            % (PAGE_W, END_H, svg.linear(0, 0, 0, horizon, [(0, "#8FD0F5"), (0.7, "#CBEBFB"), (1, "#FFF3DA")])))
    gx, gy = GATE
    svg.add(circle(gx, gy - 150, 300, 'fill="%s"' % svg.radial(gx, gy - 150, 300, [
        (0, "#FFFFFF", 0.9), (0.35, "#FFF6C8", 0.55), (1, "#FFF6C8", 0.0)])))
    # A rainbow in the game's colours behind the castle.
    for i, colour in enumerate(("#EE3B3B", "#FFC61A", "#34C05A", "#3FD3F7", "#2F6FEB", "#9A55E8")):
        r = 262 - i * 13
        svg.add(path("M%s %s A%s %s 0 0 1 %s %s" % (f(gx - r), f(horizon + 30), f(r), f(r), f(gx + r),
                                                    f(horizon + 30)),
                     'fill="none" stroke="%s" stroke-width="13.5" opacity="0.42"' % colour))
    rnd = random.Random(11)
    for _ in range(9):
        x, y = rnd.uniform(20, PAGE_W - 20), rnd.uniform(110, horizon - 40)
        if abs(x - gx) > 150:
            svg.add(twinkle(x, y, rnd.uniform(5, 9), 'fill="#FFFFFF" opacity="0.9"'))
    # Far hills on the horizon, paled by the air, then the hill the castle stands on.
    hill_band(svg, horizon + 10, 40, mix(c["hill"], "#CBEBFB", 0.45), 301, 1.0)
    ground = svg.linear(0, horizon - 20, 0, END_H, [(0, c["hill"]), (0.45, c["bottom"]), (1, c["top"])])
    svg.add(path("M-10 %s C%s %s %s %s %s %s L%s %s L-10 %s Z"
                 % (f(horizon + 70), f(PAGE_W * 0.25), f(horizon - 50), f(PAGE_W * 0.75), f(horizon - 50),
                    f(PAGE_W + 10), f(horizon + 70), f(PAGE_W + 10), f(END_H + 2), f(END_H + 2)),
                 'fill="%s"' % ground))
    hill_band(svg, END_H * 0.8, 34, c["hill"], 302, 0.5)
    hill_band(svg, END_H * 0.8 + 30, 20, c["hill_dark"], 303, 0.2)

    def along(t):
        x, y = bezier(END_PATH, 1.0 - t)
        return (x, y) if y > horizon + 40 else None

    scatter(svg, END_LAND, 350, 40, along)
    nest(svg, prop(END_LAND, 0), 8, horizon - 30, 150)
    nest(svg, prop(END_LAND, 1), PAGE_W - 118, horizon - 46, 116)
    # A little past the bottom edge, as the page's path runs past its top.
    lead_in = (END_PATH[0][0] - 20.0 * END_SLOPE, END_H + 20.0)
    walk(svg, c, polyline_d([lead_in] + [bezier(END_PATH, i / 60.0) for i in range(61)]))
    castle(svg, c)
    nest(svg, prop(END_LAND, 2), 40, END_H - 150, 120)
    trophy_sign(svg, PAGE_W - 92, END_H - 6)
    # Bubbles of every colour float up round the castle, as when a level is won.
    for colour, x, y, r in (("red", 70, 150, 16), ("blue", 150, 100, 12), ("green", 470, 120, 15),
                            ("pink", 336, 128, 11), ("yellow", 505, 215, 10), ("purple", 30, 240, 10),
                            ("blue_sky", 115, 205, 9)):
        glossy_ball(svg, colour, x, y, r)
    return svg


# ================================================================ props

def tree(svg, cx, base, crown, trunk, r):
    svg.add(ellipse(cx, base, r * 0.8, r * 0.18, 'fill="#000000" opacity="0.15"'))
    svg.add(rrect(cx - r * 0.13, base - r * 1.1, r * 0.26, r * 1.1, r * 0.08, 'fill="%s"' % trunk))
    for dx, dy, rr in ((-0.35, -1.3, 0.55), (0.35, -1.35, 0.55), (0.0, -1.75, 0.65)):
        fill = svg.radial(cx + (dx - 0.2) * r, base + (dy - 0.25) * r, rr * r * 1.4,
                          [(0, lighten(crown, 0.3)), (0.6, crown), (1, darken(crown, 0.15))])
        svg.add(circle(cx + dx * r, base + dy * r, rr * r, 'fill="%s"' % fill))


def prop(land, k):
    s = ui_px(170)
    svg = Svg(s, s)
    c = LANDS[land]
    cx, base = s / 2.0, s * 0.9
    if land == "meadow":
        if k == 0:
            tree(svg, cx, base, "#49B454", "#8A5A2E", s * 0.24)
        elif k == 1:
            # A little red barn.
            svg.add(ellipse(cx, base, s * 0.34, s * 0.06, 'fill="#000000" opacity="0.15"'))
            svg.add(rrect(cx - s * 0.26, base - s * 0.36, s * 0.52, s * 0.36, 6, 'fill="#E0503A" stroke="#9A2A1E" '
                                                                                 'stroke-width="3"'))
            svg.add(path("M%s %s L%s %s L%s %s Z" % (f(cx - s * 0.32), f(base - s * 0.34), f(cx), f(base - s * 0.6),
                                                     f(cx + s * 0.32), f(base - s * 0.34)),
                         'fill="#FFF4E0" stroke="#9A2A1E" stroke-width="3" stroke-linejoin="round"'))
            svg.add(rrect(cx - s * 0.08, base - s * 0.22, s * 0.16, s * 0.22, 3, 'fill="#FFF4E0"'))
        else:
            for dx in (-0.2, 0.0, 0.2):
                svg.add(circle(cx + dx * s, base - s * 0.12 - abs(dx) * s * 0.2, s * 0.16,
                               'fill="%s"' % mix("#5FAE48", "#9EDC7A", 0.3 + dx)))
            for a in range(6):
                svg.add(circle(cx - s * 0.2 + a * s * 0.08, base - s * 0.2 - (a % 2) * s * 0.1, s * 0.025,
                               'fill="#FFD23A"'))
    elif land == "seaside":
        if k == 0:
            # A palm.
            svg.add(path("M%s %s Q%s %s %s %s" % (f(cx), f(base), f(cx - s * 0.1), f(base - s * 0.4), f(cx + s * 0.05),
                                                  f(base - s * 0.7)),
                         'fill="none" stroke="#9A6A3A" stroke-width="%s" stroke-linecap="round"' % f(s * 0.06)))
            for a in (-160, -120, -60, -20, -90):
                x2 = cx + s * 0.05 + s * 0.3 * math.cos(math.radians(a))
                y2 = base - s * 0.7 + s * 0.2 * math.sin(math.radians(a)) + s * 0.1
                svg.add(path("M%s %s Q%s %s %s %s" % (f(cx + s * 0.05), f(base - s * 0.7), f((cx + x2) / 2),
                                                      f(base - s * 0.85), f(x2), f(y2)),
                             'fill="none" stroke="#2FA84A" stroke-width="%s" stroke-linecap="round"' % f(s * 0.06)))
        elif k == 1:
            # A lighthouse.
            svg.add(path("M%s %s L%s %s L%s %s L%s %s Z" % (f(cx - s * 0.14), f(base), f(cx - s * 0.09),
                                                            f(base - s * 0.62), f(cx + s * 0.09), f(base - s * 0.62),
                                                            f(cx + s * 0.14), f(base)),
                         'fill="#FFFFFF" stroke="#2B4A8A" stroke-width="3"'))
            for y in (0.15, 0.38):
                svg.add(rrect(cx - s * 0.13, base - s * (y + 0.1), s * 0.26, s * 0.1, 2, 'fill="#E0503A"'))
            svg.add(rrect(cx - s * 0.12, base - s * 0.76, s * 0.24, s * 0.14, 4, 'fill="#FFE36B" stroke="#2B4A8A" '
                                                                                 'stroke-width="3"'))
        else:
            # A beach ball and a sand castle.
            svg.add(rrect(cx - s * 0.28, base - s * 0.2, s * 0.3, s * 0.2, 4, 'fill="#F0CE7A" stroke="#C9A050" '
                                                                               'stroke-width="2"'))
            for i in range(3):
                svg.add(rrect(cx - s * 0.28 + i * s * 0.11, base - s * 0.27, s * 0.08, s * 0.08, 2,
                              'fill="#F0CE7A" stroke="#C9A050" stroke-width="2"'))
            bx, by, br = cx + s * 0.2, base - s * 0.12, s * 0.12
            for i, col in enumerate(("#EE3B3B", "#FFFFFF", "#2F6FEB", "#FFFFFF", "#FFC61A", "#FFFFFF")):
                a0, a1 = i * 60, (i + 1) * 60
                svg.add(path("M%s %s L%s %s A%s %s 0 0 1 %s %s Z" % (
                    f(bx), f(by), f(bx + br * math.cos(math.radians(a0))), f(by + br * math.sin(math.radians(a0))),
                    f(br), f(br), f(bx + br * math.cos(math.radians(a1))), f(by + br * math.sin(math.radians(a1)))),
                    'fill="%s"' % col))
    elif land == "autumn":
        if k == 0:
            tree(svg, cx, base, "#F07A2A", "#7A4A22", s * 0.24)
        elif k == 1:
            tree(svg, cx, base, "#E0502A", "#7A4A22", s * 0.2)
        else:
            # Pumpkins.
            for dx, r in ((-0.15, 0.13), (0.14, 0.1)):
                x = cx + dx * s
                svg.add(ellipse(x, base - r * s, r * s * 1.2, r * s, 'fill="%s" stroke="#B8501A" stroke-width="3"'
                                % svg.radial(x - r * s * 0.4, base - r * s * 1.4, r * s * 1.6,
                                             [(0, "#FFC08A"), (0.6, "#F07A2A"), (1, "#C8501A")])))
                svg.add(rrect(x - 3, base - r * s * 2.2, 6, r * s * 0.4, 2, 'fill="#5A8A2A"'))
    elif land == "snow":
        if k == 0:
            # A fir with snow.
            for i, w in enumerate((0.34, 0.27, 0.19)):
                y = base - s * (0.15 + i * 0.2)
                svg.add(path("M%s %s L%s %s L%s %s Z" % (f(cx - s * w), f(y), f(cx), f(y - s * 0.3), f(cx + s * w),
                                                         f(y)), 'fill="#2E8A5A"'))
                svg.add(path("M%s %s L%s %s L%s %s Z" % (f(cx - s * w * 0.5), f(y - s * 0.15), f(cx), f(y - s * 0.3),
                                                         f(cx + s * w * 0.5), f(y - s * 0.15)), 'fill="#FFFFFF"'))
            svg.add(rrect(cx - 6, base - s * 0.15, 12, s * 0.15, 2, 'fill="#7A4A22"'))
        elif k == 1:
            # A snowman.
            for r, y in ((0.17, 0.17), (0.12, 0.44)):
                svg.add(circle(cx, base - s * y, s * r, 'fill="%s" stroke="#A9CBE6" stroke-width="3"'
                               % svg.radial(cx - s * r * 0.4, base - s * (y + r * 0.4), s * r * 1.6,
                                            [(0, "#FFFFFF"), (1, "#DCEBF7")])))
            svg.add(circle(cx - 7, base - s * 0.47, 3.5, 'fill="#2A1E1E"'))
            svg.add(circle(cx + 7, base - s * 0.47, 3.5, 'fill="#2A1E1E"'))
            svg.add(path("M%s %s l16 5 l-16 4 z" % (f(cx), f(base - s * 0.43)), 'fill="#F07A2A"'))
            svg.add(rrect(cx - s * 0.13, base - s * 0.34, s * 0.26, 8, 4, 'fill="#EE3B3B"'))
        else:
            svg.add(path(blob_d(cx, base - s * 0.14, s * 0.3, 9, 0.12, 3, 0.45), 'fill="#FFFFFF" '
                                                                                  'stroke="#A9CBE6" stroke-width="3"'))
    elif land == "candy":
        if k == 0:
            # A lollipop.
            svg.add(rrect(cx - 5, base - s * 0.5, 10, s * 0.5, 4, 'fill="#FFFFFF" stroke="#E0B0C8" stroke-width="2"'))
            svg.add(circle(cx, base - s * 0.6, s * 0.2, 'fill="#FF6EB4" stroke="#C8307A" stroke-width="3"'))
            svg.add(path("M%s %s a%s %s 0 1 1 %s 0" % (f(cx - s * 0.1), f(base - s * 0.6), f(s * 0.1), f(s * 0.1),
                                                     f(s * 0.2)),
                         'fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"'))
        elif k == 1:
            # A cupcake.
            svg.add(path("M%s %s L%s %s L%s %s L%s %s Z" % (f(cx - s * 0.22), f(base - s * 0.3), f(cx - s * 0.16),
                                                            f(base), f(cx + s * 0.16), f(base), f(cx + s * 0.22),
                                                            f(base - s * 0.3)),
                         'fill="#7FD8FF" stroke="#3A8AB8" stroke-width="3"'))
            svg.add(path(blob_d(cx, base - s * 0.4, s * 0.24, 8, 0.1, 5, 0.6), 'fill="#FFE0F0" stroke="#E67FB8" '
                                                                                 'stroke-width="3"'))
            svg.add(circle(cx, base - s * 0.58, s * 0.06, 'fill="#EE3B3B"'))
        else:
            for i, col in enumerate(("#FF6EB4", "#FFC61A", "#7FD8FF")):
                svg.add(circle(cx - s * 0.2 + i * s * 0.2, base - s * 0.1, s * 0.1, 'fill="%s" stroke="#FFFFFF" '
                                                                                    'stroke-width="3"' % col))
    else:
        if k == 0:
            # A crescent moon.
            svg.add(circle(cx, base - s * 0.45, s * 0.26, 'fill="#FFE9A0"'))
            svg.add(circle(cx + s * 0.12, base - s * 0.52, s * 0.22, 'fill="%s"' % LANDS["night"]["bottom"]))
        elif k == 1:
            # A little house with a lit window.
            svg.add(rrect(cx - s * 0.22, base - s * 0.32, s * 0.44, s * 0.32, 4, 'fill="#5A4A9A"'))
            svg.add(path("M%s %s L%s %s L%s %s Z" % (f(cx - s * 0.28), f(base - s * 0.3), f(cx), f(base - s * 0.55),
                                                     f(cx + s * 0.28), f(base - s * 0.3)), 'fill="#3A2A6A"'))
            svg.add(rrect(cx - s * 0.07, base - s * 0.24, s * 0.14, s * 0.12, 2, 'fill="#FFE36B"'))
        else:
            for i in range(3):
                x, y, r = cx - s * 0.25 + i * s * 0.25, base - s * (0.3 + 0.15 * (i % 2)), s * (0.06 + 0.02 * i)
                svg.add(path(polyline_d(star_points(x, y, r * 2, r * 0.8), closed=True), 'fill="#FFF6C8"'))
    return svg


# ================================================================ level badges

BUTTON = ui_px(131)


def badge(svg, c, r, base, light, deep, line):
    """A round badge with a white rim and a little depth below it."""
    cy = c + r * 0.05
    svg.add(circle(c + 1, cy + r * 0.16, r * 1.04, 'fill="#1E1430" opacity="0.28" filter="%s"' % svg.blur(3)))
    svg.add(circle(c, cy + r * 0.1, r * 1.02, 'fill="%s"' % deep))
    svg.add(circle(c, cy, r * 1.02, 'fill="#FFFFFF"'))
    face = svg.radial(c, cy, r * 0.86, [(0, light), (0.55, base), (1, darken(base, 0.12))],
                      fx=c - r * 0.3, fy=cy - r * 0.4)
    svg.add(circle(c, cy, r * 0.86, 'fill="%s" stroke="%s" stroke-width="2.5"' % (face, line)))
    hl = svg.linear(0, cy - r * 0.86, 0, cy, [(0, "#FFFFFF", 0.6), (1, "#FFFFFF", 0.0)])
    svg.add(ellipse(c, cy - r * 0.42, r * 0.6, r * 0.34, 'fill="%s"' % hl))


def level_open(land):
    c = LANDS[land]
    svg = Svg(BUTTON, BUTTON)
    badge(svg, BUTTON / 2.0, BUTTON * 0.36, c["accent"], c["accent_light"], c["accent_deep"], c["line"])
    return svg


def level_locked():
    svg = Svg(BUTTON, BUTTON)
    m = BUTTON / 2.0
    r = BUTTON * 0.36
    badge(svg, m, r, "#B9B4C4", "#E4E1EA", "#7C7790", "#6A6580")
    # The padlock.
    cy = m + r * 0.1
    svg.add(path("M%s %s v-10 a14 14 0 0 1 28 0 v10" % (f(m - 14), f(cy - 6)),
                 'fill="none" stroke="#5A5570" stroke-width="7" stroke-linecap="round"'))
    svg.add(rrect(m - 22, cy - 8, 44, 36, 8, 'fill="%s" stroke="#5A5570" stroke-width="3"'
                  % svg.linear(0, cy - 8, 0, cy + 28, [(0, "#FFE08A"), (1, "#E0A830")])))
    svg.add(circle(m, cy + 8, 5, 'fill="#5A5570"'))
    svg.add(rrect(m - 2.5, cy + 9, 5, 11, 2, 'fill="#5A5570"'))
    return svg


def level_star():
    s = ui_px(40)
    svg = Svg(s, s)
    lit_star(svg, s / 2.0, s / 2.0 + 1, s * 0.44)
    return svg


def level_star_empty():
    s = ui_px(38)
    svg = Svg(s, s)
    d = polyline_d(star_points(s / 2.0, s / 2.0 + 1, s * 0.44, s * 0.22), closed=True)
    svg.add(path(d, 'fill="#FFFFFF" fill-opacity="0.75" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"'))
    svg.add(path(d, 'fill="none" stroke="%s" stroke-width="2.2" stroke-linejoin="round"' % GOLD["rim"]))
    return svg


def level_light():
    s = ui_px(210)
    svg = Svg(s, s)
    c = s / 2.0
    glow = svg.radial(c, c, c, [(0, "#FFF6B0", 0.95), (0.45, "#FFE36B", 0.6), (1, "#FFE36B", 0.0)])
    svg.add(circle(c, c, c, 'fill="%s"' % glow))
    for i in range(12):
        a = math.radians(i * 30)
        svg.add(path("M%s %s L%s %s" % (f(c + c * 0.55 * math.cos(a)), f(c + c * 0.55 * math.sin(a)),
                                        f(c + c * 0.9 * math.cos(a)), f(c + c * 0.9 * math.sin(a))),
                     'stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.5"'))
    return svg


# ================================================================ the avatar

def nested_head(svg, x, y, w):
    """The cannon dog's head, as drawn for the cannon, at (x, y) w pixels wide."""
    head = cannon_dog_art.head()
    text = head.text()
    # Its own ids, apart from the picture's it sits in.
    text = text.replace('id="', 'id="hd').replace("url(#", "url(#hd")
    body = text[text.index(">") + 1:text.rindex("</svg>")]
    h = w * head.height / head.width
    svg.add('<svg x="%s" y="%s" width="%s" height="%s" viewBox="0 0 %s %s">%s</svg>'
            % (f(x), f(y), f(w), f(h), f(head.width), f(head.height), body))
    return h


def ears(svg, cx, cy, w):
    for sx in (-1, 1):
        svg.add(ellipse(cx + sx * w * 0.42, cy + w * 0.05, w * 0.14, w * 0.26,
                        'fill="%s" transform="rotate(%d %s %s)"' % (cannon_dog_art.EAR, sx * 18, f(cx + sx * w * 0.42),
                                                                   f(cy + w * 0.05))))


def ring(svg, cx, cy, r, colour, drop):
    """A white disc ringed in colour, its shadow drop pixels lower."""
    svg.add(circle(cx + 2, cy + drop, r, 'fill="#1E1430" opacity="0.25" filter="%s"' % svg.blur(3)))
    svg.add(circle(cx, cy, r, 'fill="#FFFFFF" stroke="%s" stroke-width="4"' % colour))


def ringed_head(svg, cx, cy, r, scale):
    """The dog's head with its ears in the ring of radius r at (cx, cy),
    scale times r wide."""
    hw = r * scale
    ears(svg, cx, cy - r * 0.1, hw)
    hh = hw * cannon_dog_art.px(cannon_dog_art.HEAD_H) / cannon_dog_art.px(cannon_dog_art.HEAD_W)
    nested_head(svg, cx - hw / 2, cy - hh / 2 + 2, hw)


def avatar():
    """The dog's head in a white ring, with a pin under it whose tip is the
    picture's bottom middle (it stands on the level)."""
    w, h = ui_px(112), ui_px(132)
    svg = Svg(w, h)
    cx, r = w / 2.0, w * 0.44
    cy = r + 4
    svg.add(path("M%s %s L%s %s L%s %s Z" % (f(cx - r * 0.45), f(cy + r * 0.7), f(cx), f(h - 2), f(cx + r * 0.45),
                                             f(cy + r * 0.7)),
                 'fill="#FFFFFF" stroke="#C8307A" stroke-width="3" stroke-linejoin="round"'))
    ring(svg, cx, cy, r, "#C8307A", 5)
    svg.add(circle(cx, cy, r * 0.84, 'fill="%s"' % svg.radial(cx, cy - r * 0.3, r, [(0, "#FFF2D6"), (1, "#FFD9A0")])))
    ringed_head(svg, cx, cy, r, 1.5)
    return svg


# ================================================================ clouds and lives

def cloud(k):
    w, h = ui_px(260), ui_px(130)
    svg = Svg(w, h)
    puffs = [((0.3, 0.62, 0.22), (0.52, 0.45, 0.28), (0.74, 0.6, 0.2)),
             ((0.26, 0.6, 0.2), (0.45, 0.5, 0.24), (0.66, 0.48, 0.22), (0.82, 0.62, 0.16)),
             ((0.35, 0.55, 0.26), (0.62, 0.58, 0.24))][k]
    shade = "".join(circle(x * w, y * h + 6, r * w * 0.9, "") for x, y, r in puffs)
    svg.add('<g fill="#8FB8D8" opacity="0.35">%s</g>' % shade)
    body = "".join(circle(x * w, y * h, r * w * 0.9, "") for x, y, r in puffs)
    svg.add('<g fill="%s">%s</g>' % (svg.linear(0, 0, 0, h, [(0, "#FFFFFF"), (1, "#E6F2FB")]), body))
    svg.add(rrect(w * 0.12, h * 0.62, w * 0.76, h * 0.26, h * 0.13, 'fill="#E6F2FB"'))
    return svg


def heart_d(cx, cy, s):
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z"
            % (f(cx), f(cy + s * 0.45), f(cx - s * 0.9), f(cy - s * 0.1), f(cx - s * 0.45), f(cy - s * 0.85), f(cx),
               f(cy - s * 0.35), f(cx + s * 0.45), f(cy - s * 0.85), f(cx + s * 0.9), f(cy - s * 0.1), f(cx),
               f(cy + s * 0.45)))


def lives_panel():
    """The lives on the map: a cream pill sliced 48 in, with the heart at its
    left end (the count goes on the heart, the countdown on the pill)."""
    w, h = ui_px(264), ui_px(96)
    svg = Svg(w, h)
    svg.add(rrect(4, 10, w - 8, h - 16, (h - 16) / 2, 'fill="#1E1430" opacity="0.3" filter="%s"' % svg.blur(3)))
    svg.add(rrect(4, 6, w - 8, h - 16, (h - 16) / 2, 'fill="#FFFBF2" stroke="#B8691F" stroke-width="3"'))
    hx, hy, hs = h * 0.55, h * 0.5, h * 0.62
    fill = svg.radial(hx - hs * 0.3, hy - hs * 0.4, hs * 1.2, [(0, "#FFA3A3"), (0.5, "#EE3B3B"), (1, "#B81E2E")])
    svg.add(path(heart_d(hx, hy + 2, hs), 'fill="#8A1328" opacity="0.35" transform="translate(2 4)"'))
    svg.add(path(heart_d(hx, hy, hs), 'fill="%s" stroke="#8A1328" stroke-width="3" stroke-linejoin="round"' % fill))
    svg.add(ellipse(hx - hs * 0.3, hy - hs * 0.3, hs * 0.16, hs * 0.1, 'fill="#FFFFFF" opacity="0.8" '
                                                                         'transform="rotate(-30 %s %s)"'
                    % (f(hx - hs * 0.3), f(hy - hs * 0.3))))
    return svg


def write_all(save):
    for land in LAND_ORDER:
        save("map/land_" + land, land_page(land))
        save("map/level_open_" + land, level_open(land))
        for k in range(3):
            save("map/prop_%s_%d" % (land, k), prop(land, k))
    save("map/world_end", world_end())
    save("map/level_locked", level_locked())
    save("map/level_star", level_star())
    save("map/level_star_empty", level_star_empty())
    save("map/level_light", level_light())
    save("map/avatar", avatar())
    for k in range(3):
        save("map/cloud_%d" % k, cloud(k))
    save("map/lives_panel", lives_panel())


if __name__ == "__main__":
    run_alone(write_all, "map")

#!/usr/bin/env python3
"""The interface pictures: the level's top bar, stars, mission icons, round
buttons, the popup window, the play button and the title scene's pictures.

The interface canvas is 720 x 1280 layout units and its art is drawn for a
1080-pixel-wide phone, so every size here is 1.5 pixels per layout unit.
Nine-sliced pictures keep their corners (and the lip and shadow under them)
inside the borders the code slices them at, and only plain vertical shading
in the parts that stretch.

    python3 tools/art/ui_art.py [OUT_DIR]      (writes OUT_DIR/ui/*.svg)
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from look import PALETTES, COLOURS, gloss, glass_rim, outline, pup_face, sphere_body  # noqa: E402
from svgkit import Svg, circle, darken, ellipse, f, path, polar, polyline_d, run_alone, star_points  # noqa: E402

UI_PIXELS_PER_UNIT = 1.5


def ui_px(units):
    return int(round(units * UI_PIXELS_PER_UNIT))


INK = "#3A2414"           # the interface's dark brown, as its texts
CREAM = "#FFFBF2"
CREAM_DEEP = "#FCEBCB"
CARAMEL = "#F2B45C"
CARAMEL_DEEP = "#D98A32"
CARAMEL_LINE = "#B8691F"


def rrect(x, y, w, h, r, attrs=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (f(x), f(y), f(w), f(h), f(r), attrs)


def rrect_bottom_d(x, y, w, h, r):
    """A rectangle with only its two lower corners rounded."""
    return ("M%s %s L%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s A%s %s 0 0 1 %s %s Z"
            % (f(x), f(y), f(x + w), f(y), f(x + w), f(y + h - r), f(r), f(r), f(x + w - r), f(y + h),
               f(x + r), f(y + h), f(r), f(r), f(x), f(y + h - r)))


def circle_d(cx, cy, r):
    return ("M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z"
            % (f(cx - r), f(cy), f(r), f(r), f(cx + r), f(cy), f(r), f(r), f(cx - r), f(cy)))


# ================================================================ top bar

TOP_BAR_BORDER = 40


def top_bar():
    """The bar across the top of a level, 720 x 140 layout units, sliced 40
    pixels in from every edge. Flush with the top and the sides; a cream face
    for the dark texts, a caramel lip and a soft shadow along its lower edge."""
    w, h = 240, ui_px(140)
    svg = Svg(w, h)
    face_bottom, lip_bottom, r = h - 22, h - 12, 18
    svg.add(path(rrect_bottom_d(0, -4, w, lip_bottom + 4 - 2, r),
                 'fill="#3B2A5A" opacity="0.3" filter="%s" transform="translate(0 6)"' % svg.blur(3)))
    svg.add(path(rrect_bottom_d(0, -4, w, lip_bottom + 4, r),
                 'fill="%s"' % svg.linear(0, face_bottom - 20, 0, lip_bottom,
                                          [(0, CARAMEL), (1, CARAMEL_DEEP)])))
    svg.add(path(rrect_bottom_d(0, -4, w, face_bottom + 4, r),
                 'fill="%s"' % svg.linear(0, 0, 0, face_bottom, [(0, "#FFFFFF"), (0.55, CREAM),
                                                                 (1, CREAM_DEEP)])))
    # The rounded edge catches the light just above the lip.
    clip = svg.clip(path(rrect_bottom_d(0, -4, w, face_bottom + 4, r)))
    svg.add('<g clip-path="%s">%s</g>' % (clip, path(rrect_bottom_d(-2, -20, w + 4, face_bottom + 14, r + 4),
                                                       'fill="none" stroke="#FFFFFF" stroke-width="4" '
                                                       'opacity="0.9"')))
    return svg


# ================================================================ stars

GOLD = dict(light="#FFF6B8", base="#FFD12E", rim="#F5A300", line="#C06A00", drop="#A85A00")


def star_shape(cx, cy, outer):
    return polyline_d(star_points(cx, cy, outer, outer * 0.5), closed=True)


def lit_star(svg, cx, cy, outer):
    """A plump gold star with a rounded outline, lit from the top left."""
    d = star_shape(cx, cy, outer)
    width = outer * 0.13
    svg.add(path(d, 'fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" opacity="0.35" '
                    'transform="translate(%s %s)"' % (GOLD["drop"], GOLD["drop"], f(width * 1.6), f(outer * 0.03),
                                                      f(outer * 0.08))))
    fill = svg.radial(cx, cy, outer * 1.05, [(0, GOLD["light"]), (0.45, GOLD["base"]), (1, GOLD["rim"])],
                      fx=cx - outer * 0.3, fy=cy - outer * 0.35)
    svg.add(path(d, 'fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                 % (fill, GOLD["line"], f(width))))
    # A bevel: the inner star a shade lighter, its lower right edge in shade.
    inner = polyline_d(star_points(cx, cy, outer * 0.62, outer * 0.31), closed=True)
    svg.add(path(inner, 'fill="#FFFFFF" opacity="0.22"'))
    svg.add(path(inner, 'fill="none" stroke="#FFFFFF" stroke-width="%s" stroke-linejoin="round" opacity="0.55"'
                 % f(outer * 0.04)))
    svg.add(ellipse(cx - outer * 0.3, cy - outer * 0.32, outer * 0.17, outer * 0.1,
                    'fill="#FFFFFF" opacity="0.9" transform="rotate(-35 %s %s)"'
                    % (f(cx - outer * 0.3), f(cy - outer * 0.32))))
    svg.add(circle(cx + outer * 0.42, cy + outer * 0.05, outer * 0.04, 'fill="#FFFFFF" opacity="0.7"'))


def star():
    s = ui_px(64)
    svg = Svg(s, s)
    lit_star(svg, s / 2.0, s / 2.0 + 1, s * 0.44)
    return svg


def star_empty():
    """The place of a star not yet earned: a star pressed into the bar, in
    shade at its top left and catching the light at its lower right."""
    s = ui_px(64)
    svg = Svg(s, s)
    c, outer = s / 2.0, s * 0.44
    d = star_shape(c, c + 1, outer)
    width = outer * 0.13
    svg.add(path(d, 'fill="none" stroke="#FFFFFF" stroke-width="%s" stroke-linejoin="round" opacity="0.9" '
                    'transform="translate(1.5 2.5)"' % f(width)))
    fill = svg.linear(c - outer, c - outer, c + outer, c + outer, [(0, "#C9B394"), (0.55, "#DCCAAE"), (1, "#E9DCC6")])
    svg.add(path(d, 'fill="%s" stroke="#B79C78" stroke-width="%s" stroke-linejoin="round"' % (fill, f(width))))
    clip = svg.clip(path(d))
    svg.add('<g clip-path="%s">%s</g>' % (clip, path(d, 'fill="none" stroke="#9E825E" stroke-width="%s" '
                                                         'stroke-linejoin="round" opacity="0.45" '
                                                         'transform="translate(3 4)"' % f(width * 1.6))))
    return svg


def twinkle(cx, cy, r, attrs):
    """A four-pointed sparkle."""
    k = r * 0.22
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx), f(cy - r), f(cx + k), f(cy - k), f(cx + r), f(cy), f(cx + k), f(cy + k), f(cx), f(cy + r),
        f(cx - k), f(cy + k), f(cx - r), f(cy), f(cx - k), f(cy - k), f(cx), f(cy - r))
    return path(d, attrs)


def star_burst():
    """Shown over a star once it is earned: rays in the gaps between its
    points and a few sparkles, all outside the star itself."""
    s = ui_px(110)
    svg = Svg(s, s)
    c = s / 2.0
    star_r = ui_px(64) * 0.44
    glow = svg.radial(c, c, c, [(0, "#FFF3A0", 0.0), (0.5, "#FFE15A", 0.0), (0.6, "#FFE15A", 0.35),
                                (1, "#FFE15A", 0.0)])
    svg.add(circle(c, c + 1, c, 'fill="%s"' % glow))
    rays = ""
    for i in range(5):
        a = -90 + 36 + 72 * i
        for spread, r0, r1, wdt in ((0, star_r * 0.95, c * 0.96, 7.0),):
            x0, y0 = polar(c, c + 1, r0, a + spread)
            x1, y1 = polar(c, c + 1, r1, a + spread)
            rays += path("M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1)),
                         'stroke="%s" stroke-width="%s" stroke-linecap="round"'
                         % (svg.linear(x0, y0, x1, y1, [(0, "#FFFFFF", 0.95), (1, "#FFE15A", 0.0)]), f(wdt)))
    svg.add(rays)
    for (a, r, size) in ((-90, 1.22, 11), (-18, 1.3, 7), (162, 1.28, 8), (54, 1.35, 6), (234, 1.3, 6)):
        x, y = polar(c, c + 1, star_r * r, a)
        svg.add(twinkle(x, y, size, 'fill="#FFFFFF" stroke="#FFC21A" stroke-width="1.2" stroke-linejoin="round"'))
    return svg


# ================================================================ round buttons and badges

def round_button(svg, cx, cy, r, base, light, deep, line, lip=None):
    """A round glossy button with a darker lip under it, so it looks pressable."""
    lip = r * 0.12 if lip is None else lip
    svg.add(circle(cx + r * 0.03, cy + lip + r * 0.06, r, 'fill="#2A1E3A" opacity="0.28" filter="%s"'
                   % svg.blur(r * 0.05)))
    svg.add(circle(cx, cy + lip, r, 'fill="%s" stroke="%s" stroke-width="%s"' % (deep, line, f(r * 0.05))))
    face = svg.radial(cx, cy, r, [(0, light), (0.55, base), (1, darken(base, 0.12))],
                      fx=cx - r * 0.35, fy=cy - r * 0.45)
    svg.add(circle(cx, cy, r, 'fill="%s" stroke="%s" stroke-width="%s"' % (face, line, f(r * 0.05))))
    svg.add(circle(cx, cy, r * 0.9, 'fill="none" stroke="#FFFFFF" stroke-width="%s" opacity="0.35"'
                   % f(r * 0.05)))
    # The highlight across the upper half.
    hl = svg.linear(0, cy - r, 0, cy, [(0, "#FFFFFF", 0.75), (1, "#FFFFFF", 0.0)])
    svg.add(ellipse(cx, cy - r * 0.45, r * 0.68, r * 0.4, 'fill="%s"' % hl))


def icon_shadow(shape_svg, dx, dy, colour, opacity):
    return '<g transform="translate(%s %s)" fill="%s" opacity="%s">%s</g>' % (f(dx), f(dy), colour, f(opacity),
                                                                            shape_svg)


def gear_d(cx, cy, outer, inner, hole, teeth=8):
    pts = []
    step = 360.0 / teeth
    for i in range(teeth):
        a = -90 + step * i
        for da, rr in ((-step * 0.5, inner), (-step * 0.3, inner), (-step * 0.17, outer), (step * 0.17, outer),
                       (step * 0.3, inner)):
            pts.append(polar(cx, cy, rr, a + da))
    return polyline_d(pts, closed=True) + " " + circle_d(cx, cy, hole)


def button_settings():
    s = ui_px(72)
    svg = Svg(s, s)
    c, r = s / 2.0, s * 0.42
    cy = c - r * 0.08
    round_button(svg, c, cy, r, "#3F86F0", "#9CC8FF", "#1E4FB0", "#163C8A")
    gear = gear_d(c, cy, r * 0.62, r * 0.47, r * 0.2)
    svg.add(path(gear, 'fill="#163C8A" opacity="0.45" fill-rule="evenodd" transform="translate(2 3)" '
                       'stroke="#163C8A" stroke-width="2" stroke-linejoin="round"'))
    svg.add(path(gear, 'fill="#FFFFFF" fill-rule="evenodd" stroke="#FFFFFF" stroke-width="2" '
                       'stroke-linejoin="round"'))
    return svg


def button_close():
    s = ui_px(96)
    svg = Svg(s, s)
    c, r = s / 2.0, s * 0.4
    cy = c - r * 0.08
    # A white ring sets it off the window it sits on.
    svg.add(circle(c, cy + r * 0.06, r * 1.12, 'fill="#FFFFFF"'))
    round_button(svg, c, cy, r, "#F24B4B", "#FFA3A3", "#B81E2E", "#8A1328")
    k = r * 0.36
    cross = "M%s %s L%s %s M%s %s L%s %s" % (f(c - k), f(cy - k), f(c + k), f(cy + k), f(c + k), f(cy - k),
                                           f(c - k), f(cy + k))
    svg.add(path(cross, 'stroke="#8A1328" stroke-width="%s" stroke-linecap="round" opacity="0.5" '
                        'transform="translate(2 3)"' % f(r * 0.24)))
    svg.add(path(cross, 'stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round"' % f(r * 0.24)))
    return svg


def medallion(svg, cx, cy, r, light, base, rim):
    """The round badge of a mission icon: a white rim round a lit disc."""
    svg.add(circle(cx + r * 0.04, cy + r * 0.1, r, 'fill="#3B2A5A" opacity="0.25" filter="%s"' % svg.blur(r * 0.05)))
    svg.add(circle(cx, cy, r, 'fill="%s" stroke="%s" stroke-width="%s"'
                   % (svg.linear(0, cy - r, 0, cy + r, [(0, "#FFFFFF"), (1, "#E6DCCB")]), darken(rim, 0.1),
                      f(r * 0.04))))
    inner = r * 0.84
    svg.add(circle(cx, cy, inner, 'fill="%s"' % svg.radial(cx, cy, inner, [(0, light), (0.6, base), (1, rim)],
                                                          fx=cx - inner * 0.35, fy=cy - inner * 0.4)))


# The mission icons are drawn at the size the mission popup shows them (it
# gives them their own size, 150 units); the level's bar shows them smaller.
MISSION_ICON = ui_px(150)


def mission_dog():
    s = MISSION_ICON
    svg = Svg(s, s)
    c, r = s / 2.0, s * 0.44
    medallion(svg, c, c - 2, r, "#E8F7FF", "#A9DDF7", "#6DB8E6")
    pup_face(svg, 0, c, c + 3, r * 1.28)
    return svg


def gem(svg, cx, cy, size):
    """The game's diamond, `size` pixels wide, drawn as in the grid."""
    k = size / 84.0
    ox, oy = cx - 50 * k, cy - 55 * k

    def p(x, y):
        return ox + x * k, oy + y * k

    top_l, top_r, left, right, tip = p(30, 18), p(70, 18), p(8, 40), p(92, 40), p(50, 92)
    mid_l, mid_r, mid = p(30, 40), p(70, 40), p(50, 40)
    facets = [([top_l, top_r, mid_r, mid_l], "#C9F6FF"), ([top_l, mid_l, left], "#8EE6FA"),
              ([top_r, right, mid_r], "#4FC8EC"), ([left, mid_l, tip], "#6ED8F5"), ([mid_l, mid, tip], "#A9EEFF"),
              ([mid, mid_r, tip], "#3FB8E6"), ([mid_r, right, tip], "#1F96CF")]
    edge = [top_l, top_r, right, tip, left]
    svg.add(path(polyline_d([(x + 2 * k, y + 4 * k) for x, y in edge], closed=True),
                 'fill="#0E5F8A" opacity="0.3" stroke="#0E5F8A" stroke-width="%s" stroke-linejoin="round"' % f(6 * k)))
    for pts, colour in facets:
        svg.add(path(polyline_d(pts, closed=True), 'fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                     % (colour, colour, f(0.8 * k))))
    svg.add(path(polyline_d([left, right]) + " " + polyline_d([mid_l, tip, mid_r]) + " " + polyline_d([mid, tip]),
                 'fill="none" stroke="#FFFFFF" stroke-width="%s" opacity="0.7" stroke-linejoin="round"' % f(1.6 * k)))
    svg.add(path(polyline_d(edge, closed=True), 'fill="none" stroke="#13739F" stroke-width="%s" '
                 'stroke-linejoin="round"' % f(4 * k)))
    gx, gy = p(28, 26)
    svg.add(path(polyline_d(star_points(gx, gy, 9 * k, 2.2 * k, 4, -90), closed=True), 'fill="#FFFFFF"'))


def mission_diamond():
    s = MISSION_ICON
    svg = Svg(s, s)
    c, r = s / 2.0, s * 0.44
    medallion(svg, c, c - 2, r, "#FBF3FF", "#DCC8F5", "#AE92DE")
    gem(svg, c, c - 1, r * 1.35)
    return svg


# ================================================================ panel and long buttons

PANEL_BORDER = 48


def panel():
    """The popup window, sliced 48 pixels in: a caramel frame with a lip round
    a cream face. 400 x 200 pixels; every corner keeps within its border."""
    w, h = 400, 200
    svg = Svg(w, h)
    x0, y0, fw, fh, r = 8, 6, w - 16, 176, 30
    svg.add(rrect(x0, y0 + 10, fw, fh, r, 'fill="#1E1430" opacity="0.35" filter="%s"' % svg.blur(4)))
    svg.add(rrect(x0, y0 + 8, fw, fh, r, 'fill="%s" stroke="%s" stroke-width="3"' % (CARAMEL_DEEP, CARAMEL_LINE)))
    svg.add(rrect(x0, y0, fw, fh, r, 'fill="%s" stroke="%s" stroke-width="3"'
                  % (svg.linear(0, y0, 0, y0 + fh, [(0, "#FFD58A"), (0.5, CARAMEL), (1, "#E89A42")]),
                     CARAMEL_LINE)))
    svg.add(rrect(x0 + 4, y0 + 3.5, fw - 8, fh - 8, r - 4, 'fill="none" stroke="#FFFFFF" stroke-width="2.5" '
                                                           'opacity="0.55"'))
    inset = 12
    fx, fy, iw, ih, ir = x0 + inset, y0 + inset, fw - 2 * inset, fh - 2 * inset, r - inset + 2
    svg.add(rrect(fx, fy, iw, ih, ir, 'fill="%s" stroke="%s" stroke-width="2"'
                  % (svg.linear(0, fy, 0, fy + ih, [(0, CREAM_DEEP), (0.12, CREAM), (1, "#FFF4DE")]), CARAMEL_LINE)))
    # The face sits a little below the frame: a soft shade under its top edge.
    clip = svg.clip(rrect(fx, fy, iw, ih, ir))
    svg.add('<g clip-path="%s">%s</g>' % (clip, rrect(fx - 6, fy - 10, iw + 12, 16, ir,
                                                       'fill="%s" opacity="0.35" filter="%s"'
                                                       % (CARAMEL_DEEP, svg.blur(3)))))
    return svg


def long_button(w, h, base, light, deep, line, r):
    """A wide button with a little depth: a lit face over a darker lip."""
    svg = Svg(w, h)
    lip = max(8.0, h * 0.06)
    face_h = h - lip - 14
    svg.add(rrect(6, 4 + lip + 4, w - 12, face_h, r, 'fill="#1E1430" opacity="0.3" filter="%s"' % svg.blur(3)))
    svg.add(rrect(6, 4 + lip, w - 12, face_h, r, 'fill="%s" stroke="%s" stroke-width="3"' % (deep, line)))
    svg.add(rrect(6, 4, w - 12, face_h, r, 'fill="%s" stroke="%s" stroke-width="3"'
                  % (svg.linear(0, 4, 0, 4 + face_h, [(0, light), (0.5, base), (1, darken(base, 0.1))]), line)))
    # A gloss band across the top half and a thin lit rim.
    svg.add(rrect(6 + r * 0.6, 4 + face_h * 0.08, w - 12 - r * 1.2, face_h * 0.3, face_h * 0.15,
                  'fill="%s"' % svg.linear(0, 4 + face_h * 0.1, 0, 4 + face_h * 0.46,
                                           [(0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0.0)])))
    svg.add(rrect(9.5, 7.5, w - 19, face_h - 7, r - 3, 'fill="none" stroke="#FFFFFF" stroke-width="2" '
                                                       'opacity="0.35"'))
    return svg


GREEN = dict(base="#3CBF5E", light="#9BEBA6", deep="#1F8A3E", line="#16652D")


def button():
    """A general button, 320 x 120 pixels, to slice 40 in."""
    return long_button(320, 120, GREEN["base"], GREEN["light"], GREEN["deep"], GREEN["line"], 36)


def button_play():
    """The title's play button, 360 x 140 layout units, sliced 40 pixels in."""
    return long_button(ui_px(360), ui_px(140), GREEN["base"], GREEN["light"], GREEN["deep"], GREEN["line"], 36)


# ================================================================ title scene

def glossy_ball(svg, colour, cx, cy, r):
    pal = PALETTES[colour]
    sphere_body(svg, pal, cx, cy, r)
    gloss(svg, cx, cy, r)
    outline(svg, pal, cx, cy, r, width=max(2.0, r * 0.04))


def pup_in_bubble(svg, pup_set, colour, cx, cy, r):
    pal = PALETTES[colour]
    sphere_body(svg, pal, cx, cy, r)
    pup_face(svg, pup_set, cx, cy - r * 0.08, r * 1.22)
    glass_rim(svg, pal, cx, cy, r, strength=0.95, tint=0.1)
    gloss(svg, cx, cy, r, strength=0.9)
    outline(svg, pal, cx, cy, r, width=r * 0.035)


def title_dog():
    """Over the game's name: the golden pup, freed, between its two friends
    still in their bubbles, with bubbles of every colour floating round."""
    w, h = ui_px(520), ui_px(360)
    svg = Svg(w, h)
    cx = w / 2.0
    # A soft sunburst behind everything.
    svg.add(circle(cx, 300, 300, 'fill="%s"' % svg.radial(cx, 300, 300, [(0, "#FFFFFF", 0.85), (0.55, "#FFFFFF", 0.35),
                                                                       (1, "#FFFFFF", 0.0)])))
    for i in range(12):
        a = -90 + 30 * i + 15
        p0 = polar(cx, 300, 90, a - 6)
        p1 = polar(cx, 300, 290, a - 9)
        p2 = polar(cx, 300, 290, a + 9)
        p3 = polar(cx, 300, 90, a + 6)
        svg.add(path(polyline_d([p0, p1, p2, p3], closed=True), 'fill="#FFFFFF" opacity="0.28"'))
    small = [("blue", 84, 150, 34), ("purple", 170, 70, 22), ("green", 690, 140, 32), ("red", 610, 64, 24),
             ("blue_sky", 40, 262, 18), ("pink", 742, 250, 20), ("yellow", 270, 34, 16), ("green", 520, 26, 14)]
    for colour, x, y, r in small:
        glossy_ball(svg, colour, x, y, r)
    pup_in_bubble(svg, 1, "blue", 138, 400, 120)
    pup_in_bubble(svg, 2, "pink", w - 138, 400, 120)
    # The freed pup in front, a little larger, with a shadow beneath.
    svg.add(ellipse(cx + 8, 458, 130, 20, 'fill="#3B2A5A" opacity="0.2" filter="%s"' % svg.blur(6)))
    pup_face(svg, 0, cx, 310, 300)
    for x, y, r in ((cx - 225, 185, 13), (cx + 232, 205, 10), (cx + 150, 95, 9)):
        svg.add(twinkle(x, y, r * 1.6, 'fill="#FFFFFF" stroke="#FFC21A" stroke-width="1.5" stroke-linejoin="round"'))
    return svg


def loading(pup_set):
    """A loading picture: pup `pup_set` inside a ring of the seven colours,
    shaded from large to small like a spinner's tail."""
    s = 384
    svg = Svg(s, s)
    c = s / 2.0
    medallion(svg, c, c, 104, "#E8F7FF", "#A9DDF7", "#6DB8E6")
    ring = 142
    names = [name for name, _, _, _, _ in COLOURS]
    for i in range(len(names)):
        k = (i + pup_set * 2) % len(names)
        a = -90 + i * (360.0 / 8)
        r = 40 - i * 3.2
        x, y = polar(c, c, ring, a)
        glossy_ball(svg, names[k], x, y, r)
    pup_face(svg, pup_set, c, c + 10, 150)
    return svg


def write_all(save):
    save("ui/top_bar", top_bar())
    save("ui/star", star())
    save("ui/star_empty", star_empty())
    save("ui/star_burst", star_burst())
    save("ui/mission_dog", mission_dog())
    save("ui/mission_diamond", mission_diamond())
    save("ui/button_settings", button_settings())
    save("ui/button_close", button_close())
    save("ui/panel", panel())
    save("ui/button", button())
    save("ui/button_play", button_play())
    save("ui/title_dog", title_dog())
    for n in range(3):
        save("ui/loading_%d" % n, loading(n))


if __name__ == "__main__":
    run_alone(write_all, "ui")

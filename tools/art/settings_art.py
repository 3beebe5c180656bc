#!/usr/bin/env python3
"""The pictures of the settings, the tutorial and the small popups: the
sound and music switches in their on and off looks, the blue and red long
buttons, the icons on the buttons, the quit, no-connection and closed-level
pictures, the tutorial's focus frame and pointing hand, and the light rays
that turn behind a prize.

Sizes are in interface pixels, 1.5 to a layout unit, as in ui_art.

    python3 tools/art/settings_art.py [OUT_DIR]   (writes OUT_DIR/settings/*.svg)
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from look import glyphs, pup_face  # noqa: E402
from svgkit import Svg, circle, darken, ellipse, f, path, polar, polyline_d, run_alone, star_points  # noqa: E402
from ui_art import long_button, medallion, round_button, rrect, ui_px  # noqa: E402

BLUE = dict(base="#3F86F0", light="#9CC8FF", deep="#1E4FB0", line="#163C8A")
RED = dict(base="#F0584B", light="#FFB0A3", deep="#B8302E", line="#8A1F22")
GREY = dict(base="#B9B2AA", light="#ECE7E1", deep="#8C857D", line="#6E675F")
WHITE = "#FFFFFF"


def icon(svg, d, shade, attrs="", width=None):
    """A white icon with its shade a little down and right, as the light says.
    attrs may say fill="none" for an icon drawn only by its stroke."""
    stroke = ' stroke-width="%s"' % f(width) if width else ""
    hollow = 'fill="none"' in attrs
    shade_fill = "" if hollow else ' fill="%s"' % shade
    face_fill = "" if hollow else ' fill="%s"' % WHITE
    svg.add(path(d, '%s opacity="0.45" transform="translate(2 3)"%s stroke="%s"%s' % (attrs, shade_fill, shade, stroke)))
    svg.add(path(d, '%s%s stroke="%s"%s' % (attrs, face_fill, WHITE, stroke)))


# ================================================================ icons drawn in a box of size s at (x, y)

def speaker_d(cx, cy, k):
    return polyline_d([(cx - 0.42 * k, cy - 0.16 * k), (cx - 0.2 * k, cy - 0.16 * k), (cx + 0.06 * k, cy - 0.4 * k),
                       (cx + 0.06 * k, cy + 0.4 * k), (cx - 0.2 * k, cy + 0.16 * k), (cx - 0.42 * k, cy + 0.16 * k)],
                      closed=True)


def waves_d(cx, cy, k):
    out = ""
    for r in (0.24, 0.42):
        a0x, a0y = polar(cx + 0.08 * k, cy, r * k, -45)
        a1x, a1y = polar(cx + 0.08 * k, cy, r * k, 45)
        out += "M%s %s A%s %s 0 0 1 %s %s " % (f(a0x), f(a0y), f(r * k), f(r * k), f(a1x), f(a1y))
    return out


def note_d(cx, cy, k):
    """Two quavers joined by a beam."""
    out = ""
    for dx in (-0.2, 0.22):
        out += "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z " % (
            f(cx + (dx - 0.13) * k), f(cy + 0.26 * k), f(0.13 * k), f(0.1 * k), f(cx + (dx + 0.13) * k),
            f(cy + 0.26 * k), f(0.13 * k), f(0.1 * k), f(cx + (dx - 0.13) * k), f(cy + 0.26 * k))
    stems = polyline_d([(cx - 0.09 * k, cy + 0.26 * k), (cx - 0.09 * k, cy - 0.3 * k), (cx + 0.33 * k, cy - 0.38 * k),
                        (cx + 0.33 * k, cy + 0.26 * k), (cx + 0.25 * k, cy + 0.26 * k), (cx + 0.25 * k, cy - 0.24 * k),
                        (cx - 0.01 * k, cy - 0.19 * k), (cx - 0.01 * k, cy + 0.26 * k)], closed=True)
    return out + stems


def switch(kind, on):
    """A round switch, 150 layout units: blue and sounding when on, grey and
    crossed through in red when off."""
    s = ui_px(150)
    svg = Svg(s, s)
    c, r = s / 2.0, s * 0.42
    cy = c - r * 0.08
    pal = BLUE if on else GREY
    round_button(svg, c, cy, r, pal["base"], pal["light"], pal["deep"], pal["line"])
    k = r * 1.05
    if kind == "sound":
        icon(svg, speaker_d(c - 0.04 * k, cy, k), pal["line"], 'stroke-linejoin="round"', width=r * 0.04)
        if on:
            icon(svg, waves_d(c - 0.04 * k, cy, k), pal["line"], 'fill="none" stroke-linecap="round"', width=r * 0.1)
    else:
        icon(svg, note_d(c - 0.05 * k, cy, k), pal["line"], 'stroke-linejoin="round"', width=r * 0.03)
    if not on:
        a = polar(c, cy, r * 0.62, 225)
        b = polar(c, cy, r * 0.62, 45)
        d = "M%s %s L%s %s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1]))
        svg.add(path(d, 'stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round"' % f(r * 0.24)))
        svg.add(path(d, 'stroke="#E43B3B" stroke-width="%s" stroke-linecap="round"' % f(r * 0.14)))
    return svg


def coloured_button(pal):
    """A long button, 320 x 120 pixels, sliced 40 in."""
    return long_button(320, 120, pal["base"], pal["light"], pal["deep"], pal["line"], 36)


def small_icon(draw):
    s = ui_px(64)
    svg = Svg(s, s)
    draw(svg, s / 2.0, s / 2.0, s)
    return svg


def draw_rate(svg, c, cy, s):
    d = polyline_d(star_points(c, cy, s * 0.46, s * 0.22), closed=True)
    svg.add(path(d, 'fill="#8A5A00" opacity="0.4" transform="translate(2 3)" stroke="#8A5A00" stroke-width="4" '
                    'stroke-linejoin="round"'))
    svg.add(path(d, 'fill="%s" stroke="#FFF3B0" stroke-width="4" stroke-linejoin="round"'
                 % svg.radial(c, cy, s * 0.5, [(0, "#FFF6B8"), (0.5, "#FFD12E"), (1, "#F5A300")],
                              fx=c - s * 0.15, fy=cy - s * 0.2)))


def draw_policy(svg, c, cy, s):
    """A shield with a tick."""
    k = s * 0.44
    d = ("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z"
         % (f(c), f(cy - k), f(c + k * 0.5), f(cy - k * 0.72), f(c + k * 0.85), f(cy - k * 0.72), f(c + k * 0.85),
            f(cy), f(c + k * 0.8), f(cy + k * 0.62), f(c), f(cy + k), f(c - k * 0.8), f(cy + k * 0.62),
            f(c - k * 0.85), f(cy), f(c - k * 0.85), f(cy - k * 0.72), f(c - k * 0.5), f(cy - k * 0.72), f(c),
            f(cy - k)))
    icon(svg, d, BLUE["line"], 'stroke-linejoin="round"', width=3)
    tick = "M%s %s L%s %s L%s %s" % (f(c - k * 0.38), f(cy + k * 0.02), f(c - k * 0.08), f(cy + k * 0.32),
                                     f(c + k * 0.42), f(cy - k * 0.3))
    svg.add(path(tick, 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"'
                 % (BLUE["deep"], f(k * 0.2))))


def draw_home(svg, c, cy, s):
    k = s * 0.42
    d = polyline_d([(c, cy - k), (c + k, cy - k * 0.05), (c + k * 0.7, cy - k * 0.05), (c + k * 0.7, cy + k * 0.85),
                    (c + k * 0.2, cy + k * 0.85), (c + k * 0.2, cy + k * 0.3), (c - k * 0.2, cy + k * 0.3),
                    (c - k * 0.2, cy + k * 0.85), (c - k * 0.7, cy + k * 0.85), (c - k * 0.7, cy - k * 0.05),
                    (c - k, cy - k * 0.05)], closed=True)
    icon(svg, d, BLUE["line"], 'stroke-linejoin="round"', width=4)


def draw_replay(svg, c, cy, s):
    """A circular arrow going round clockwise."""
    r = s * 0.3
    a0 = polar(c, cy, r, -60)
    a1 = polar(c, cy, r, 230)
    arc = "M%s %s A%s %s 0 1 1 %s %s" % (f(a0[0]), f(a0[1]), f(r), f(r), f(a1[0]), f(a1[1]))
    icon(svg, arc, "#16652D", 'fill="none" stroke-linecap="round"', width=s * 0.13)
    tip = polar(c, cy, r, -60)
    head = polyline_d([(tip[0] + s * 0.17, tip[1] - s * 0.02), (tip[0] - s * 0.1, tip[1] - s * 0.16),
                       (tip[0] - s * 0.02, tip[1] + s * 0.15)], closed=True)
    icon(svg, head, "#16652D", 'stroke-linejoin="round"', width=3)


def draw_quit(svg, c, cy, s):
    """A door left ajar with an arrow leaving it."""
    k = s * 0.4
    door = polyline_d([(c - k * 0.9, cy - k), (c + k * 0.2, cy - k), (c + k * 0.2, cy + k), (c - k * 0.9, cy + k)],
                      closed=True)
    icon(svg, door, RED["line"], 'fill="none" stroke-linejoin="round"', width=s * 0.09)
    arrow = polyline_d([(c - k * 0.35, cy - k * 0.16), (c + k * 0.45, cy - k * 0.16), (c + k * 0.45, cy - k * 0.5),
                        (c + k * 1.05, cy), (c + k * 0.45, cy + k * 0.5), (c + k * 0.45, cy + k * 0.16),
                        (c - k * 0.35, cy + k * 0.16)], closed=True)
    icon(svg, arrow, RED["line"], 'stroke-linejoin="round"', width=3)


def quit_pup():
    """The quit popup's picture: the golden pup in its medallion, sorry to see you go."""
    s = ui_px(150)
    svg = Svg(s, s)
    c, r = s / 2.0, s * 0.44
    medallion(svg, c, c - 2, r, "#FFF1E0", "#FFD3A8", "#F2A65C")
    pup_face(svg, 0, c, c + 4, r * 1.3)
    # A tear under its left eye.
    tx, ty = c - r * 0.3, c + r * 0.12
    svg.add(path("M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z"
                 % (f(tx), f(ty - r * 0.14), f(tx + r * 0.07), f(ty - r * 0.02), f(tx + r * 0.07), f(ty + r * 0.03),
                    f(r * 0.07), f(r * 0.07), f(tx - r * 0.07), f(ty + r * 0.03), f(tx - r * 0.07), f(ty - r * 0.02),
                    f(tx), f(ty - r * 0.14)), 'fill="#7FD0FF" stroke="#2F8FD0" stroke-width="2"'))
    return svg


def no_wifi():
    """Three arcs and a dot, greyed, crossed through in red, in a medallion."""
    s = ui_px(150)
    svg = Svg(s, s)
    c, r = s / 2.0, s * 0.44
    medallion(svg, c, c - 2, r, "#EEF4FF", "#C9D8F2", "#8EA6D6")
    base_y = c + r * 0.42
    for k in (0.28, 0.52, 0.76):
        rr = r * k
        a0 = polar(c, base_y, rr, -135)
        a1 = polar(c, base_y, rr, -45)
        svg.add(path("M%s %s A%s %s 0 0 1 %s %s" % (f(a0[0]), f(a0[1]), f(rr), f(rr), f(a1[0]), f(a1[1])),
                     'fill="none" stroke="#5C6F99" stroke-width="%s" stroke-linecap="round"' % f(r * 0.11)))
    svg.add(circle(c, base_y, r * 0.08, 'fill="#5C6F99"'))
    a = polar(c, c, r * 0.6, 225)
    b = polar(c, c, r * 0.6, 45)
    d = "M%s %s L%s %s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1]))
    svg.add(path(d, 'stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round"' % f(r * 0.22)))
    svg.add(path(d, 'stroke="#E43B3B" stroke-width="%s" stroke-linecap="round"' % f(r * 0.13)))
    return svg


def level_closed():
    """A level that cannot be played: the golden pup, puzzled, with an orange
    question bubble at its ear, in its medallion."""
    s = ui_px(150)
    svg = Svg(s, s)
    c, r = s / 2.0, s * 0.44
    medallion(svg, c, c - 2, r, "#FFF1E0", "#FFD3A8", "#F2A65C")
    pup_face(svg, 0, c - r * 0.08, c + 6, r * 1.2, happy=False)
    bx, by, br = c + r * 0.62, c - r * 0.6, r * 0.34
    round_button(svg, bx, by, br, "#FF9A3C", "#FFD29E", "#C8621A", "#9A4A12", lip=br * 0.08)
    svg.add(glyphs("?", bx, by + br * 0.02, br * 1.05, WHITE, width_ratio=0.2))
    return svg


FOCUS_BORDER = 36


def focus_frame():
    """The tutorial's focus: a glowing gold frame, clear inside, sliced 36 in."""
    s = 120
    svg = Svg(s, s)
    inset, r = 10, 26
    svg.add(rrect(inset - 4, inset - 4, s - 2 * inset + 8, s - 2 * inset + 8, r + 4,
                  'fill="none" stroke="#FFE15A" stroke-width="10" opacity="0.45" filter="%s"' % svg.blur(3)))
    svg.add(rrect(inset, inset, s - 2 * inset, s - 2 * inset, r,
                  'fill="none" stroke="#FFD12E" stroke-width="6"'))
    svg.add(rrect(inset + 3, inset + 3, s - 2 * inset - 6, s - 2 * inset - 6, r - 3,
                  'fill="none" stroke="#FFFFFF" stroke-width="2" opacity="0.8"'))
    return svg


def hand():
    """A pointing hand, its finger down and a little left, in white with a soft outline."""
    w, h = ui_px(110), ui_px(130)
    svg = Svg(w, h)
    skin, line = "#FFFFFF", "#5A3A22"
    # Drawn pointing up, then turned over so the finger points at what is below.
    body = ("M70 190 C52 188 40 176 38 160 L34 120 C33 112 42 108 48 114 L56 128 L58 40 C58 28 78 28 78 40 "
            "L78 100 C80 90 98 90 98 102 L98 108 C100 98 118 98 118 110 L118 116 C120 108 138 108 138 120 "
            "L138 158 C138 178 124 190 104 190 Z")
    g = '<g transform="translate(%s %s) rotate(200) translate(-88 -110) scale(0.95)">' % (f(w / 2.0), f(h / 2.0))
    svg.add(g + path(body, 'fill="#3B2A5A" opacity="0.3" transform="translate(4 6)"') + "</g>")
    svg.add(g + path(body, 'fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"' % (skin, line))
            + path("M78 100 L78 128 M98 108 L98 130 M118 116 L118 132", 'fill="none" stroke="%s" stroke-width="3" '
                   'stroke-linecap="round" opacity="0.5"' % line)
            + ellipse(64, 52, 5, 10, 'fill="#FFD9C2" opacity="0.9"')
            + "</g>")
    return svg


def light_rays():
    """Soft gold rays for behind a prize; they turn slowly."""
    s = ui_px(400)
    svg = Svg(s, s)
    c = s / 2.0
    fade = svg.radial(c, c, c, [(0, "#FFF3A0", 0.9), (0.5, "#FFE15A", 0.45), (1, "#FFE15A", 0.0)])
    rays = ""
    for i in range(12):
        a = 30 * i
        p0 = polar(c, c, c * 0.1, a - 3)
        p1 = polar(c, c, c, a - 9)
        p2 = polar(c, c, c, a + 9)
        p3 = polar(c, c, c * 0.1, a + 3)
        rays += path(polyline_d([p0, p1, p2, p3], closed=True), 'fill="%s"' % fade)
    svg.add(rays)
    svg.add(circle(c, c, c * 0.35, 'fill="%s"' % svg.radial(c, c, c * 0.35, [(0, "#FFFFFF", 0.7),
                                                                           (1, "#FFFFFF", 0.0)])))
    return svg


def write_all(save):
    for kind in ("sound", "music"):
        save("settings/%s_on" % kind, switch(kind, True))
        save("settings/%s_off" % kind, switch(kind, False))
    save("settings/button_blue", coloured_button(BLUE))
    save("settings/button_red", coloured_button(RED))
    save("settings/icon_rate", small_icon(draw_rate))
    save("settings/icon_policy", small_icon(draw_policy))
    save("settings/icon_home", small_icon(draw_home))
    save("settings/icon_replay", small_icon(draw_replay))
    save("settings/icon_quit", small_icon(draw_quit))
    save("settings/quit_pup", quit_pup())
    save("settings/no_wifi", no_wifi())
    save("settings/level_closed", level_closed())
    save("settings/focus_frame", focus_frame())
    save("settings/hand", hand())
    save("settings/light_rays", light_rays())


if __name__ == "__main__":
    run_alone(write_all, "settings")

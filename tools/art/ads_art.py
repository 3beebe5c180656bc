#!/usr/bin/env python3
"""Writes the house ads' SVG art into assets/art/ads: the card, its picture,
the "Ad" badge, the close button, the call-to-action button and the banner
strip with its icon. Run it after changing the look; the SVGs are kept in the
repository like the rest of the art.

    python3 tools/art/ads_art.py [ART_DIR]   (default assets/art)

The pieces are interface art: the canvas is 720 x 1280 layout units, shown
1080 pixels wide on a phone, so they are drawn at 1.5 pixels a layout unit.
Those that stretch are nine-sliced by the game at the borders noted here.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from look import PALETTES, colour_mark, gloss, glass_rim, outline, pup_face, sphere_body  # noqa: E402
from svgkit import Svg, circle, darken, ellipse, f, lighten, path, polyline_d, run_alone, star_points  # noqa: E402

PIXELS_PER_LAYOUT_UNIT = 1.5

def lu(units):
    """Layout units to pixels."""
    return units * PIXELS_PER_LAYOUT_UNIT


# The house ads' own accent: a warm orange that none of the bubble colours is.
ACCENT = "#FF8A1F"
ACCENT_DARK = "#D4600A"
CREAM = "#FFF6E6"
INK = "#3A2614"


def rounded(x, y, w, h, r, attrs=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (f(x), f(y), f(w), f(h), f(r), attrs)


# ================================================================ card

def card():
    """The ad's rounded card with a soft shadow, 200 x 200 pixels, sliced at
    66: the shadow's margin and the 40-pixel corners end inside that."""
    s = 200
    svg = Svg(s, s)
    svg.add(rounded(12, 18, s - 24, s - 28, 40, 'fill="#0B1030" opacity="0.45" filter="%s"' % svg.blur(6)))
    fill = svg.linear(0, 10, 0, s - 14, [(0, "#FFFFFF"), (1, CREAM)])
    svg.add(rounded(12, 10, s - 24, s - 24, 40, 'fill="%s" stroke="#F0DDBE" stroke-width="3"' % fill))
    svg.add(rounded(20, 18, s - 40, s - 40, 33, 'fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.9"'))
    return svg


# ================================================================ the picture

def _bubble(svg, colour, cx, cy, r, mark=True):
    pal = PALETTES[colour]
    sphere_body(svg, pal, cx, cy, r)
    gloss(svg, cx, cy, r)
    outline(svg, pal, cx, cy, r, width=max(2.0, r * 0.045))
    if mark:
        colour_mark(svg, colour, cx, cy + r * 0.48, r * 0.45)


def _sparkle(svg, cx, cy, r, opacity=0.9):
    d = polyline_d(star_points(cx, cy, r, r * 0.28, count=4, rotation=-90), closed=True)
    svg.add(path(d, 'fill="#FFFFFF" opacity="%s"' % f(opacity)))


def illustration():
    """Bubbles round a pup in a bubble over bright hills: 540 x 440 layout units."""
    w, h = lu(540), lu(440)
    svg = Svg(w, h)
    r = 36
    clip = svg.clip(rounded(0, 0, w, h, r))
    svg.add('<g clip-path="%s">' % clip)
    # Sky with a sun's glow at the top left, where the light comes from.
    svg.add(rounded(0, 0, w, h, r, 'fill="%s"' % svg.linear(0, 0, 0, h, [(0, "#58C8FF"), (0.6, "#A8E6FF"),
                                                                            (1, "#E2F7FF")])))
    svg.add(circle(w * 0.1, h * 0.08, h * 0.55, 'fill="%s"' % svg.radial(
        w * 0.1, h * 0.08, h * 0.55, [(0, "#FFFBE0", 0.95), (0.35, "#FFF3B0", 0.5), (1, "#FFF3B0", 0.0)])))
    # Rays of the glow.
    for i in range(7):
        a0 = math.radians(-10 + i * 14)
        a1 = a0 + math.radians(5)
        cx, cy, rr = w * 0.1, h * 0.08, h * 1.1
        svg.add(path("M%s %s L%s %s L%s %s Z" % (f(cx), f(cy), f(cx + rr * math.cos(a0)), f(cy + rr * math.sin(a0)),
                                                 f(cx + rr * math.cos(a1)), f(cy + rr * math.sin(a1))),
                     'fill="#FFFFFF" opacity="0.14"'))
    # Two rows of soft hills.
    svg.add(path("M0 %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s L0 %s Z" % (
        f(h * 0.72), f(w * 0.18), f(h * 0.6), f(w * 0.34), f(h * 0.62), f(w * 0.5), f(h * 0.7),
        f(w * 0.68), f(h * 0.78), f(w * 0.85), f(h * 0.6), f(w), f(h * 0.64), f(w), f(h), f(h)),
        'fill="%s"' % svg.linear(0, h * 0.6, 0, h, [(0, "#C6EBBE"), (1, "#A8DDA0")])))
    svg.add(path("M0 %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s L0 %s Z" % (
        f(h * 0.86), f(w * 0.2), f(h * 0.76), f(w * 0.42), f(h * 0.8), f(w * 0.58), f(h * 0.86),
        f(w * 0.74), f(h * 0.92), f(w * 0.88), f(h * 0.8), f(w), f(h * 0.82), f(w), f(h), f(h)),
        'fill="%s"' % svg.linear(0, h * 0.76, 0, h, [(0, "#7FD37A"), (1, "#4FB45A")])))

    # Bubbles of every colour floating round the middle, bigger to the front.
    spots = [(0.13, 0.3, 46, "red"), (0.3, 0.14, 34, "pink"), (0.84, 0.2, 50, "blue"), (0.68, 0.1, 30, "yellow"),
             (0.9, 0.52, 38, "purple"), (0.12, 0.66, 40, "green"), (0.26, 0.5, 28, "yellow"),
             (0.74, 0.62, 32, "green"), (0.55, 0.88, 24, "pink"), (0.38, 0.86, 30, "blue"),
             (0.96, 0.84, 34, "yellow"), (0.04, 0.9, 30, "purple")]
    for x, y, rr, colour in spots:
        _bubble(svg, colour, w * x, h * y, rr * 1.5, mark=rr >= 34)

    # The hero: a pup seen through a big sky-blue bubble.
    cx, cy, big = w * 0.5, h * 0.47, h * 0.33
    svg.add(ellipse(cx + 8, cy + big + 12, big * 0.8, 16, 'fill="#2E6B3A" opacity="0.22"'))
    pal = PALETTES["blue_sky"]
    sphere_body(svg, pal, cx, cy, big)
    pup_face(svg, 0, cx, cy - big * 0.08, big * 1.25)
    glass_rim(svg, pal, cx, cy, big, strength=0.9, tint=0.08)
    gloss(svg, cx, cy, big, strength=0.95)
    outline(svg, pal, cx, cy, big, width=5)

    for x, y, rr in [(0.36, 0.3, 16), (0.66, 0.34, 12), (0.62, 0.76, 10), (0.2, 0.18, 9), (0.8, 0.42, 11),
                     (0.45, 0.12, 8)]:
        _sparkle(svg, w * x, h * y, rr * 1.5)
    svg.add("</g>")
    # A white edge, as a printed card would have.
    svg.add(rounded(2, 2, w - 4, h - 4, r - 2, 'fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.85"'))
    return svg


# ================================================================ small pieces

def badge():
    """The yellow "Ad" pill, 96 x 52 layout units, sliced at 36 (the text is the game's)."""
    w, h = lu(96), lu(52)
    svg = Svg(w, h)
    rr = (h - 8) / 2
    svg.add(rounded(3, 6, w - 6, h - 8, rr, 'fill="#7A4A00" opacity="0.3"'))
    svg.add(rounded(3, 3, w - 6, h - 8, rr, 'fill="%s" stroke="#C98A00" stroke-width="3"'
                    % svg.linear(0, 3, 0, h - 5, [(0, "#FFE680"), (1, "#FFC61A")])))
    svg.add(rounded(12, 8, w - 24, (h - 8) * 0.32, (h - 8) * 0.16, 'fill="#FFFFFF" opacity="0.45"'))
    return svg


def close_button():
    """A round close button with a white cross, 84 layout units."""
    s = lu(84)
    c = s / 2.0
    svg = Svg(s, s)
    svg.add(circle(c + 2, c + 4, c - 6, 'fill="#0B1030" opacity="0.35"'))
    svg.add(circle(c, c, c - 6, 'fill="%s" stroke="#FFFFFF" stroke-width="5"'
                   % svg.radial(c - 14, c - 16, c, [(0, "#5A6280"), (1, "#262C48")])))
    arm = (c - 6) * 0.42
    d = "M%s %s L%s %s M%s %s L%s %s" % (f(c - arm), f(c - arm), f(c + arm), f(c + arm),
                                         f(c + arm), f(c - arm), f(c - arm), f(c + arm))
    svg.add(path(d, 'fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round"'))
    return svg


def action_button():
    """The orange call to action with a little depth, 380 x 112 layout units, sliced at 60."""
    w, h = lu(380), lu(112)
    svg = Svg(w, h)
    rr = 48
    svg.add(rounded(8, 20, w - 16, h - 26, rr, 'fill="#7A3000" opacity="0.3" filter="%s"' % svg.blur(3)))
    svg.add(rounded(6, 16, w - 12, h - 24, rr, 'fill="%s" stroke="%s" stroke-width="3"' % (ACCENT_DARK,
                                                                                        darken(ACCENT_DARK, 0.2))))
    svg.add(rounded(6, 6, w - 12, h - 24, rr, 'fill="%s" stroke="%s" stroke-width="3"' % (
        svg.linear(0, 6, 0, h - 18, [(0, "#FFC078"), (0.5, "#FF9A3A"), (1, ACCENT)]), darken(ACCENT_DARK, 0.2))))
    svg.add(rounded(30, 14, w - 60, 30, 15, 'fill="#FFFFFF" opacity="0.35"'))
    return svg


def banner():
    """The banner strip's ground, 640 x 100 layout units, sliced at 30: a light
    bar with an orange top edge."""
    w, h = lu(640), lu(100)
    svg = Svg(w, h)
    svg.add(rounded(0, 0, w, h, 18, 'fill="%s"' % svg.linear(0, 0, 0, h, [(0, "#FFFFFF"), (1, "#FFEFD6")])))
    svg.add('<path d="M0 18 A18 18 0 0 1 18 0 L%s 0 A18 18 0 0 1 %s 18 L%s 8 L0 8 Z" fill="%s"/>'
            % (f(w - 18), f(w), f(w), ACCENT))
    svg.add(rounded(1.5, 1.5, w - 3, h - 3, 17, 'fill="none" stroke="%s" stroke-width="3"' % lighten(ACCENT_DARK, 0.3)))
    return svg


def banner_icon():
    """The banner's icon: a pup in a yellow bubble, 80 layout units."""
    s = lu(80)
    c = s / 2.0
    r = c - 3
    svg = Svg(s, s)
    pal = PALETTES["yellow"]
    sphere_body(svg, pal, c, c, r)
    pup_face(svg, 1, c, c - r * 0.08, r * 1.25)
    glass_rim(svg, pal, c, c, r, strength=0.9, tint=0.08)
    gloss(svg, c, c, r, strength=0.9)
    outline(svg, pal, c, c, r, width=3)
    return svg


PICTURES = {
    "card": card,
    "illustration": illustration,
    "badge": badge,
    "close": close_button,
    "button": action_button,
    "banner": banner,
    "banner_icon": banner_icon,
}


def write_all(save_as):
    """Through another script's save, which takes names under assets/art."""
    for name, draw in PICTURES.items():
        save_as("ads/" + name, draw())


if __name__ == "__main__":
    run_alone(write_all, "ads")

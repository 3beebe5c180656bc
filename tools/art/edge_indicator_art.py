#!/usr/bin/env python3
"""The world map's edge indicator: the cannon dog's head in a ring smaller
than the avatar's, with a broad double chevron that points off the screen's
edge, up or down, towards the avatar. The chevron's tip is on the picture's
edge, which the map puts on the screen's edge; the chevrons stand apart from
the ring so the picture never reads as the avatar's pin on a level.

Drawn at 1.5 pixels a layout unit for 72 x 96 units.

    python3 tools/art/edge_indicator_art.py [OUT_DIR]      (writes OUT_DIR/map_edge/*.svg)
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from map_art import ring, ringed_head  # noqa: E402
from svgkit import Svg, f, path, run_alone  # noqa: E402
from ui_art import ui_px  # noqa: E402

PINK = "#FF5FA8"


def chevron_d(cx, tip, half, depth, up):
    """A thick chevron whose point is at (cx, tip), half as wide as `half`."""
    s = -1 if up else 1
    t = depth * 0.55
    return ("M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z"
            % (f(cx - half), f(tip - s * depth), f(cx), f(tip), f(cx + half), f(tip - s * depth),
               f(cx + half), f(tip - s * (depth + t)), f(cx), f(tip - s * t), f(cx - half), f(tip - s * (depth + t))))


def edge_indicator(up):
    w, h = ui_px(72), ui_px(96)
    svg = Svg(w, h)
    cx, r = w / 2.0, w * 0.36
    # The ring at the end away from the edge, the chevrons at the edge.
    cy = h - r - 6 if up else r + 6
    edge = 5 if up else h - 5
    s = -1 if up else 1
    half, depth = r * 0.8, r * 0.42
    for k, alpha in ((0, "1"), (1, "0.7")):
        tip = edge - s * k * depth * 1.25
        svg.add(path(chevron_d(cx, tip, half, depth, up),
                     'fill="%s" fill-opacity="%s" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"'
                     % (PINK, alpha)))
    ring(svg, cx, cy, r, PINK, 3)
    ringed_head(svg, cx, cy, r, 1.45)
    return svg


def write_all(save):
    save("map_edge/up", edge_indicator(True))
    save("map_edge/down", edge_indicator(False))


if __name__ == "__main__":
    run_alone(write_all, "map_edge")

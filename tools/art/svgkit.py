"""Small helpers for writing the game's SVG art: colours, the document, paths.

Everything is in pixels at 200 pixels per world unit, the scale the atlas is
drawn at, so each document's width and height are its final size.
"""

import math
import os
import random
import sys

PIXELS_PER_UNIT = 200


# ---------------------------------------------------------------- writing

def art_folder():
    """assets/art, or the folder the command line names."""
    if len(sys.argv) > 1:
        return sys.argv[1]
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")


def writer(out, written):
    """A save(name, svg) that writes out/name.svg and notes the name."""
    def save(name, svg):
        target = os.path.join(out, name + ".svg")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w") as fh:
            fh.write(svg.text())
        written.append(name)
    return save


def run_alone(write_all, folder, prune=True):
    """One script run by itself: its pictures into the art folder. With prune,
    no SVG is left in its own folder that it did not write (an old picture no
    code names would only take room in the atlas)."""
    out = art_folder()
    written = []
    write_all(writer(out, written))
    here = os.path.join(out, folder)
    for name in sorted(os.listdir(here)) if prune else []:
        if name.endswith(".svg") and folder + "/" + name[:-4] not in written:
            os.remove(os.path.join(here, name))
    print("wrote %d pictures into %s" % (len(written), os.path.normpath(here)))


def px(units):
    """World units to whole pixels."""
    return int(round(units * PIXELS_PER_UNIT))


# ---------------------------------------------------------------- colours

def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(ra[i] + (rb[i] - ra[i]) * t for i in range(3)))


def lighten(c, t):
    return mix(c, "#FFFFFF", t)


def darken(c, t):
    return mix(c, "#000000", t)


def f(v):
    """A number as short SVG text."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ---------------------------------------------------------------- document

class Svg:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._defs = []
        self._body = []
        self._ids = 0

    def uid(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def defs(self, text):
        self._defs.append(text)

    def add(self, text):
        self._body.append(text)

    def text(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
               % (f(self.width), f(self.height), f(self.width), f(self.height))]
        if self._defs:
            out.append("<defs>")
            out.extend(self._defs)
            out.append("</defs>")
        out.extend(self._body)
        out.append("</svg>")
        return "\n".join(out) + "\n"

    # Gradients and clips used everywhere.

    def linear(self, x1, y1, x2, y2, stops, units="userSpaceOnUse"):
        gid = self.uid("lg")
        self.defs('<linearGradient id="%s" gradientUnits="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                  % (gid, units, f(x1), f(y1), f(x2), f(y2), _stops(stops)))
        return "url(#%s)" % gid

    def radial(self, cx, cy, r, stops, fx=None, fy=None, units="userSpaceOnUse"):
        gid = self.uid("rg")
        focus = ""
        if fx is not None:
            focus = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        self.defs('<radialGradient id="%s" gradientUnits="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                  % (gid, units, f(cx), f(cy), f(r), focus, _stops(stops)))
        return "url(#%s)" % gid

    def clip(self, shape):
        cid = self.uid("cp")
        self.defs('<clipPath id="%s">%s</clipPath>' % (cid, shape))
        return "url(#%s)" % cid

    def blur(self, std):
        fid = self.uid("bl")
        self.defs('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                  '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(std)))
        return "url(#%s)" % fid

    def mask(self, content):
        mid = self.uid("mk")
        self.defs('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%s" height="%s">%s</mask>'
                  % (mid, f(self.width), f(self.height), content))
        return "url(#%s)" % mid


def _stops(stops):
    out = []
    for s in stops:
        offset, colour = s[0], s[1]
        opacity = s[2] if len(s) > 2 else 1.0
        extra = "" if opacity >= 1.0 else ' stop-opacity="%s"' % f(opacity)
        out.append('<stop offset="%s" stop-color="%s"%s/>' % (f(offset), colour, extra))
    return "".join(out)


# ---------------------------------------------------------------- shapes

def circle(cx, cy, r, attrs=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), attrs)


def ellipse(cx, cy, rx, ry, attrs=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry), attrs)


def path(d, attrs=""):
    return '<path d="%s" %s/>' % (d, attrs)


def polyline_d(points, closed=False):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if closed else "")


def polar(cx, cy, r, degrees):
    """A point on a circle; angles in screen terms (0 right, 90 down)."""
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def arc_points(cx, cy, rx, ry, a0, a1, steps=None):
    if steps is None:
        steps = max(6, int(abs(a1 - a0) / 6))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def smooth_closed_d(points, tension=1.0):
    """A closed curve through the points (Catmull-Rom turned into Beziers)."""
    n = len(points)
    d = "M%s %s" % (f(points[0][0]), f(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + " Z"


def blob_d(cx, cy, r, count, wobble, seed, squash=1.0):
    rnd = random.Random(seed)
    pts = []
    for i in range(count):
        a = 2 * math.pi * i / count + rnd.uniform(-0.15, 0.15)
        rr = r * (1 + rnd.uniform(-wobble, wobble))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * squash))
    return smooth_closed_d(pts)


def star_points(cx, cy, outer, inner, count=5, rotation=-90):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        pts.append(polar(cx, cy, r, rotation + 180.0 * i / count))
    return pts


def hull_d(centres, r):
    """Outline of the convex hull of equal circles (centres in clockwise order)."""
    n = len(centres)
    normals = []
    for i in range(n):
        (x0, y0), (x1, y1) = centres[i], centres[(i + 1) % n]
        length = math.hypot(x1 - x0, y1 - y0)
        dx, dy = (x1 - x0) / length, (y1 - y0) / length
        normals.append((dy, -dx))
    # In screen coordinates clockwise order turns the normal (dy, -dx) outward.
    d = ""
    for i in range(n):
        cx, cy = centres[i]
        nin = normals[i - 1]
        nout = normals[i]
        start = (cx + nin[0] * r, cy + nin[1] * r)
        end = (cx + nout[0] * r, cy + nout[1] * r)
        d += ("M" if i == 0 else " L") + "%s %s" % (f(start[0]), f(start[1]))
        d += " A%s %s 0 0 1 %s %s" % (f(r), f(r), f(end[0]), f(end[1]))
    return d + " Z"


def transform(x, y, scale=1.0, rotate=0.0):
    t = "translate(%s %s)" % (f(x), f(y))
    if rotate:
        t += " rotate(%s)" % f(rotate)
    if scale != 1.0:
        t += " scale(%s)" % f(scale)
    return t

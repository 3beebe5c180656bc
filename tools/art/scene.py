"""The cannon dog in parts, the scene (background, walls, diamond), the aim
dots and the spark particle."""

from look import COLOURS, Palette, pup_cheeks, pup_eyes, pup_mouth, sphere_fill
from svgkit import Svg, circle, darken, ellipse, f, lighten, path, polar, polyline_d, px, star_points, transform

# The cannon's pup: caramel coat, cream chest and muzzle, dark floppy ears.
COAT = "#DC9A55"
COAT_SHADE = "#B8743A"
COAT_LIGHT = "#F2C48E"
CREAM = "#FCEBCF"
EAR = "#95562A"
COLLAR = "#2F6FEB"


def coat_fill(svg, x0, y0, x1, y1, base=COAT, shade=COAT_SHADE):
    """Coat shading with the light from the top left."""
    return svg.linear(x0, y0, x1, y1, [(0, lighten(base, 0.28)), (0.45, base), (1, shade)])


# ================================================================ cannon dog

def cannon_body():
    """A sitting pup's body, 1.2 x 1.0 units; the head covers its top part."""
    w, h = px(1.2), px(1.0)
    svg = Svg(w, h)
    body = ("M78 16 C96 4 144 4 162 16 C190 36 204 84 214 128 C222 164 210 192 178 196 "
            "L62 196 C30 192 18 164 26 128 C36 84 50 36 78 16 Z")
    svg.add(path(body, 'fill="%s" stroke="%s" stroke-width="3"' % (coat_fill(svg, 30, 10, 210, 196), COAT_SHADE)))
    # Haunches of the folded back legs.
    for sx in (-1, 1):
        hx = 120 + sx * 70
        svg.add(ellipse(hx, 160, 36, 34, 'fill="%s" stroke="%s" stroke-width="2.5"'
                        % (coat_fill(svg, hx - 36, 126, hx + 36, 194), COAT_SHADE)))
        svg.add(ellipse(hx + sx * 6, 188, 28, 11, 'fill="%s" stroke="%s" stroke-width="2.5"' % (CREAM, COAT_SHADE)))
    # Cream chest and belly.
    svg.add(path("M120 60 C150 60 164 100 162 140 C160 176 140 192 120 192 C100 192 80 176 78 140 "
                 "C76 100 90 60 120 60 Z", 'fill="%s"' % svg.linear(0, 60, 0, 192, [(0, "#FFF6E6"), (1, CREAM)])))
    # Collar with its tag, just under the head.
    svg.add(path("M70 66 Q120 92 170 66 L174 80 Q120 108 66 80 Z", 'fill="%s" stroke="%s" stroke-width="2.5" '
                 'stroke-linejoin="round"' % (COLLAR, darken(COLLAR, 0.35))))
    svg.add(path("M74 70 Q120 94 166 70", 'fill="none" stroke="#FFFFFF" stroke-width="2.5" opacity="0.45"'))
    svg.add(circle(120, 104, 13, 'fill="%s" stroke="#B86A00" stroke-width="2.5"'
                   % svg.radial(116, 100, 14, [(0, "#FFF3A6"), (1, "#FFC21A")])))
    svg.add(path(polyline_d(star_points(120, 105, 8, 3.6), closed=True), 'fill="#FFFFFF" opacity="0.8"'))
    return svg


def cannon_head():
    """The face, 1.0 x 0.85 units; the ears are parts of their own."""
    w, h = px(1.0), px(0.85)
    svg = Svg(w, h)
    cx, cy = w / 2.0, h / 2.0 + 2
    svg.add(ellipse(cx, cy, 94, 80, 'fill="%s" stroke="%s" stroke-width="3"'
                    % (svg.radial(cx - 30, cy - 34, 130, [(0, lighten(COAT, 0.35)), (0.55, COAT), (1, COAT_SHADE)],
                                  fx=cx - 40, fy=cy - 44), COAT_SHADE)))
    # A cream blaze down the forehead to the muzzle.
    svg.add(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(cx - 9), f(cy - 76), f(cx), f(cy - 82), f(cx + 9), f(cy - 76), f(cx + 22), f(cy + 6),
        f(cx), f(cy + 12), f(cx - 22), f(cy + 6)), 'fill="%s"' % CREAM))
    face = '<g transform="%s">' % transform(cx, cy + 4, 180)
    face += ellipse(0, 0.17, 0.26, 0.17, 'fill="%s"' % CREAM)
    face += pup_cheeks(0.11, 0.31) + pup_eyes(svg, -0.05, 0.16, 1.0) + pup_mouth(0.09)
    face += "</g>"
    svg.add(face)
    return svg


def cannon_ear(mirror):
    """A floppy ear, 0.3 x 0.5 units, hanging from a pivot near its top."""
    w, h = px(0.3), px(0.5)
    svg = Svg(w, h)
    # The skeleton turns the ears 20 degrees toward the face, so the picture
    # leans outward: at rest the ear hangs straight and leaves the eyes clear.
    shape = "M36 4 C50 5 54 20 50 40 C46 62 38 86 24 95 C12 102 3 92 4 76 C5 54 14 30 22 14 C26 7 30 4 36 4 Z"
    fill = svg.linear(0, 0, 60, 100, [(0, lighten(EAR, 0.25)), (0.5, EAR), (1, darken(EAR, 0.15))])
    g = '<g transform="translate(60 0) scale(-1 1)">' if mirror else "<g>"
    g += path(shape, 'fill="%s" stroke="%s" stroke-width="3"' % (fill, darken(EAR, 0.3)))
    g += path("M36 14 C42 24 40 44 34 60 C28 74 22 82 16 86", 'fill="none" stroke="%s" stroke-width="4" '
              'stroke-linecap="round" opacity="0.45"' % lighten(EAR, 0.4))
    g += "</g>"
    svg.add(g)
    return svg


def cannon_leg(mirror):
    """A front leg, 0.3 x 0.4 units, hanging from near its top; the paw at the bottom."""
    w, h = px(0.3), px(0.4)
    svg = Svg(w, h)
    g = '<g transform="translate(60 0) scale(-1 1)">' if mirror else "<g>"
    # A rounded shoulder on top, so the leg grows out of the body.
    g += path("M10 56 L10 22 C10 -2 50 -2 50 22 L50 56 Z", 'fill="%s"' % coat_fill(svg, 10, 0, 50, 60))
    g += path("M10 56 L10 22 C10 14 13 9 17 6 M50 56 L50 22 C50 14 47 9 43 6", 'fill="none" stroke="%s" '
              'stroke-width="3" stroke-linecap="round"' % COAT_SHADE)
    g += ellipse(30, 62, 26, 15, 'fill="%s" stroke="%s" stroke-width="3"' % (CREAM, COAT_SHADE))
    g += path("M21 58 L21 70 M30 57 L30 72 M39 58 L39 70", 'stroke="%s" stroke-width="2.4" stroke-linecap="round"'
              % COAT_SHADE)
    g += path("M15 20 L15 50", 'stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.35"')
    g += "</g>"
    svg.add(g)
    return svg


def cannon_tail():
    """The tail, 0.45 x 0.2 units: its root on the right, the tip curling up on the left."""
    w, h = px(0.45), px(0.2)
    svg = Svg(w, h)
    shape = "M88 30 C70 26 46 36 24 30 C10 26 2 14 8 4 C18 14 36 12 56 10 C72 8 84 10 88 14 Z"
    svg.add(path(shape, 'fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"'
                 % (coat_fill(svg, 0, 0, 90, 30), COAT_SHADE)))
    svg.add(path("M8 4 C4 14 10 26 22 30 C18 22 14 12 8 4 Z", 'fill="%s"' % CREAM))
    return svg


def cannon_barrel():
    """The cannon, 0.5 x 1.0 units, muzzle up; its pivot is near the bottom."""
    w, h = px(0.5), px(1.0)
    svg = Svg(w, h)
    navy = svg.linear(18, 0, 82, 0, [(0, "#6F8FD8"), (0.35, "#3D5AA6"), (1, "#1E2F66")])
    svg.add(path("M22 40 L78 40 L72 176 Q50 192 28 176 Z", 'fill="%s" stroke="#152450" stroke-width="3" '
                 'stroke-linejoin="round"' % navy))
    gold = svg.linear(10, 0, 90, 0, [(0, "#FFF0A0"), (0.4, "#FFC21A"), (1, "#C98400")])
    for y, half in ((70, 31), (120, 29.5), (160, 28)):
        svg.add('<rect x="%s" y="%s" width="%s" height="12" rx="4" fill="%s" stroke="#9A6400" stroke-width="2"/>'
                % (f(50 - half), f(y), f(half * 2), gold))
    # Muzzle ring and the dark bore.
    svg.add('<rect x="12" y="14" width="76" height="30" rx="12" fill="%s" stroke="#9A6400" stroke-width="3"/>' % gold)
    svg.add(ellipse(50, 18, 27, 8, 'fill="#0E1630" stroke="#9A6400" stroke-width="2"'))
    svg.add(path("M30 50 L30 168", 'stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.35"'))
    svg.add(path(polyline_d(star_points(50, 100, 10, 4.5), closed=True), 'fill="#FFFFFF" opacity="0.85"'))
    return svg


# ================================================================ scene

def background():
    """Sky with rolling hills low down; calm, so the bubbles stand out."""
    w, h = px(5.625), px(10.0)
    svg = Svg(w, h)
    svg.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, svg.linear(0, 0, 0, h, [
        (0, "#86CDF3"), (0.55, "#BDE6F8"), (0.82, "#E6F6FC"), (1, "#F3FAFD")])))
    # The light's glow at the top left.
    svg.add(circle(120, 80, 700, 'fill="%s"' % svg.radial(120, 80, 700, [(0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)])))
    # A few faint clouds.
    for (x, y, s) in ((820, 340, 1.0), (230, 760, 0.8), (900, 1180, 0.7)):
        puffs = "".join(circle(x + dx * s, y + dy * s, r * s) for dx, dy, r in
                        ((-90, 10, 60), (-30, -20, 80), (50, -10, 70), (110, 15, 50), (10, 25, 60)))
        svg.add('<g fill="#FFFFFF" opacity="0.35">%s</g>' % puffs)
    hills = [
        ("#CDEBC6", 1560, [(0, 1700), (220, 1590), (520, 1660), (820, 1570), (1125, 1640)]),
        ("#B4E0A8", 1660, [(0, 1760), (300, 1690), (640, 1770), (900, 1700), (1125, 1740)]),
        ("#9AD391", 1780, [(0, 1850), (260, 1800), (560, 1860), (860, 1790), (1125, 1830)]),
    ]
    for colour, top, pts in hills:
        d = "M%s %s" % (f(pts[0][0] - 40), f(pts[0][1]))
        for i in range(len(pts) - 1):
            (x0, y0), (x1, y1) = pts[i], pts[i + 1]
            mx = (x0 + x1) / 2.0
            d += " C%s %s %s %s %s %s" % (f(mx), f(y0), f(mx), f(y1), f(x1), f(y1))
        d += " L%s %s L%s %s Z" % (f(w + 40), f(h + 10), f(-40), f(h + 10))
        fill = svg.linear(0, top, 0, h, [(0, lighten(colour, 0.2)), (0.3, colour), (1, darken(colour, 0.05))])
        svg.add(path(d, 'fill="%s"' % fill))
        ridge = "M%s %s" % (f(pts[0][0] - 40), f(pts[0][1] + 6))
        for i in range(len(pts) - 1):
            (x0, y0), (x1, y1) = pts[i], pts[i + 1]
            mx = (x0 + x1) / 2.0
            ridge += " C%s %s %s %s %s %s" % (f(mx), f(y0 + 6), f(mx), f(y1 + 6), f(x1), f(y1 + 6))
        svg.add(path(ridge, 'fill="none" stroke="#FFFFFF" stroke-width="6" opacity="0.35" stroke-linecap="round"'))
    return svg


def wall():
    """A rounded pastel column, 0.3 x 10 units, lit from the left."""
    w, h = px(0.3), px(10.0)
    svg = Svg(w, h)
    fill = svg.linear(6, 0, 54, 0, [(0, "#F2EEFF"), (0.35, "#DCD3FA"), (1, "#B6A8EA")])
    svg.add('<rect x="6" y="3" width="48" height="%d" rx="24" fill="%s" stroke="#9C8CD8" stroke-width="3"/>'
            % (h - 6, fill))
    svg.add('<rect x="15" y="24" width="8" height="%d" rx="4" fill="#FFFFFF" opacity="0.6"/>' % (h - 48))
    svg.add('<rect x="40" y="30" width="5" height="%d" rx="2.5" fill="#8E7CD0" opacity="0.25"/>' % (h - 60))
    return svg


def diamond():
    """The game's gem, 0.5 units."""
    s = px(0.5)
    svg = Svg(s, s)
    top_l, top_r = (30, 18), (70, 18)
    left, right = (8, 40), (92, 40)
    tip = (50, 92)
    mid_l, mid_r, mid = (30, 40), (70, 40), (50, 40)
    facets = [
        ([top_l, top_r, mid_r, mid_l], "#C9F6FF"),
        ([top_l, mid_l, left], "#8EE6FA"),
        ([top_r, right, mid_r], "#4FC8EC"),
        ([left, mid_l, tip], "#6ED8F5"),
        ([mid_l, mid, tip], "#A9EEFF"),
        ([mid, mid_r, tip], "#3FB8E6"),
        ([mid_r, right, tip], "#1F96CF"),
    ]
    outline_pts = [top_l, top_r, right, tip, left]
    svg.add(path(polyline_d([(x + 2, y + 4) for x, y in outline_pts], closed=True),
                 'fill="#0E5F8A" opacity="0.25" stroke="#0E5F8A" stroke-width="6" stroke-linejoin="round"'))
    for pts, colour in facets:
        svg.add(path(polyline_d(pts, closed=True), 'fill="%s" stroke="%s" stroke-width="0.8" stroke-linejoin="round"'
                     % (colour, colour)))
    svg.add(path(polyline_d([left, right]) + " " + polyline_d([mid_l, tip, mid_r]) + " " + polyline_d([mid, tip]),
                 'fill="none" stroke="#FFFFFF" stroke-width="1.6" opacity="0.7" stroke-linejoin="round"'))
    svg.add(path(polyline_d(outline_pts, closed=True), 'fill="none" stroke="#13739F" stroke-width="4" '
                 'stroke-linejoin="round"'))
    svg.add(path(polyline_d(star_points(28, 26, 9, 2.2, 4, -90), closed=True), 'fill="#FFFFFF"'))
    svg.add(path("M38 24 L48 24", 'stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.8"'))
    return svg


def aim_dot(fill, rim, line):
    """A dot of the aiming line, 0.12 units; a dark edge keeps it seen on the sky."""
    s = px(0.12)
    svg = Svg(s, s)
    c = s / 2.0
    pal = Palette(fill, rim, line)
    svg.add(circle(c, c, 10.2, 'fill="%s" stroke="%s" stroke-width="1.8"' % (sphere_fill(svg, c, c, 10.2, pal), line)))
    svg.add(circle(c - 3.3, c - 3.5, 2.6, 'fill="#FFFFFF" opacity="0.9"'))
    return svg


def focus_bubble():
    """The booster's mark on a bubble it will reach: a warm target ring with
    four notches, 0.8 units, open in the middle so the bubble stays seen."""
    s = px(0.8)
    svg = Svg(s, s)
    c = s / 2.0
    svg.add(circle(c, c, 66, 'fill="none" stroke="%s" stroke-width="16"'
                   % svg.radial(c, c, 74, [(0.8, "#FF7A1A", 0.0), (0.9, "#FF7A1A", 0.45), (1, "#FF7A1A", 0.0)])))
    svg.add(circle(c, c, 62, 'fill="none" stroke="#8A2A00" stroke-width="9" opacity="0.45"'))
    svg.add(circle(c, c, 62, 'fill="none" stroke="#FFB21F" stroke-width="6"'))
    for a in (0, 90, 180, 270):
        x0, y0 = polar(c, c, 48, a)
        x1, y1 = polar(c, c, 74, a)
        svg.add(path("M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1)),
                     'stroke="#8A2A00" stroke-width="11" stroke-linecap="round" opacity="0.45"'))
        svg.add(path("M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1)),
                     'stroke="#FFF1C9" stroke-width="6" stroke-linecap="round"'))
    return svg


def focus_cell():
    """The booster's mark on an empty place it will reach: a soft white disc
    with a dashed rim, 0.72 units, the size of the cell."""
    s = px(0.72)
    svg = Svg(s, s)
    c = s / 2.0
    svg.add(circle(c, c, 64, 'fill="%s"' % svg.radial(c, c, 64, [(0, "#FFFFFF", 0.05), (0.75, "#FFFFFF", 0.3),
                                                                   (1, "#FFFFFF", 0.55)])))
    svg.add(circle(c, c, 62, 'fill="none" stroke="#4B7FB8" stroke-width="8" opacity="0.4"'))
    svg.add(circle(c, c, 62, 'fill="none" stroke="#FFFFFF" stroke-width="5" stroke-dasharray="17 10" '
                             'stroke-linecap="round"'))
    return svg


def spark():
    """A soft white particle, 0.3 units, to be tinted."""
    s = px(0.3)
    svg = Svg(s, s)
    c = s / 2.0
    svg.add(circle(c, c, c, 'fill="%s"' % svg.radial(c, c, c, [(0, "#FFFFFF", 1.0), (0.25, "#FFFFFF", 0.85),
                                                              (0.6, "#FFFFFF", 0.3), (1, "#FFFFFF", 0.0)])))
    return svg


def write_all(save):
    save("cannon_dog/body", cannon_body())
    save("cannon_dog/head", cannon_head())
    save("cannon_dog/ear_l", cannon_ear(False))
    save("cannon_dog/ear_r", cannon_ear(True))
    save("cannon_dog/leg_l", cannon_leg(False))
    save("cannon_dog/leg_r", cannon_leg(True))
    save("cannon_dog/tail", cannon_tail())
    save("cannon_dog/cannon", cannon_barrel())
    save("scene/background", background())
    save("scene/wall", wall())
    save("scene/diamond", diamond())
    save("aim/dot_white", aim_dot("#FFFFFF", "#C9D6E4", "#7F93AB"))
    dots = {"blue": "dot_blue", "red": "dot_red", "yellow": "dot_yellow", "green": "dot_green",
            "pink": "dot_pink", "purple": "dot_purple", "blue_sky": "dot_sky"}
    for name, fill, rim, line, _ in COLOURS:
        save("aim/" + dots[name], aim_dot(fill, rim, line))
    save("aim/focus_bubble", focus_bubble())
    save("aim/focus_cell", focus_cell())
    save("fx/spark", spark())

"""The scene (background, walls, diamond), the aim dots and the spark
particle; the cannon dog's parts come from cannon_dog_art."""

import cannon_dog_art
from look import COLOURS, Palette, sphere_fill
from svgkit import Svg, circle, darken, f, lighten, path, polar, polyline_d, px, star_points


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
    cannon_dog_art.write_all(save)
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

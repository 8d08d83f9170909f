"""Full-screen pictures: the battlefield, the title screen, the skills scene and the wall."""
import math

from . import enemies
from . import turrets

from .style import (BRONZE, CYAN, EARTH, FIRE, GOLD, OUT, PANEL, SKY, STONE, circle, ellipse, f, g, line,
                   linear, path, poly, radial, rect, rng, star, text)

HORIZON = 0.13   # share of the height above the battlefield's horizon (the lanes reach 84 %)


def _sky(w, h, horizon_y):
    d, fill = linear([(0, SKY[0], 1), (0.45, SKY[1], 1), (0.75, SKY[2], 1), (0.92, SKY[3], 1), (1, SKY[4], 1)])
    s = f"<defs>{d}</defs>" + rect(0, 0, w, horizon_y + 2, fill, sw=0)
    sd, sun = linear([(0, "#fff3c4", 1), (1, "#f6a35c", 1)])
    s += f"<defs>{sd}</defs>"
    gd, glow = linear([(0, "#ffd28a", 0), (1, "#ffd28a", 0.55)])
    s += f"<defs>{gd}</defs>" + rect(0, horizon_y * 0.55, w, horizon_y * 0.45 + 1, glow, sw=0)
    s += circle(w * 0.74, horizon_y + 1, horizon_y * 0.42, sun, sw=0)
    r = rng(7)
    for i in range(5):
        cx, cy = w * (0.08 + i * 0.21 + r() * 0.05), horizon_y * (0.25 + r() * 0.35)
        s += ellipse(cx, cy, w * 0.06, horizon_y * 0.06, "#7b4f7a", sw=0, extra='opacity="0.55"')
        s += ellipse(cx + w * 0.02, cy - horizon_y * 0.03, w * 0.035, horizon_y * 0.05, "#a1607a", sw=0,
                     extra='opacity="0.5"')
    return s


def _ridge(w, base_y, amp, colour, seed, step):
    r = rng(seed)
    pts = [(0, base_y + amp)]
    x = 0.0
    while x <= w + step:
        pts.append((x, base_y - r() * amp))
        x += step * (0.6 + r() * 0.8)
    pts += [(w + step, base_y + amp * 3), (0, base_y + amp * 3)]
    return poly(pts, colour, sw=0)


def _tuft(x, y, s, colour, dark):
    blades = [(-0.9, -1.6), (-0.3, -2.3), (0.3, -2.0), (0.9, -1.4)]
    out = ""
    for dx, dy in blades:
        out += path(f"M{f(x + dx * 0.4 * s)},{f(y)} Q{f(x + dx * s)},{f(y + dy * 0.5 * s)} "
                    f"{f(x + dx * 1.3 * s)},{f(y + dy * s)}", "none", sw=s * 0.55, stroke=dark)
        out += path(f"M{f(x + dx * 0.4 * s)},{f(y)} Q{f(x + dx * s)},{f(y + dy * 0.5 * s)} "
                    f"{f(x + dx * 1.3 * s)},{f(y + dy * s)}", "none", sw=s * 0.3, stroke=colour)
    return out


def _rock(x, y, s, seed):
    r = rng(seed)
    pts = [(x - s, y), (x - s * 0.8, y - s * (0.5 + r() * 0.3)), (x - s * 0.1, y - s * (0.8 + r() * 0.3)),
           (x + s * 0.7, y - s * (0.45 + r() * 0.2)), (x + s, y)]
    out = poly(pts, "#6c6a70", sw=s * 0.18)
    out += poly([(x - s * 0.6, y - s * 0.45), (x - s * 0.1, y - s * 0.75), (x + s * 0.2, y - s * 0.5)],
                "#8d8b92", sw=0)
    return out


def _tree_line(w, h, hy, seed):
    """Far trees along the horizon, dark against the dusk."""
    r = rng(seed)
    s = ""
    x = 0.0
    while x < w:
        if r() < 0.55:
            n = 2 + int(r() * 4)
            for k in range(n):
                rad = h * (0.008 + r() * 0.007)
                s += circle(x + k * rad * 1.3, hy - rad * 0.6, rad, "#2f3a3a", sw=0)
            x += n * h * 0.013
        x += w * (0.03 + r() * 0.08)
    return s


def battlefield(w, h, horizon=HORIZON, seed=11):
    """Packed earth and grass under a dusk sky; muted so that enemies read against it."""
    hy = h * horizon
    s = _sky(w, h, hy)
    s += _ridge(w, hy * 0.78, hy * 0.22, "#4b3d6b", seed, w * 0.05)
    s += _ridge(w, hy * 0.95, hy * 0.12, "#3a3656", seed + 1, w * 0.03)
    gd, ground = linear([(0, "#5f6a45", 1), (0.25, "#6e6a48", 1), (1, "#7d6447", 1)])
    s += f"<defs>{gd}</defs>" + rect(0, hy, w, h - hy, ground, sw=0)
    s += rect(0, hy, w, h * 0.012, "#3d4a30", sw=0)
    s += _tree_line(w, h, hy, seed + 5)
    r = rng(seed + 2)
    # soft patches of lush and of dry grass break up the flat field
    for i in range(26):
        x, y = r() * w, hy + h * 0.04 + r() * (h * 0.8 - hy)
        depth = (y - hy) / (h - hy)
        tone = ["#6f8046", "#55633b", "#8a7a50"][i % 3]
        s += ellipse(x, y, w * (0.04 + 0.07 * r()) * (0.5 + depth), h * (0.01 + 0.02 * r()) * (0.5 + depth), tone,
                     sw=0, extra='opacity="0.35"')
    # worn lanes: faint lighter bands of trodden earth
    for i in range(5):
        y = h * (0.84 - i * 0.168) - h * 0.005
        s += path(f"M0,{f(y)} C{f(w * 0.3)},{f(y - h * 0.012)} {f(w * 0.6)},{f(y + h * 0.012)} {f(w)},{f(y)}",
                  "none", sw=h * 0.028, stroke="#8a7453", extra='opacity="0.28"')
    for i in range(120):
        x, y = r() * w, hy + h * 0.02 + r() * (h * 0.8 - hy)
        depth = (y - hy) / (h - hy)
        s += _tuft(x, y, 1.2 + 2.4 * depth, EARTH["grass_light"], EARTH["grass_dark"])
    for i in range(14):
        x, y = r() * w, hy + h * 0.04 + r() * (h * 0.78 - hy)
        depth = (y - hy) / (h - hy)
        s += _rock(x, y, 2.0 + 4.5 * depth, seed + 10 + i)
    for i in range(40):
        x, y = r() * w, hy + h * 0.03 + r() * (h * 0.8 - hy)
        depth = (y - hy) / (h - hy)
        s += circle(x, y, 0.5 + 0.9 * depth, ["#f2d36b", "#f4efe0", "#d98ab0"][i % 3], sw=0.25 + 0.3 * depth)
    # foreground ledge under the status bars
    fy = h * 0.87
    s += path(f"M0,{f(fy)} C{f(w * 0.25)},{f(fy - h * 0.015)} {f(w * 0.6)},{f(fy + h * 0.012)} {f(w)},{f(fy - h * 0.006)}"
              f" V{f(h)} H0 Z", EARTH["dark"], sw=1.2)
    s += path(f"M0,{f(fy)} C{f(w * 0.25)},{f(fy - h * 0.015)} {f(w * 0.6)},{f(fy + h * 0.012)} {f(w)},{f(fy - h * 0.006)}",
              "none", sw=h * 0.012, stroke=EARTH["grass"])
    for i in range(40):
        x = r() * w
        s += _tuft(x, fy + h * 0.01, 3.2, EARTH["grass_light"], EARTH["grass_dark"])
    for i in range(9):
        s += _rock(r() * w, h * (0.93 + r() * 0.06), 5 + r() * 4, seed + 40 + i)
    return s


# The battle's turret turns about the screen's left edge at half its height, and the wall starts
# at 55 of 480 design units: the keep fills the strip between them with a platform under it.
KEEP_RIGHT = 0.125    # share of the width; the wall covers the keep past 55 / 480
MOUNT_Y = 0.5


def keep(w, h):
    """The turret's keep at the left edge, seen from above the field like the wall: a flagged
    platform with a low parapet behind and a mount ring under the turret's hub, and the keep's
    lit face of stone courses below it down to the ground."""
    right, py = w * KEEP_RIGHT, h * MOUNT_Y
    back, front = py - h * 0.085, py + h * 0.07
    # platform of flagstones
    s = rect(-4, back, right + 4, front - back, "#7d8ba0", sw=1.4)
    r = rng(17)
    rows = 3
    slab_h = (front - back) / rows
    for k in range(rows):
        y = back + k * slab_h
        x = -r() * 10
        while x < right:
            sw_ = 12 + r() * 9
            s += rect(x + 0.6, y + 0.6, sw_ - 1.2, slab_h - 1.2, ["#7d8ba0", "#8896aa", "#72809a"][int(r() * 3)],
                      rx=1.2, sw=0.8)
            s += rect(x + 1.5, y + 1.4, sw_ - 3, 1.2, STONE["light"], sw=0, extra='opacity="0.6"')
            x += sw_
    # the parapet behind casts a soft shadow on the flags
    s += rect(-4, back, right + 4, 5, STONE["deep"], sw=0, extra='opacity="0.35"')
    x = 2.0
    while x < right:
        s += rect(x, back - 9, 12, 11, STONE["base"], rx=1.5, sw=1.4)
        s += rect(x + 1.5, back - 7.6, 9, 2, STONE["light"], sw=0, extra='opacity="0.8"')
        x += 18
    # mount ring under the hub: iron plate, bronze rim, bolts
    s += circle(0, py + 1.2, 19, STONE["deep"], sw=0, extra='opacity="0.4"')
    s += circle(0, py, 18, BRONZE["dark"], sw=1.5)
    s += circle(0, py, 15, "#4a5160", sw=1.1)
    s += path(f"M0,{f(py - 17)} A17,17 0 0 1 17,{f(py)}", "none", sw=1.4, stroke=BRONZE["light"])
    for k in range(5):
        a = math.radians(-80 + 40 * k)
        s += circle(math.cos(a) * 16.5, py + math.sin(a) * 16.5, 0.9, "#2a2218", sw=0)
    # coping along the platform's front edge, then the lit face in courses
    s += _courses(rng(19), -10, right, front + 3, h, u=0.75, inset=(0, 0))
    s += rect(-4, front + 3, right + 4, h - front, "#000000", sw=0, extra='opacity="0.12"')
    s += rect(-4, front - 2, right + 4, 6, STONE["light"], rx=1.5, sw=1.4)
    s += rect(-4, front + 4, right + 4, 4, STONE["deep"], sw=0, extra='opacity="0.5"')
    for sy in (0.68, 0.8):     # arrow slits with a lit sill
        sx = right * 0.42
        s += rect(sx - 2, h * sy - 8, 4, 16, "#1e2230", rx=2, sw=1.2)
        s += rect(sx - 3.5, h * sy + 7.5, 7, 2.4, STONE["light"], rx=1, sw=0.9)
    # banner hung from the coping, gold on dusk blue
    bx, by = right * 0.72, front + 4
    s += poly([(bx - 6, by), (bx + 6, by), (bx + 6, by + 26), (bx, by + 21), (bx - 6, by + 26)], "#2c3f7a", sw=1.3)
    s += rect(bx - 6, by, 12, 2.2, GOLD["base"], sw=0.9)
    s += poly(star(bx, by + 11, 4.2, 1.8), GOLD["base"], sw=0.8)
    # moss at the foot
    for i in range(6):
        s += ellipse(r() * right, h - 1 - r() * 6, 3 + r() * 4, 2 + r() * 1.5, "#5b7a3c", sw=0.9)
    return s


def battle_background(w, h):
    """The battle's backdrop: the field with the turret's keep at the left edge."""
    return battlefield(w, h) + keep(w, h)


def _courses(r, left, right, top, bottom, u=1.0, inset=(1.5, 4.0)):
    """Courses of grey-blue stone blocks lit from the upper left between left and right, from
    top down to bottom; u scales the blocks, inset keeps a margin free at each side."""
    s = ""
    bh = 22.0 * u
    y, row = top, 0
    while y < bottom:
        x = left - (row % 2) * 0.5 * 38 * u
        while x < right:
            bw = (34 + r() * 10) * u
            x0, x1 = max(x, left + inset[0] * u), min(x + bw, right - inset[1] * u)
            if x1 - x0 > 4 * u:
                tone = [STONE["base"], STONE["dark"], "#7b8aa0", "#65748a"][int(r() * 4)]
                s += rect(x0 + 0.8 * u, y + 0.8 * u, x1 - x0 - 1.6 * u, bh - 1.6 * u, tone, rx=2.2 * u, sw=1.4 * u)
                s += rect(x0 + 2 * u, y + 2 * u, x1 - x0 - 4 * u, 3.2 * u, STONE["light"], rx=1.2 * u, sw=0,
                          extra='opacity="0.75"')
                s += rect(x0 + 2 * u, y + bh - 5 * u, x1 - x0 - 4 * u, 2.4 * u, STONE["deep"], rx=1 * u, sw=0,
                          extra='opacity="0.45"')
                if r() < 0.18:
                    cx = x0 + (x1 - x0) * r()
                    s += path(f"M{f(cx)},{f(y + 3 * u)} l{f(2 * u)},{f(5 * u)} l{f(-3 * u)},{f(4 * u)} "
                              f"l{f(2 * u)},{f(6 * u)}", "none", sw=0.9 * u, stroke=STONE["deep"])
            x += bw
        y += bh
        row += 1
    return s


def wall(w, h):
    """The wall: a full-height column of grey-blue stone blocks, lit from the upper left."""
    s = rect(0, 0, w, h, STONE["deep"], sw=0)
    r = rng(3)
    s += _courses(r, 0, w, 0.0, h)
    # right face in shadow gives the wall its thickness toward the battlefield
    s += rect(w - 6, 0, 6, h, STONE["deep"], sw=0)
    s += line(w - 6, 0, w - 6, h, OUT, 1.4)
    s += line(w - 0.7, 0, w - 0.7, h, OUT, 1.4)
    # moss at the foot
    for i in range(14):
        x = r() * w
        s += ellipse(x, h - 2 - r() * 10, 4 + r() * 5, 2.5 + r() * 2, "#5b7a3c", sw=0.9)
    return s


def _marching(name, size, x, foot_y, scale):
    """An enemy of the battle, size (w, h) as in the enemy kinds, facing the wall with its feet
    at (x, foot_y)."""
    body, _ = enemies.KINDS[name]
    ew, eh = size
    t = f"translate({f(x + ew * scale / 2)},{f(foot_y - eh * scale)}) scale({f(-scale)},{f(scale)})"
    return g(enemies.shadow(ew, eh) + body(0)(ew, eh), t)


def title_screen(w, h, enemy_sizes):
    """Title screen: the battlefield at dusk with the wall and turret at the left, enemies
    marching on it, the name above. enemy_sizes maps a kind to its design size."""
    s = battlefield(w, h, horizon=0.52, seed=21)
    # the wall at the left, seen from the field, with battlements
    wx, ww = w * 0.02, w * 0.16
    top = h * 0.3
    s += rect(wx, top, ww, h - top, STONE["dark"], sw=1.6)
    r = rng(5)
    y, row = top, 0
    while y < h:
        x = wx - (row % 2) * 10
        while x < wx + ww:
            x0, x1 = max(x, wx), min(x + 22, wx + ww)
            if x1 - x0 > 3:
                s += rect(x0 + 0.6, y + 0.6, x1 - x0 - 1.2, 11, [STONE["base"], "#7b8aa0", STONE["dark"]][int(r() * 3)],
                          rx=1.5, sw=1.0)
                s += rect(x0 + 1.5, y + 1.6, x1 - x0 - 3, 2, STONE["light"], sw=0, extra='opacity="0.7"')
            x += 22
        y += 12.2
        row += 1
    for i in range(5):
        bx = wx + i * ww / 5 + 1
        s += rect(bx, top - 12, ww / 5 - 6, 13, STONE["base"], rx=1.5, sw=1.4)
        s += rect(bx + 1.5, top - 10.5, ww / 5 - 9, 2.5, STONE["light"], sw=0)
    # the starting turret on the wall, turning on its pivot (a quarter of its length) toward the field
    tx, ty = wx + ww * 0.5, top - 16
    s += g(turrets.turret_frame(0, 0)(80, 40), f"translate({f(tx)},{f(ty)}) rotate(-12) scale(0.8) translate(-20,-20)")
    # a column of enemies marching on the wall, smaller toward the horizon
    # (kept right of the menu column, which covers the middle of the lower half, and above the
    # sound toggle in the bottom-right corner)
    for name, x, y, size in (("shieldbearer", 0.8, 0.58, 0.85), ("tank", 0.93, 0.6, 0.9),
                             ("soldier", 0.74, 0.65, 0.95), ("archer", 0.88, 0.655, 1.0),
                             ("wolf", 0.84, 0.77, 1.05), ("golem", 0.95, 0.81, 1.15), ("drake", 0.76, 0.88, 1.2)):
        s += _marching(name, enemy_sizes[name], w * x, h * y, size)
    # the name
    d, gold = linear([(0, "#fff3b0", 1), (0.5, GOLD["base"], 1), (1, GOLD["dark"], 1)])
    s += f"<defs>{d}</defs>"
    s += text(w * 0.55 + 2, h * 0.26 + 3, "STONEWATCH", 58, "#000000", outline=None, extra='opacity="0.35"')
    s += text(w * 0.55, h * 0.26, "STONEWATCH", 58, gold, ow=9)
    # the line under the name ("title.tagline") is written by the game, in the player's language
    return s


def skills_screen(w, h):
    """Skills and turrets scenes: carved stone with recessed panels where the tree, the
    information and the bottom strip sit (their places are fractions of the screen)."""
    s = rect(0, 0, w, h, "#262a33", sw=0)
    r = rng(9)
    bh = 24
    for row in range(int(h / bh) + 1):
        off = (row % 2) * 30
        for col in range(-1, int(w / 60) + 2):
            x = col * 60 + off
            tone = ["#2d323c", "#30353f", "#2a2e38"][int(r() * 3)]
            s += rect(x + 1, row * bh + 1, 58, bh - 2, tone, rx=2, sw=0.8, stroke="#1c1f26")
    pad = w * 0.029
    vw, vh = w * 0.6, h * 0.8
    ix, iw = 3 * pad + vw, w - vw - 3.5 * pad

    wd, well_fill = linear([(0, "#252a35", 1), (0.35, "#1a1e26", 1), (1, "#14171d", 1)])
    s += f"<defs>{wd}</defs>"
    # warm light falling on the stone from above
    ld, light = radial([(0, "#ffcf7a", 0.16), (1, "#ffcf7a", 0)], cx=0.5, cy=0.0, r=0.75)
    s += f"<defs>{ld}</defs>" + rect(0, 0, w, h * 0.8, light, sw=0)

    def well(x, y, ww, hh):
        o = rect(x, y, ww, hh, well_fill, rx=10, sw=2.0)
        o += rect(x + 8, y + 8, ww - 16, 5, "#000000", rx=2.5, sw=0, extra='opacity="0.25"')
        o += rect(x + 4, y + 4, ww - 8, hh - 8, "none", rx=7, sw=1.2, stroke=PANEL["trim"])
        o += rect(x + 6.5, y + 6.5, ww - 13, hh - 13, "none", rx=5, sw=0.5, stroke=PANEL["trim_dark"])
        return o
    s += well(pad - 4, 6, vw + 8, vh - 10)
    s += well(ix - 4, 6, iw + 8, vh - 10)
    bd, strip = linear([(0, "#232833", 1), (1, "#161a21", 1)])
    s += f"<defs>{bd}</defs>" + rect(0, vh, w, h - vh, strip, sw=0)
    s += line(0, vh + 1.5, w, vh + 1.5, PANEL["trim"], 2.0)
    s += line(0, vh + 4.5, w, vh + 4.5, PANEL["trim_dark"], 0.8)
    return s

"""Enemy kinds: two walking frames each (stacked), a shadow and a bullet.

Pictures face right: the game flips enemy bodies, shadows and bullets horizontally, so on
screen they face left, toward the wall. Each silhouette is distinct: foot soldiers, shield
bearers, heavy walkers, beasts and machines.
"""
import math

from .style import (BRONZE, CYAN, FIRE, GOLD, OUT, STEEL, burst, circle, ellipse, f, g, line, path,
                   poly, polyline, rect)

SKIN = "#e0b48a"


def _legs(hx, hy, fy, spread, frame, colour, boot, thick):
    s = ""
    for k, sign in enumerate((1, -1)):
        off = spread * (sign if frame == 0 else -sign * 0.35)
        fx = hx + off
        kx = hx + off * 0.5 + thick * 0.3
        s += path(f"M{f(hx)},{f(hy)} L{f(kx)},{f((hy + fy) / 2)} L{f(fx)},{f(fy - thick * 0.6)}", "none",
                  sw=thick + 2.4, stroke=OUT)
        s += path(f"M{f(hx)},{f(hy)} L{f(kx)},{f((hy + fy) / 2)} L{f(fx)},{f(fy - thick * 0.6)}", "none",
                  sw=thick, stroke=colour if k == 0 else _darker(colour))
        s += rect(fx - thick * 0.6, fy - thick * 1.1, thick * 1.9, thick * 1.1, boot, rx=thick * 0.3, sw=1.0)
    return s


def _darker(hex_colour, k=0.75):
    r, gg, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * k), int(gg * k), int(b * k))


def _lighter(hex_colour, k=0.35):
    r, gg, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r + (255 - r) * k), int(gg + (255 - gg) * k), int(b + (255 - b) * k))


def _torso(x, y, w, h, colour):
    return (rect(x, y, w, h, colour, rx=w * 0.3, sw=1.2) +
            rect(x + w * 0.15, y + h * 0.1, w * 0.3, h * 0.6, _lighter(colour), rx=w * 0.15, sw=0))


def _head(cx, cy, r, helmet=None, hood=None):
    s = ""
    if hood:
        s += path(f"M{f(cx - r * 1.2)},{f(cy + r)} Q{f(cx - r * 1.3)},{f(cy - r * 1.4)} {f(cx + r * 0.2)},{f(cy - r * 1.3)} "
                  f"Q{f(cx + r * 1.3)},{f(cy - r * 0.9)} {f(cx + r * 1.1)},{f(cy + r)} Z", hood, sw=1.2)
        s += circle(cx + r * 0.25, cy + r * 0.1, r * 0.65, SKIN, sw=1.0)
        s += circle(cx + r * 0.55, cy, r * 0.14, OUT, sw=0)
        return s
    s += circle(cx, cy, r, SKIN, sw=1.2)
    s += circle(cx + r * 0.45, cy - r * 0.1, r * 0.16, OUT, sw=0)
    if helmet:
        s += path(f"M{f(cx - r * 1.1)},{f(cy - r * 0.05)} A{f(r * 1.1)},{f(r * 1.1)} 0 0 1 {f(cx + r * 1.1)},{f(cy - r * 0.05)} Z",
                  helmet, sw=1.2)
        s += rect(cx - r * 1.25, cy - r * 0.2, r * 2.5, r * 0.32, _darker(helmet), sw=1.0)
    return s


def _humanoid(w, h, frame, cloth, boot, head_kw, extra_back="", extra_front="", bob=True, scale=1.0):
    fy = h - 1.2
    hip_y = h * 0.62
    hx = w * 0.42
    dy = 0.8 if (bob and frame == 1) else 0.0
    s = extra_back
    s += _legs(hx, hip_y, fy, w * 0.14, frame, _darker(cloth, 0.6), boot, w * 0.1 * scale)
    tw, th = w * 0.3 * scale, h * 0.3
    s += g(_torso(hx - tw / 2, hip_y - th, tw, th + h * 0.04, cloth) +
           _head(hx + w * 0.02, hip_y - th - h * 0.11, h * 0.11, **head_kw) + extra_front,
           f"translate(0,{f(dy)})")
    return s


def scout(frame):
    def draw(w, h):
        dagger = (line(w * 0.5, h * 0.45, w * 0.8, h * 0.52, OUT, 3.2) +
                  line(w * 0.5, h * 0.45, w * 0.8, h * 0.52, SKIN, 1.8) +
                  path(f"M{f(w * 0.78)},{f(h * 0.47)} L{f(w * 0.98)},{f(h * 0.52)} L{f(w * 0.78)},{f(h * 0.57)} Z",
                       STEEL["light"], sw=1.0))
        return _humanoid(w, h, frame, "#6b8a3a", "#4a3526", dict(hood="#3f5a2a"), extra_front=dagger)
    return draw


def soldier(frame):
    def draw(w, h):
        spear = (line(w * 0.12, h * 0.5, w * 0.92, h * 0.42, OUT, 3.4) + line(w * 0.12, h * 0.5, w * 0.92, h * 0.42, "#8a6238", 1.8) +
                 poly([(w * 0.88, h * 0.37), (w * 1.0, h * 0.41), (w * 0.88, h * 0.47)], STEEL["light"], sw=1.0) +
                 circle(w * 0.52, h * 0.47, 2.2, SKIN, sw=1.0))
        return _humanoid(w, h, frame, "#b33a2e", "#3b2a20", dict(helmet=STEEL["base"]), extra_front=spear)
    return draw


def archer(frame):
    def draw(w, h):
        bow = (path(f"M{f(w * 0.7)},{f(h * 0.18)} Q{f(w * 0.98)},{f(h * 0.42)} {f(w * 0.7)},{f(h * 0.66)}", "none",
                    sw=3.4, stroke=OUT) +
               path(f"M{f(w * 0.7)},{f(h * 0.18)} Q{f(w * 0.98)},{f(h * 0.42)} {f(w * 0.7)},{f(h * 0.66)}", "none",
                    sw=1.8, stroke="#9a6a34") +
               line(w * 0.7, h * 0.18, w * 0.7, h * 0.66, "#e8e0c8", 0.6) +
               line(w * 0.45, h * 0.42, w * 0.86, h * 0.42, OUT, 1.2) +
               circle(w * 0.6, h * 0.42, 2.2, SKIN, sw=1.0))
        quiver = rect(w * 0.2, h * 0.22, w * 0.12, h * 0.26, "#6b4424", rx=1.5, sw=1.0,
                      extra=f'transform="rotate(-15 {f(w * 0.26)} {f(h * 0.35)})"')
        return _humanoid(w, h, frame, "#2f6f5a", "#3b2a20", dict(hood="#22503f"), extra_back=quiver,
                         extra_front=bow)
    return draw


def shieldbearer(frame):
    def draw(w, h):
        shield = (rect(w * 0.58, h * 0.2, w * 0.3, h * 0.62, STEEL["base"], rx=3, sw=1.4) +
                  rect(w * 0.62, h * 0.24, w * 0.08, h * 0.5, STEEL["light"], rx=2, sw=0) +
                  rect(w * 0.58, h * 0.44, w * 0.3, h * 0.08, BRONZE["base"], sw=1.0) +
                  circle(w * 0.73, h * 0.48, w * 0.05, BRONZE["light"], sw=1.0))
        return _humanoid(w, h, frame, "#4b5566", "#2b2f38", dict(helmet="#6b7480"), extra_front=shield, scale=1.15)
    return draw


def brute(frame):
    def draw(w, h):
        fy = h - 1.2
        s = _legs(w * 0.42, h * 0.64, fy, w * 0.12, frame, "#5d6b3a", "#3b2a20", w * 0.14)
        dy = 1.0 if frame == 1 else 0
        body = ellipse(w * 0.42, h * 0.48, w * 0.27, h * 0.24, "#8aa05a", sw=1.4)
        body += ellipse(w * 0.36, h * 0.42, w * 0.12, h * 0.1, "#aac27a", sw=0)
        body += rect(w * 0.18, h * 0.56, w * 0.48, h * 0.1, "#6b4424", rx=2, sw=1.2)
        body += circle(w * 0.6, h * 0.22, h * 0.1, "#8aa05a", sw=1.3)
        body += circle(w * 0.65, h * 0.2, 1.3, OUT, sw=0)
        body += poly([(w * 0.62, h * 0.28), (w * 0.66, h * 0.25), (w * 0.66, h * 0.3)], "#f4efe0", sw=0.6)
        club = (line(w * 0.55, h * 0.5, w * 0.88, h * 0.18, OUT, 6.5) + line(w * 0.55, h * 0.5, w * 0.88, h * 0.18, "#7a5430", 4.2) +
                circle(w * 0.88, h * 0.16, w * 0.09, "#7a5430", sw=1.3) +
                circle(w * 0.58, h * 0.49, w * 0.06, "#8aa05a", sw=1.2))
        return s + g(body + club, f"translate(0,{f(dy)})")
    return draw


def wolf(frame):
    def draw(w, h):
        fy = h - 1.2
        s = ""
        legs = [(0.25, 1), (0.35, -1), (0.68, 1), (0.78, -1)]
        for x, sign in legs:
            off = w * 0.06 * (sign if frame == 0 else -sign)
            s += line(w * x, h * 0.55, w * x + off, fy - 1.5, OUT, 5.2)
            s += line(w * x, h * 0.55, w * x + off, fy - 1.5, "#6e6a74" if sign > 0 else "#55515b", 3.0)
        s += path(f"M{f(w * 0.16)},{f(h * 0.45)} Q{f(w * 0.02)},{f(h * 0.3 + (2 if frame else 0))} {f(w * 0.04)},{f(h * 0.12)}",
                  "none", sw=4.8, stroke=OUT)
        s += path(f"M{f(w * 0.16)},{f(h * 0.45)} Q{f(w * 0.02)},{f(h * 0.3 + (2 if frame else 0))} {f(w * 0.04)},{f(h * 0.12)}",
                  "none", sw=2.8, stroke="#8a8690")
        s += ellipse(w * 0.48, h * 0.5, w * 0.34, h * 0.2, "#8a8690", sw=1.3)
        s += ellipse(w * 0.42, h * 0.44, w * 0.2, h * 0.08, "#aaa6b0", sw=0)
        s += path(f"M{f(w * 0.72)},{f(h * 0.34)} L{f(w * 0.86)},{f(h * 0.22)} L{f(w * 0.99)},{f(h * 0.42)} "
                  f"L{f(w * 0.86)},{f(h * 0.55)} L{f(w * 0.74)},{f(h * 0.58)} Z", "#8a8690", sw=1.3)
        s += poly([(w * 0.8, h * 0.26), (w * 0.82, h * 0.04), (w * 0.88, h * 0.22)], "#6e6a74", sw=1.1)
        s += circle(w * 0.88, h * 0.33, 1.4, "#ffdd44", sw=0.5)
        s += poly([(w * 0.92, h * 0.46), (w * 0.94, h * 0.52), (w * 0.96, h * 0.46)], "#ffffff", sw=0.4)
        return s
    return draw


def raider(frame):
    def draw(w, h):
        fy = h - 1.2
        s = ""
        for x, sign in [(0.3, 1), (0.4, -1), (0.62, 1), (0.72, -1)]:
            off = w * 0.05 * (sign if frame == 0 else -sign)
            s += line(w * x, h * 0.7, w * x + off, fy - 1, OUT, 5.4) + line(w * x, h * 0.7, w * x + off, fy - 1, "#4a3328", 3.2)
        s += ellipse(w * 0.5, h * 0.66, w * 0.3, h * 0.17, "#7a4f3a", sw=1.3)
        s += ellipse(w * 0.45, h * 0.6, w * 0.18, h * 0.06, "#9a6e58", sw=0)
        s += circle(w * 0.82, h * 0.68, h * 0.11, "#7a4f3a", sw=1.2)
        s += path(f"M{f(w * 0.86)},{f(h * 0.76)} q{f(w * 0.08)},{f(-h * 0.02)} {f(w * 0.1)},{f(-h * 0.12)}", "none",
                  sw=1.6, stroke="#f4efe0")
        s += circle(w * 0.86, h * 0.64, 1.2, OUT, sw=0)
        # rider
        s += rect(w * 0.38, h * 0.28, w * 0.16, h * 0.24, "#a0522d", rx=3, sw=1.2)
        s += circle(w * 0.47, h * 0.2, h * 0.08, SKIN, sw=1.1)
        s += path(f"M{f(w * 0.39)},{f(h * 0.19)} A{f(h * 0.085)},{f(h * 0.085)} 0 0 1 {f(w * 0.55)},{f(h * 0.19)} Z",
                  "#5a3a22", sw=1.0)
        s += poly([(w * 0.39, h * 0.15), (w * 0.34, h * 0.04), (w * 0.43, h * 0.12)], "#e8e0c8", sw=0.8)
        s += line(w * 0.5, h * 0.38, w * 0.8, h * 0.3, OUT, 3.2) + line(w * 0.5, h * 0.38, w * 0.8, h * 0.3, "#7a5430", 1.8)
        s += path(f"M{f(w * 0.76)},{f(h * 0.22)} L{f(w * 0.88)},{f(h * 0.27)} L{f(w * 0.8)},{f(h * 0.38)} Z",
                  STEEL["light"], sw=1.0)
        return s
    return draw


def spider(frame):
    def draw(w, h):
        fy = h - 1.2
        s = ""
        for i, x in enumerate((0.2, 0.38, 0.62, 0.8)):
            up = (i + frame) % 2
            kx, ky = w * x + (w * 0.06 if x > 0.5 else -w * 0.06), h * (0.25 if up else 0.32)
            px = w * x + (w * 0.1 if x > 0.5 else -w * 0.1)
            s += path(f"M{f(w * 0.5)},{f(h * 0.5)} L{f(kx)},{f(ky)} L{f(px)},{f(fy - (2 if up else 0))}", "none",
                      sw=4.6, stroke=OUT)
            s += path(f"M{f(w * 0.5)},{f(h * 0.5)} L{f(kx)},{f(ky)} L{f(px)},{f(fy - (2 if up else 0))}", "none",
                      sw=2.6, stroke=BRONZE["dark"] if i % 2 else BRONZE["base"])
        s += ellipse(w * 0.44, h * 0.5, w * 0.22, h * 0.22, BRONZE["base"], sw=1.4)
        s += ellipse(w * 0.4, h * 0.43, w * 0.12, h * 0.08, BRONZE["light"], sw=0)
        s += rect(w * 0.58, h * 0.4, w * 0.2, h * 0.22, STEEL["base"], rx=3, sw=1.3)
        s += circle(w * 0.72, h * 0.48, h * 0.06, "#ff3b2e", sw=0.9)
        s += rect(w * 0.76, h * 0.53, w * 0.16, h * 0.06, STEEL["dark"], sw=1.0)
        return s
    return draw


def golem(frame):
    """A hulking rock figure with glowing seams: a wide boulder chest, a small sunk head, a
    fist hanging to the ground in front and two short legs."""
    def draw(w, h):
        fy = h - 1.2
        c, cd, cl, glow = "#8a7f70", "#625a4f", "#b0a592", "#ff9a2e"
        moss = "#6f8a3c"
        s = ""
        step = w * 0.06 if frame == 0 else -w * 0.06
        for k, (x, off) in enumerate(((0.3, -step), (0.52, step))):
            leg = [(w * x + off, h * 0.66), (w * (x + 0.17) + off, h * 0.66), (w * (x + 0.19) + off, fy),
                   (w * (x - 0.02) + off, fy)]
            s += poly(leg, cd if k == 0 else c, sw=1.5)
        # back arm behind the chest
        s += poly([(w * 0.2, h * 0.34), (w * 0.1, h * 0.62), (w * 0.16, h * 0.74), (w * 0.28, h * 0.5)], cd, sw=1.4)
        chest = [(w * 0.14, h * 0.32), (w * 0.32, h * 0.16), (w * 0.66, h * 0.18), (w * 0.8, h * 0.36),
                 (w * 0.74, h * 0.66), (w * 0.46, h * 0.72), (w * 0.2, h * 0.64)]
        s += poly(chest, c, sw=1.6)
        s += poly([(w * 0.22, h * 0.33), (w * 0.34, h * 0.22), (w * 0.56, h * 0.23), (w * 0.44, h * 0.34),
                   (w * 0.26, h * 0.42)], cl, sw=0)
        s += polyline([(w * 0.36, h * 0.44), (w * 0.44, h * 0.52), (w * 0.4, h * 0.62)], glow, 1.6)
        s += polyline([(w * 0.6, h * 0.3), (w * 0.56, h * 0.42), (w * 0.64, h * 0.5)], glow, 1.4)
        s += ellipse(w * 0.3, h * 0.2, w * 0.1, h * 0.035, moss, sw=0.9)
        # head sunk forward between the shoulders
        s += poly([(w * 0.56, h * 0.08), (w * 0.76, h * 0.06), (w * 0.82, h * 0.2), (w * 0.74, h * 0.3),
                   (w * 0.56, h * 0.27)], c, sw=1.4)
        s += poly([(w * 0.68, h * 0.14), (w * 0.8, h * 0.14), (w * 0.78, h * 0.19), (w * 0.69, h * 0.19)], glow,
                  sw=0.9)
        # front arm: shoulder boulder, forearm and a fist near the ground
        s += poly([(w * 0.64, h * 0.3), (w * 0.86, h * 0.32), (w * 0.96, h * 0.58), (w * 0.8, h * 0.62)], c, sw=1.5)
        s += poly([(w * 0.78, h * 0.58), (w * 0.98, h * 0.56), (w * 0.99, h * 0.8), (w * 0.8, h * 0.82)], cd,
                  sw=1.5)
        s += line(w * 0.84, h * 0.66, w * 0.95, h * 0.65, OUT, 0.9) + line(w * 0.84, h * 0.72, w * 0.95, h * 0.71, OUT, 0.9)
        s += ellipse(w * 0.74, h * 0.33, w * 0.07, h * 0.03, moss, sw=0.9)
        return s
    return draw


def walker(frame):
    """A two-legged machine: a cab with a cyan window, a gun under its nose and bird-like
    legs taking turns."""
    def draw(w, h):
        fy = h - 1.2
        s = ""
        poses = ((0.14, -0.1), (-0.1, 0.14)) if frame == 0 else ((-0.1, 0.14), (0.14, -0.1))
        for k, (foot, knee) in enumerate(poses):
            hx, hy = w * (0.4 + k * 0.1), h * 0.56
            kx, ky = hx + w * (0.14 + knee * 0.4), h * 0.7
            ax, ay = hx + w * foot, fy - 4
            col = STEEL["dark"] if k == 0 else STEEL["base"]
            pts = f"M{f(hx)},{f(hy)} L{f(kx)},{f(ky)} L{f(ax)},{f(ay)}"
            s += path(pts, "none", sw=6.2, stroke=OUT) + path(pts, "none", sw=3.8, stroke=col)
            s += circle(kx, ky, 2.2, col, sw=1.0)
            s += path(f"M{f(ax - w * 0.1)},{f(fy)} L{f(ax - w * 0.06)},{f(ay)} H{f(ax + w * 0.06)} L{f(ax + w * 0.12)},{f(fy)} Z",
                      col, sw=1.1)
        s += rect(w * 0.36, h * 0.5, w * 0.2, h * 0.1, STEEL["dark"], rx=2, sw=1.2)
        s += path(f"M{f(w * 0.16)},{f(h * 0.26)} Q{f(w * 0.2)},{f(h * 0.14)} {f(w * 0.4)},{f(h * 0.14)} H{f(w * 0.66)} "
                  f"L{f(w * 0.8)},{f(h * 0.3)} L{f(w * 0.74)},{f(h * 0.52)} H{f(w * 0.22)} Z", "#c9a13a", sw=1.5)
        s += rect(w * 0.24, h * 0.18, w * 0.3, h * 0.06, "#e8c866", rx=2, sw=0)
        s += poly([(w * 0.6, h * 0.2), (w * 0.7, h * 0.2), (w * 0.76, h * 0.31), (w * 0.62, h * 0.33)], CYAN["base"],
                  sw=1.2)
        s += poly([(w * 0.63, h * 0.22), (w * 0.67, h * 0.22), (w * 0.65, h * 0.3)], CYAN["light"], sw=0)
        s += rect(w * 0.2, h * 0.4, w * 0.5, h * 0.04, "#8c6a1c", sw=0)
        s += rect(w * 0.62, h * 0.44, w * 0.36, h * 0.07, STEEL["dark"], rx=1.5, sw=1.2)
        s += rect(w * 0.9, h * 0.43, w * 0.06, h * 0.09, "#2b2f38", rx=1, sw=1.0)
        s += line(w * 0.26, h * 0.14, w * 0.24, h * 0.03, OUT, 1.6)
        s += circle(w * 0.24, h * 0.03, 1.8, "#ff3b2e", sw=0.8)
        return s
    return draw


def tank(frame):
    def draw(w, h):
        s = rect(w * 0.06, h * 0.62, w * 0.86, h * 0.32, "#3b4049", rx=h * 0.15, sw=1.5)
        for i in range(6):
            cx = w * 0.14 + i * w * 0.14
            s += circle(cx, h * 0.78, h * 0.1, STEEL["base"], sw=1.0)
            a = math.radians(frame * 30 + i * 10)
            s += line(cx - math.cos(a) * h * 0.07, h * 0.78 - math.sin(a) * h * 0.07,
                      cx + math.cos(a) * h * 0.07, h * 0.78 + math.sin(a) * h * 0.07, STEEL["dark"], 1.2)
        for i in range(14):
            x = w * 0.08 + ((i * w * 0.062 + frame * w * 0.031) % (w * 0.82))
            s += rect(x, h * 0.6, w * 0.025, h * 0.05, "#2b2f38", sw=0)
        s += path(f"M{f(w * 0.1)},{f(h * 0.62)} L{f(w * 0.18)},{f(h * 0.36)} H{f(w * 0.8)} L{f(w * 0.9)},{f(h * 0.62)} Z",
                  "#8f3b2b", sw=1.5)
        s += rect(w * 0.2, h * 0.4, w * 0.58, h * 0.06, "#c4614a", sw=0)
        s += rect(w * 0.34, h * 0.18, w * 0.3, h * 0.2, "#7a3224", rx=3, sw=1.4)
        s += rect(w * 0.62, h * 0.23, w * 0.36, h * 0.09, STEEL["base"], rx=1.5, sw=1.3)
        s += rect(w * 0.2, h * 0.06, w * 0.07, h * 0.3, "#2b2f38", sw=1.2)
        s += circle(w * 0.235 + (frame * 2 - 1), h * 0.03, h * 0.06, "#b8b4ae", sw=0.8, extra='opacity="0.8"')
        s += circle(w * 0.45, h * 0.27, h * 0.04, GOLD["base"], sw=0.8)
        return s
    return draw


def drake(frame):
    """A red winged beast on two legs: a bat wing with three bones, beating between frames."""
    def draw(w, h):
        fy = h - 1.2
        c, cd, cl, belly = "#b5402f", "#7f2a1f", "#dd6a4f", "#e8b060"
        up = frame == 0

        def wing(colour, lift, shift):
            root = (w * (0.44 + shift), h * 0.44)
            tips = [(w * (0.16 + shift), h * (0.02 + lift)), (w * (0.04 + shift), h * (0.14 + lift)),
                    (w * (0.06 + shift), h * (0.34 + lift * 0.5))]
            d = f"M{f(root[0])},{f(root[1])} L{f(w * (0.3 + shift))},{f(h * (0.0 + lift))} L{f(tips[0][0])},{f(tips[0][1])}"
            prev = tips[0]
            for tip in tips[1:]:
                mx, my = (prev[0] + tip[0]) / 2 + w * 0.05, (prev[1] + tip[1]) / 2 + h * 0.04
                d += f" Q{f(mx)},{f(my)} {f(tip[0])},{f(tip[1])}"
                prev = tip
            d += f" Q{f(w * (0.22 + shift))},{f(h * 0.4)} {f(w * (0.32 + shift))},{f(h * 0.5)} Z"
            out = path(d, colour, sw=1.3)
            for tip in tips:
                out += line(root[0], root[1], tip[0], tip[1], _darker(colour, 0.7), 0.9)
            return out
        s = wing(cd, 0.05 if up else 0.22, 0.04)
        for k, sign in enumerate((1, -1)):
            off = w * 0.06 * (sign if frame == 0 else -sign)
            x0 = w * (0.4 + k * 0.16)
            pts = f"M{f(x0)},{f(h * 0.6)} L{f(x0 - w * 0.05 + off)},{f(h * 0.78)} L{f(x0 + off)},{f(fy - 1.5)}"
            s += path(pts, "none", sw=6, stroke=OUT) + path(pts, "none", sw=3.8, stroke=cd if k == 0 else c)
            s += path(f"M{f(x0 + off - 2)},{f(fy)} h6 l-1,-2.5 h-4 Z", "#f4efe0", sw=0.8)
        tail = f"M{f(w * 0.26)},{f(h * 0.56)} Q{f(w * 0.08)},{f(h * 0.66)} {f(w * 0.02)},{f(h * 0.5)}"
        s += path(tail, "none", sw=5, stroke=OUT) + path(tail, "none", sw=3, stroke=c)
        s += poly([(w * 0.0, h * 0.44), (w * 0.06, h * 0.46), (w * 0.02, h * 0.54)], cl, sw=0.9)
        s += ellipse(w * 0.47, h * 0.54, w * 0.24, h * 0.15, c, sw=1.4)
        s += ellipse(w * 0.5, h * 0.6, w * 0.15, h * 0.065, belly, sw=0)
        neck = f"M{f(w * 0.62)},{f(h * 0.5)} Q{f(w * 0.72)},{f(h * 0.32)} {f(w * 0.78)},{f(h * 0.22)}"
        s += path(neck, "none", sw=7, stroke=OUT) + path(neck, "none", sw=4.8, stroke=c)
        for i in range(3):
            s += poly([(w * (0.64 + i * 0.05), h * (0.42 - i * 0.08)), (w * (0.63 + i * 0.05), h * (0.34 - i * 0.08)),
                       (w * (0.68 + i * 0.05), h * (0.38 - i * 0.08))], cl, sw=0.7)
        s += path(f"M{f(w * 0.72)},{f(h * 0.16)} Q{f(w * 0.86)},{f(h * 0.12)} {f(w * 0.99)},{f(h * 0.22)} "
                  f"L{f(w * 0.86)},{f(h * 0.33)} Q{f(w * 0.76)},{f(h * 0.3)} {f(w * 0.72)},{f(h * 0.16)} Z", c, sw=1.3)
        s += line(w * 0.88, h * 0.26, w * 0.97, h * 0.24, OUT, 0.8)
        s += circle(w * 0.84, h * 0.19, 1.4, "#ffdd44", sw=0.5)
        s += poly([(w * 0.76, h * 0.15), (w * 0.7, h * 0.04), (w * 0.81, h * 0.13)], cl, sw=0.9)
        s += wing(c, 0.06 if up else 0.24, 0.12)
        return s
    return draw


def bat(frame):
    """A giant bat flying low: wings beating up and down between frames, ears and red eyes."""
    def draw(w, h):
        c, cd, cl = "#5b4a78", "#3e3158", "#7d6a9e"
        up = frame == 0
        cy = h * (0.5 if up else 0.42)

        def wing(colour, sign, shift):
            # leading edge out to the tip, then a scalloped trailing edge back to the body;
            # sign 1 draws the wing raised, -1 lowered
            def pt(x, dy):
                return w * (x + shift), cy - sign * h * dy
            sx, sy = pt(0.52 - shift, 0.0)
            wrist, tip = pt(0.36, 0.36), pt(0.06, 0.4)
            fingers = [pt(0.1, 0.05), pt(0.3, -0.06)]
            end = pt(0.48 - shift, -0.1)
            d = f"M{f(sx)},{f(sy)} L{f(wrist[0])},{f(wrist[1])} L{f(tip[0])},{f(tip[1])}"
            prev = tip
            for px, py in fingers + [end]:
                mx, my = (prev[0] + px) / 2, (prev[1] + py) / 2
                d += f" Q{f(mx + (sx - mx) * 0.25)},{f(my + (sy - my) * 0.25)} {f(px)},{f(py)}"
                prev = (px, py)
            out = path(d + " Z", colour, sw=1.3)
            for px, py in fingers:
                out += line(wrist[0], wrist[1], px, py, _darker(colour, 0.7), 0.8)
            return out
        s = wing(cd, 1 if up else -1, 0.1)
        s += ellipse(w * 0.56, cy + h * 0.04, w * 0.12, h * 0.15, c, sw=1.4)
        s += ellipse(w * 0.54, cy + h * 0.08, w * 0.06, h * 0.07, cl, sw=0)
        s += path(f"M{f(w * 0.52)},{f(cy + h * 0.18)} l-3,{f(h * 0.1)} M{f(w * 0.58)},{f(cy + h * 0.18)} l-2,{f(h * 0.1)}",
                  "none", sw=1.4, stroke=OUT)
        hx, hy = w * 0.72, cy - h * 0.06
        s += poly([(hx - w * 0.05, hy - h * 0.06), (hx - w * 0.04, hy - h * 0.24), (hx + w * 0.01, hy - h * 0.08)], c, sw=1.1)
        s += poly([(hx + w * 0.01, hy - h * 0.08), (hx + w * 0.05, hy - h * 0.23), (hx + w * 0.07, hy - h * 0.05)], c, sw=1.1)
        s += ellipse(hx + w * 0.02, hy + h * 0.02, w * 0.085, h * 0.11, c, sw=1.3)
        s += circle(hx + w * 0.055, hy - h * 0.01, 1.5, "#ff3b2e", sw=0.5)
        s += poly([(hx + w * 0.06, hy + h * 0.07), (hx + w * 0.075, hy + h * 0.13), (hx + w * 0.09, hy + h * 0.06)], "#f4efe0",
                  sw=0.4)
        s += wing(c, 1 if up else -1, 0.0)
        return s
    return draw


def knight(frame):
    """A knight in plate with a red plume, a long sword forward and a kite shield."""
    def draw(w, h):
        plate = "#9aa6b6"
        sword = (line(w * 0.5, h * 0.5, w * 0.97, h * 0.36, OUT, 3.6) + line(w * 0.5, h * 0.5, w * 0.97, h * 0.36, STEEL["light"], 2.0) +
                 line(w * 0.55, h * 0.43, w * 0.6, h * 0.58, OUT, 2.6) + line(w * 0.55, h * 0.43, w * 0.6, h * 0.58, GOLD["dark"], 1.3) +
                 circle(w * 0.52, h * 0.5, 2.3, plate, sw=1.0))
        shield = path(f"M{f(w * 0.14)},{f(h * 0.34)} H{f(w * 0.36)} V{f(h * 0.52)} Q{f(w * 0.36)},{f(h * 0.66)} {f(w * 0.25)},{f(h * 0.72)} "
                      f"Q{f(w * 0.14)},{f(h * 0.66)} {f(w * 0.14)},{f(h * 0.52)} Z", "#2f5aa8", sw=1.3)
        shield += path(f"M{f(w * 0.25)},{f(h * 0.36)} V{f(h * 0.68)} M{f(w * 0.16)},{f(h * 0.47)} H{f(w * 0.34)}", "none", sw=1.6,
                       stroke=GOLD["base"])
        plume = path(f"M{f(w * 0.48)},{f(h * 0.1)} Q{f(w * 0.34)},{f(h * 0.0)} {f(w * 0.18)},{f(h * 0.12)} Q{f(w * 0.32)},{f(h * 0.08)} "
                     f"{f(w * 0.44)},{f(h * 0.15)} Z", "#c8302a", sw=1.0)
        return _humanoid(w, h, frame, plate, "#4b5566", dict(helmet=plate), extra_back=shield,
                         extra_front=sword + plume, scale=1.1)
    return draw


def beetle(frame):
    """An armoured beetle as big as a cart: a shining shell, a horn forward, six short legs."""
    def draw(w, h):
        fy = h - 1.2
        shell, dark, light = "#2f7a6e", "#1d5048", "#5fb3a2"
        s = ""
        for i, x in enumerate((0.26, 0.44, 0.62)):
            for k in (0, 1):
                up = (i + k + frame) % 2
                x0 = w * (x + k * 0.06)
                kx = x0 + w * (0.05 if k else -0.05)
                pts = f"M{f(x0)},{f(h * 0.6)} L{f(kx)},{f(h * (0.68 if up else 0.74))} L{f(kx + w * 0.03)},{f(fy - (2 if up else 0))}"
                s += path(pts, "none", sw=4.4, stroke=OUT) + path(pts, "none", sw=2.4, stroke="#3b3f2a" if k else "#55603a")
        s += path(f"M{f(w * 0.1)},{f(h * 0.66)} Q{f(w * 0.12)},{f(h * 0.18)} {f(w * 0.48)},{f(h * 0.16)} "
                  f"Q{f(w * 0.74)},{f(h * 0.2)} {f(w * 0.78)},{f(h * 0.66)} Z", shell, sw=1.5)
        s += path(f"M{f(w * 0.44)},{f(h * 0.17)} V{f(h * 0.66)}", "none", sw=1.2, stroke=dark)
        s += path(f"M{f(w * 0.2)},{f(h * 0.42)} Q{f(w * 0.24)},{f(h * 0.24)} {f(w * 0.4)},{f(h * 0.22)}", "none", sw=3,
                  stroke=light)
        s += ellipse(w * 0.86, h * 0.56, w * 0.1, h * 0.12, "#3b3f2a", sw=1.3)
        s += path(f"M{f(w * 0.86)},{f(h * 0.46)} Q{f(w * 0.96)},{f(h * 0.34)} {f(w * 0.99)},{f(h * 0.18)} "
                  f"Q{f(w * 0.92)},{f(h * 0.3)} {f(w * 0.82)},{f(h * 0.5)} Z", "#e8e0c8", sw=1.1)
        s += circle(w * 0.9, h * 0.56, 1.4, "#ffdd44", sw=0.5)
        s += rect(w * 0.08, h * 0.62, w * 0.72, h * 0.06, dark, rx=2, sw=1.0)
        return s
    return draw


def catapult(frame):
    """A rolling siege engine: a timber frame on two wheels, its arm cocked with a rock."""
    def draw(w, h):
        wood, dark, iron = "#9a6a3a", "#6b4424", "#566170"
        s = ""
        arm_top = (w * (0.28 if frame == 0 else 0.26), h * (0.08 if frame == 0 else 0.1))
        s += line(w * 0.62, h * 0.56, arm_top[0], arm_top[1], OUT, 6.2) + line(w * 0.62, h * 0.56, arm_top[0], arm_top[1], wood, 4)
        s += path(f"M{f(arm_top[0] - w * 0.08)},{f(arm_top[1] + h * 0.02)} Q{f(arm_top[0])},{f(arm_top[1] + h * 0.14)} "
                  f"{f(arm_top[0] + w * 0.08)},{f(arm_top[1] + h * 0.02)} Z", dark, sw=1.2)
        s += circle(arm_top[0], arm_top[1] - h * 0.02, w * 0.06, "#8a7f70", sw=1.2)
        s += poly([(w * 0.4, h * 0.66), (w * 0.54, h * 0.3), (w * 0.6, h * 0.3), (w * 0.7, h * 0.66)], "none", sw=3.6,
                  stroke=OUT)
        s += poly([(w * 0.4, h * 0.66), (w * 0.54, h * 0.3), (w * 0.6, h * 0.3), (w * 0.7, h * 0.66)], "none", sw=2,
                  stroke=dark)
        s += rect(w * 0.06, h * 0.56, w * 0.88, h * 0.12, wood, rx=2, sw=1.4)
        s += rect(w * 0.08, h * 0.58, w * 0.84, h * 0.03, "#c08a52", sw=0)
        for x in (0.2, 0.5, 0.8):
            s += rect(w * x - 1.5, h * 0.56, 3, h * 0.12, iron, sw=0.8)
        s += rect(w * 0.86, h * 0.48, w * 0.1, h * 0.1, iron, rx=1, sw=1.0)
        for cx in (0.24, 0.74):
            r = h * 0.17
            s += circle(w * cx, h - r - 1.2, r, dark, sw=1.4)
            s += circle(w * cx, h - r - 1.2, r * 0.72, wood, sw=0.9)
            for k in range(3):
                a = math.radians(frame * 30 + k * 60)
                s += line(w * cx - math.cos(a) * r * 0.7, h - r - 1.2 - math.sin(a) * r * 0.7,
                          w * cx + math.cos(a) * r * 0.7, h - r - 1.2 + math.sin(a) * r * 0.7, dark, 1.2)
            s += circle(w * cx, h - r - 1.2, r * 0.2, iron, sw=0.8)
        return s
    return draw


def shadow(w, h):
    return ellipse(w * 0.5, h * 0.9, w * 0.42, h * 0.08, "#000000", sw=0, extra='opacity="0.35"')


def bullet(kind):
    def draw(w, h):
        cy = h / 2
        if kind in ("arrow",):
            return (line(1, cy, w - 3, cy, "#7a5430", h * 0.3) + poly([(w - 4, 0.5), (w - 0.5, cy), (w - 4, h - 0.5)], STEEL["light"], sw=0.6) +
                    poly([(0.5, 0.8), (3, cy), (0.5, h - 0.8)], "#e8e0c8", sw=0.5))
        if kind == "rock":
            return ellipse(w * 0.55, cy, w * 0.4, h * 0.4, "#8a7a66", sw=1.0) + ellipse(w * 0.48, cy - h * 0.12, w * 0.15, h * 0.12, "#ab9c86", sw=0)
        if kind == "fire":
            return (poly(burst(w * 0.62, cy, h * 0.48, h * 0.3, 7, 0), FIRE["red"], sw=0.8) +
                    ellipse(w * 0.35, cy, w * 0.3, h * 0.22, FIRE["base"], sw=0, extra='opacity="0.7"') +
                    circle(w * 0.64, cy, h * 0.22, FIRE["light"], sw=0))
        if kind == "bolt":
            return (rect(1, cy - h * 0.2, w * 0.6, h * 0.4, "#ff3b2e", sw=0, extra='opacity="0.5"') +
                    ellipse(w * 0.68, cy, w * 0.28, h * 0.34, "#ff6a4a", sw=0.8) + ellipse(w * 0.72, cy, w * 0.1, h * 0.14, "#ffffff", sw=0))
        if kind == "shell":
            return (path(f"M{f(w * 0.2)},{f(cy - h * 0.35)} H{f(w * 0.72)} Q{f(w - 0.5)},{f(cy)} {f(w * 0.72)},{f(cy + h * 0.35)} "
                         f"H{f(w * 0.2)} Z", "#3b4049", sw=0.9) +
                    rect(1, cy - h * 0.2, w * 0.2, h * 0.4, FIRE["base"], sw=0, extra='opacity="0.8"'))
        if kind == "fang":
            return (ellipse(w * 0.5, cy, w * 0.44, h * 0.36, "#c7c2d0", sw=0, extra='opacity="0.45"') +
                    path(f"M{f(w * 0.3)},{f(cy - h * 0.3)} Q{f(w * 0.95)},{f(cy)} {f(w * 0.3)},{f(cy + h * 0.3)} Z", "#f4efe0", sw=0.8))
        if kind == "acid":
            return (ellipse(w * 0.4, cy, w * 0.36, h * 0.22, "#8fe04a", sw=0, extra='opacity="0.45"') +
                    ellipse(w * 0.66, cy, w * 0.26, h * 0.36, "#6cc23a", sw=0.8) +
                    ellipse(w * 0.7, cy - h * 0.1, w * 0.08, h * 0.1, "#d8ffb0", sw=0))
        # plain shot: a dark ball with a short trail
        return (rect(1, cy - h * 0.18, w * 0.55, h * 0.36, "#f4efe0", sw=0, extra='opacity="0.45"') +
                circle(w * 0.68, cy, h * 0.36, "#4a4450", sw=0.9) + circle(w * 0.62, cy - h * 0.12, h * 0.1, "#8a8490", sw=0))
    return draw


KINDS = {
    "scout": (scout, "plain"), "soldier": (soldier, "plain"), "wolf": (wolf, "fang"), "archer": (archer, "arrow"),
    "shieldbearer": (shieldbearer, "plain"), "raider": (raider, "arrow"), "brute": (brute, "rock"),
    "spider": (spider, "bolt"), "golem": (golem, "rock"), "walker": (walker, "bolt"), "tank": (tank, "shell"),
    "drake": (drake, "fire"), "bat": (bat, "fang"), "knight": (knight, "arrow"), "beetle": (beetle, "acid"),
    "catapult": (catapult, "rock"),
}

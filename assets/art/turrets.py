"""The six turrets (0 basic cannon ... 5 heavy howitzer), their bullets and shop icons.

A turret frame is 80 by 40 design units, turning about (20, 20) (25 % of the width), barrel to
the right. Four frames make the firing recoil: rest, full recoil with flash, half, quarter.
"""
from .style import (BRONZE, CYAN, FIRE, GOLD, OUT, PANEL, STEEL, burst, circle, ellipse, f, g, line,
                   path, poly, rect, stone_panel)

RECOIL = [0.0, 1.0, 0.55, 0.2]
PX, PY = 20, 20


def _flash(x, y, size):
    return (poly(burst(x + size * 0.5, y, size * 0.75, size * 0.35, 7, 0), FIRE["base"], sw=0.8) +
            poly(burst(x + size * 0.4, y, size * 0.42, size * 0.2, 5, 20), FIRE["light"], sw=0))


def _hub(r=11, colour=STEEL, ring=BRONZE):
    s = rect(PX - 19, PY - 8, 16, 16, colour["dark"], rx=3, sw=1.2)          # counterweight
    s += circle(PX, PY, r, ring["base"], sw=1.3)
    s += circle(PX, PY, r * 0.68, colour["base"], sw=1.0)
    s += circle(PX - r * 0.25, PY - r * 0.28, r * 0.25, colour["light"], sw=0)
    for k in range(6):
        import math
        a = math.radians(30 + 60 * k)
        s += circle(PX + math.cos(a) * r * 0.84, PY + math.sin(a) * r * 0.84, 0.9, ring["dark"], sw=0)
    return s


def _barrel(x0, x1, y, thick, metal, bands=(), tip=None):
    s = rect(x0, y - thick / 2, x1 - x0, thick, metal["base"], rx=thick * 0.25, sw=1.2)
    s += rect(x0 + 1, y - thick / 2 + thick * 0.16, x1 - x0 - 2, thick * 0.2, metal["light"], sw=0)
    for bx in bands:
        s += rect(bx, y - thick / 2 - 1, 3, thick + 2, BRONZE["dark"], rx=0.8, sw=1.0)
    if tip:
        tw, th = tip
        s += rect(x1 - tw, y - th / 2, tw, th, metal["dark"], rx=1, sw=1.2)
    return s


def turret_frame(kind, frame):
    rec = RECOIL[frame]

    def draw(w, h):
        back = -6 * rec
        s = ""
        if kind == 0:      # bronze cannon
            s += _barrel(PX + back, 70 + back, PY, 10, BRONZE, (40 + back, 58 + back), (7, 13))
            s += _hub()
            muzzle = 70 + back
        elif kind == 1:    # twin cannon
            for dy in (-5, 5):
                s += _barrel(PX + back, 72 + back, PY + dy, 6.5, STEEL, (48 + back,), (6, 8.5))
            s += _hub(ring=STEEL)
            s += rect(PX + 6, PY - 9, 10, 18, BRONZE["base"], rx=2, sw=1.2)
            muzzle = 72 + back
        elif kind == 2:    # long rifle
            s += _barrel(PX + back, 77 + back, PY, 5.5, STEEL, (56 + back,), (5, 8))
            s += rect(28 + back, PY - 11, 20, 5, PANEL["base"], rx=2, sw=1.1)
            s += circle(47 + back, PY - 8.5, 2, CYAN["base"], sw=0.8)
            s += _hub(r=10, ring=STEEL)
            muzzle = 77 + back
        elif kind == 3:    # gatling: the barrel cluster spins a little each frame
            for i, dy in enumerate((-6, -2, 2, 6)):
                shade = STEEL if (i + frame) % 2 == 0 else dict(base="#77838f", light="#aeb9c4", dark="#4a535e")
                s += _barrel(PX + back, 72 + back, PY + dy, 3.6, shade)
            s += rect(34 + back, PY - 9, 5, 18, BRONZE["base"], rx=1, sw=1.1)
            s += rect(62 + back, PY - 9, 4, 18, BRONZE["dark"], rx=1, sw=1.1)
            s += _hub(ring=BRONZE)
            s += rect(PX - 4, PY + 6, 14, 9, GOLD["dark"], rx=2, sw=1.1)      # ammunition box
            muzzle = 72 + back
        elif kind == 4:    # arc cannon: coils charged with cyan
            s += _barrel(PX + back, 70 + back, PY, 8, STEEL, (), (6, 12))
            for k in range(4):
                cx = 36 + k * 7 + back
                s += rect(cx, PY - 7, 4, 14, BRONZE["base"], rx=1.5, sw=1.0)
                s += rect(cx + 1, PY - 5, 2, 10, CYAN["base"], sw=0)
            s += circle(70 + back, PY, 3.5, CYAN["light"], sw=1.0)
            s += _hub(ring=BRONZE, colour=dict(base="#466d86", light="#9fd3ea", dark="#2d4656"))
            muzzle = 72 + back
        else:              # heavy howitzer
            s += path(f"M{f(PX + back)},{f(PY - 8)} L{f(66 + back)},{f(PY - 7)} L{f(66 + back)},{f(PY + 7)} "
                      f"L{f(PX + back)},{f(PY + 8)} Z", "#5a5f68", sw=1.4)
            s += rect(PX + 2 + back, PY - 6, 44, 3, "#8d939c", sw=0)
            s += rect(64 + back, PY - 10, 12, 20, "#3b4049", rx=2, sw=1.4)
            s += rect(66 + back, PY - 8, 8, 3, "#6d737c", sw=0)
            for bx in (34, 48):
                s += rect(bx + back, PY - 9, 4, 18, BRONZE["dark"], rx=1, sw=1.1)
            s += _hub(r=13, colour=dict(base="#5a5f68", light="#9da3ab", dark="#3b4049"), ring=BRONZE)
            s += rect(PX - 8, PY - 15, 16, 6, "#3b4049", rx=2, sw=1.2)
            muzzle = 76 + back
        if frame == 1:
            s += _flash(muzzle, PY, 9 if kind < 5 else 12)
        elif frame == 2:
            s += circle(muzzle + 3, PY, 3, "#d8d2c8", sw=0.8, extra='opacity="0.7"')
        return s
    return draw


def bullet(kind):
    def draw(w, h):
        cy = h / 2
        if kind == 0:
            return (path(f"M2,{f(cy)} L{f(w * 0.45)},1.6 L{f(w - 2)},{f(cy)} L{f(w * 0.45)},{f(h - 1.6)} Z",
                         FIRE["base"], sw=0, extra='opacity="0.55"') +
                    circle(w * 0.68, cy, h * 0.32, BRONZE["light"], sw=1.0))
        if kind == 1:
            return (rect(2, cy - 1.6, w * 0.6, 3.2, FIRE["light"], sw=0, extra='opacity="0.55"') +
                    ellipse(w * 0.72, cy, 3.6, 2.2, STEEL["light"], sw=0.9))
        if kind == 2:
            return (rect(1, cy - 0.9, w * 0.7, 1.8, "#fff6c0", sw=0, extra='opacity="0.8"') +
                    path(f"M{f(w * 0.55)},{f(cy - 1.8)} H{f(w - 3)} L{f(w - 1)},{f(cy)} L{f(w - 3)},{f(cy + 1.8)} "
                         f"H{f(w * 0.55)} Z", STEEL["light"], sw=0.8))
        if kind == 3:
            return (rect(1, cy - 1, w * 0.75, 2, GOLD["base"], sw=0, extra='opacity="0.7"') +
                    ellipse(w * 0.78, cy, 2.6, 1.6, GOLD["light"], sw=0.8))
        if kind == 4:
            return (ellipse(w * 0.5, cy, w * 0.46, h * 0.4, CYAN["base"], sw=0, extra='opacity="0.45"') +
                    ellipse(w * 0.62, cy, w * 0.26, h * 0.28, CYAN["light"], sw=0.8, stroke=CYAN["dark"]) +
                    ellipse(w * 0.66, cy, w * 0.1, h * 0.12, "#ffffff", sw=0))
        return (path(f"M1,{f(cy)} L{f(w * 0.4)},1 L{f(w * 0.4)},{f(h - 1)} Z", FIRE["base"], sw=0,
                     extra='opacity="0.7"') +
                path(f"M{f(w * 0.35)},{f(cy - 2.8)} H{f(w * 0.78)} Q{f(w - 0.8)},{f(cy)} {f(w * 0.78)},{f(cy + 2.8)} "
                     f"H{f(w * 0.35)} Z", "#3b4049", sw=0.9) +
                rect(w * 0.4, cy - 2, w * 0.3, 1.2, "#8d939c", sw=0))
    return draw


NAMES = ["CANNON", "TWIN", "RIFLE", "GATLING", "ARC", "HOWITZER"]


def icon(kind):
    """Shop icon: two tiles (normal, selected) of the turret on a stone plate."""
    body = turret_frame(kind, 0)

    def tile(selected):
        def draw(w, h):
            s = stone_panel(3, 3, w - 6, h - 6, rx=12, sw=2.0)
            if selected:
                s += rect(5, 5, w - 10, h - 10, "none", rx=10, sw=3.4, stroke=GOLD["light"])
            pips = "".join(circle(w / 2 + (i - (kind) / 2) * 9, h * 0.78, 3.2, GOLD["base"], sw=1.0)
                           for i in range(kind + 1))
            s += g(body(80, 40), f"translate({f(w * 0.08)},{f(h * 0.22)}) scale({f(w * 0.0105)})")
            s += pips
            return s
        return draw
    return [tile(False), tile(True)]

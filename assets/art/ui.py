"""Menus and controls: buttons, bars, icons, panels, skill icons and the magic buttons."""
import math

from .style import (BRONZE, CYAN, FIRE, GOLD, OUT, PANEL, STEEL, STONE, burst, circle, ellipse, f, g, line,
                   linear, path, poly, polyline, radial, rect, star, stone_panel, text)

NORMAL, SELECTED, DISABLED = 0, 1, 2


def face(x, y, w, h, state, rx):
    """A raised stone face: outline, flat fill, one highlight band, thin gold trim."""
    base = {NORMAL: STONE["dark"], SELECTED: "#6a5a2e", DISABLED: "#3a3d44"}[state]
    light = {NORMAL: STONE["base"], SELECTED: GOLD["dark"], DISABLED: "#4a4d55"}[state]
    trim = {NORMAL: PANEL["trim"], SELECTED: GOLD["light"], DISABLED: "#5d5f66"}[state]
    s = rect(x, y + h * 0.08, w, h * 0.92, PANEL["dark"], rx=rx, sw=0)           # drop under the face
    s += rect(x, y, w, h * 0.92, base, rx=rx)
    s += rect(x + 1.2, y + 1.2, w - 2.4, h * 0.38, light, rx=rx * 0.7, sw=0)     # the one highlight
    s += rect(x + 2.2, y + 2.2, w - 4.4, h * 0.92 - 4.4, "none", rx=max(rx - 1.5, 0.5), sw=0.7,
              stroke=trim)
    return s


def button():
    """A panel button: three tiles (normal, pressed, disabled) of the raised face; the game
    writes the word on it at run time, in the player's language."""
    def tile_for(state):
        def draw(w, h):
            dy = 1.0 if state == SELECTED else 0.0
            return g(face(1.5, 1.5, w - 3, h - 4, state, rx=5), f"translate(0,{f(dy)})")
        return draw
    return [tile_for(NORMAL), tile_for(SELECTED), tile_for(DISABLED)]


def menu_button(selected):
    """Title screen button: a wide slab, gold when pressed, with a diamond at each end; the
    game writes the word between them at run time."""
    def draw(w, h):
        state = SELECTED if selected else NORMAL
        s = face(3, 3, w - 6, h - 7, state, rx=10)
        s += poly([(10, h * 0.45), (16, h * 0.45 - 5), (22, h * 0.45), (16, h * 0.45 + 5)],
                  GOLD["base"], sw=0.9)
        s += poly([(w - 10, h * 0.45), (w - 16, h * 0.45 - 5), (w - 22, h * 0.45), (w - 16, h * 0.45 + 5)],
                  GOLD["base"], sw=0.9)
        return s
    return draw


def round_button(draw_icon, selected):
    """Round stone button used by pause, share and leaderboard icons."""
    def draw(w, h):
        r = min(w, h) / 2 - 1.5
        cx, cy = w / 2, h / 2
        s = circle(cx, cy + 1, r, PANEL["dark"], sw=0)
        s += circle(cx, cy, r, "#6a5a2e" if selected else STONE["dark"])
        s += path(f"M{f(cx - r * 0.8)},{f(cy - r * 0.25)} A{f(r * 0.85)},{f(r * 0.85)} 0 0 1 "
                  f"{f(cx + r * 0.8)},{f(cy - r * 0.25)}", "none", sw=r * 0.12,
                  stroke=GOLD["dark"] if selected else STONE["light"], extra='opacity="0.8"')
        s += circle(cx, cy, r - r * 0.16, "none", sw=r * 0.07, stroke=GOLD["light"] if selected else PANEL["trim"])
        s += draw_icon(cx, cy, r)
        return s
    return draw


def no_icon(cx, cy, r):
    """A round button's plain face, for a word the game writes on it."""
    return ""


def pause_icon(cx, cy, r):
    bw, bh = r * 0.26, r * 0.9
    return (rect(cx - bw * 1.5, cy - bh / 2, bw, bh, "#ffffff", rx=bw * 0.3, sw=r * 0.08) +
            rect(cx + bw * 0.5, cy - bh / 2, bw, bh, "#ffffff", rx=bw * 0.3, sw=r * 0.08))


def share_letter(letter):
    def icon(cx, cy, r):
        return text(cx, cy + r * 0.42, letter, r * 1.25, "#ffffff", ow=r * 0.2)
    return icon


def leaderboard_icon(cx, cy, r):
    u = r * 0.28
    s = rect(cx - 1.5 * u, cy - 0.2 * u, u, 1.9 * u, STEEL["light"], sw=r * 0.07)
    s += rect(cx - 0.5 * u, cy - 1.2 * u, u, 2.9 * u, GOLD["base"], sw=r * 0.07)
    s += rect(cx + 0.5 * u, cy + 0.4 * u, u, 1.3 * u, BRONZE["light"], sw=r * 0.07)
    s += poly(star(cx, cy - 1.9 * u, u * 0.6, u * 0.25), GOLD["light"], sw=r * 0.05)
    return s


def sound_tile(on):
    def draw(w, h):
        s = face(2, 2, w - 4, h - 5, NORMAL, rx=8)
        cx, cy = w * 0.42, h * 0.45
        u = h * 0.13
        s += poly([(cx - 2.2 * u, cy - u), (cx - 1.1 * u, cy - u), (cx + 0.6 * u, cy - 2.4 * u),
                   (cx + 0.6 * u, cy + 2.4 * u), (cx - 1.1 * u, cy + u), (cx - 2.2 * u, cy + u)],
                  "#ffffff" if on else "#a4a8b0", sw=1.0)
        if on:
            for k in (1, 2):
                rr = u * (1.4 + 1.1 * k)
                s += path(f"M{f(cx + 0.6 * u + rr * 0.5)},{f(cy - rr * 0.8)} A{f(rr)},{f(rr)} 0 0 1 "
                          f"{f(cx + 0.6 * u + rr * 0.5)},{f(cy + rr * 0.8)}", "none", sw=1.6,
                          stroke=GOLD["light"])
        else:
            x0 = cx + 1.6 * u
            s += line(x0, cy - 1.3 * u, x0 + 2.4 * u, cy + 1.3 * u, FIRE["red"], 2.2)
            s += line(x0, cy + 1.3 * u, x0 + 2.4 * u, cy - 1.3 * u, FIRE["red"], 2.2)
        return s
    return draw


def bar_frame(colour, dark):
    """Nine-slice gauge frame, drawn in pixels (24 by 24, corners 8 by 8)."""
    def draw(w, h):
        s = rect(0.5, 0.5, w - 1, h - 1, OUT, rx=5, sw=0)
        s += rect(1.5, 1.5, w - 3, h - 3, colour, rx=4, sw=0)
        s += rect(1.5, 1.5, w - 3, 3, "#ffffff", rx=1.5, sw=0, extra='opacity="0.35"')
        s += rect(4.5, 4.5, w - 9, h - 9, dark, rx=1.5, sw=0)
        return s
    return draw


def coin(w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 1
    s = circle(cx, cy + 0.5, r, GOLD["dark"], sw=1.0)
    s += circle(cx, cy - 0.3, r * 0.92, GOLD["base"], sw=0)
    s += circle(cx, cy - 0.3, r * 0.62, "none", sw=0.8, stroke=GOLD["dark"])
    s += poly(star(cx, cy - 0.3, r * 0.45, r * 0.2), GOLD["light"], sw=0.5, stroke=GOLD["dark"])
    s += path(f"M{f(cx - r * 0.7)},{f(cy - r * 0.35)} A{f(r * 0.75)},{f(r * 0.75)} 0 0 1 {f(cx)},{f(cy - r * 0.95)}",
              "none", sw=1.0, stroke="#ffffff", extra='opacity="0.7"')
    return s


def skills_line(w, h):
    s = rect(4, h / 2 - 1, w - 8, 2, PANEL["trim"], rx=1, sw=0.6)
    for x in (3.5, w - 3.5):
        s += poly([(x, 0.6), (x + 2.9, h / 2), (x, h - 0.6), (x - 2.9, h / 2)], GOLD["light"], sw=0.6)
    s += poly([(w / 2, 0.8), (w / 2 + 4, h / 2), (w / 2, h - 0.8), (w / 2 - 4, h / 2)], GOLD["base"], sw=0.6)
    return s


def line_one(w, h):
    """Single connector of the skill tree: a gold-trimmed stone bar across the middle."""
    t = h * 0.34
    return (rect(-2, h / 2 - t / 2, w + 4, t, STONE["dark"], rx=t / 2, sw=1.0) +
            rect(-2, h / 2 - t * 0.12, w + 4, t * 0.24, PANEL["trim"], sw=0))


def line_triple(w, h):
    """Fork connector: from the left middle to the top, middle and bottom of the right edge."""
    t = w * 0.34
    xm = w * 0.42
    ends = (t / 2 + 0.3, h / 2, h - t / 2 - 0.3)
    d = (f"M-2,{f(h / 2)} H{f(xm)} M{f(xm)},{f(ends[0])} V{f(ends[2])} "
         + " ".join(f"M{f(xm)},{f(y)} H{f(w + 2)}" for y in ends))
    return (path(d, "none", sw=t + 2, stroke=OUT) + path(d, "none", sw=t, stroke=STONE["dark"]) +
            path(d, "none", sw=t * 0.24, stroke=PANEL["trim"]))


def menu_background(w, h):
    """The battle panels' plate: dark stone, gold trim, a riveted header band."""
    s = rect(3, 5, w - 6, h - 6, PANEL["dark"], rx=16, sw=0, extra='opacity="0.6"')
    s += rect(2, 2, w - 6, h - 6, PANEL["base"], rx=16, sw=2.2)
    bands = ""
    for i, y in enumerate(range(30, int(h) - 20, 26)):
        bands += line(14, y, w - 20, y, PANEL["dark"], 1.0, 'opacity="0.7"')
        off = 40 if i % 2 else 12
        for x in range(off, int(w) - 30, 56):
            bands += line(x, y, x, y + 26 if y + 26 < h - 20 else h - 20, PANEL["dark"], 1.0, 'opacity="0.7"')
    s += bands
    s += rect(9, 9, w - 20, h - 20, "none", rx=11, sw=1.6, stroke=PANEL["trim"])
    s += rect(12.5, 12.5, w - 27, h - 27, "none", rx=8, sw=0.6, stroke=PANEL["trim_dark"])
    for x, y in ((18, 18), (w - 24, 18), (18, h - 24), (w - 24, h - 24)):
        s += circle(x, y, 3.2, GOLD["base"], sw=0.9)
        s += circle(x - 0.8, y - 0.8, 1.0, GOLD["light"], sw=0)
    return s


def status_tank(w, h):
    """Marker on the stage progress bar: a small siege tank rolling toward the wall (left)."""
    s = rect(6, h * 0.52, w - 10, h * 0.3, STEEL["dark"], rx=h * 0.15, sw=1.0)
    for i in range(5):
        s += circle(9 + i * (w - 18) / 4, h * 0.67, h * 0.1, STEEL["light"], sw=0.6)
    s += path(f"M8,{f(h * 0.52)} L12,{f(h * 0.28)} H{f(w - 10)} L{f(w - 5)},{f(h * 0.52)} Z", "#8f3b2b", sw=1.0)
    s += rect(13, h * 0.31, w - 26, h * 0.07, "#c4614a", sw=0)
    s += rect(2, h * 0.33, 12, h * 0.1, STEEL["base"], rx=1, sw=0.9)
    s += circle(w * 0.55, h * 0.26, h * 0.13, "#8f3b2b", sw=1.0)
    return s


# ---- skill icons -------------------------------------------------------------------------

def _wall_icon(cx, cy, u):
    s = ""
    for row in range(3):
        off = 0 if row % 2 == 0 else 0.5
        for col in range(-1, 3):
            x = cx - 1.6 * u + (col + off) * 1.1 * u
            if x < cx - 1.7 * u or x + 1.0 * u > cx + 1.75 * u:
                continue
            s += rect(x, cy + 0.55 * u - row * 0.75 * u, u, 0.68 * u, STONE["base"], rx=0.1 * u, sw=0.7)
    s += rect(cx - 1.65 * u, cy - 1.65 * u, 0.7 * u, 0.55 * u, STONE["light"], sw=0.7)
    s += rect(cx - 0.35 * u, cy - 1.65 * u, 0.7 * u, 0.55 * u, STONE["light"], sw=0.7)
    s += rect(cx + 0.95 * u, cy - 1.65 * u, 0.7 * u, 0.55 * u, STONE["light"], sw=0.7)
    return s


def _shell(cx, cy, u, rot=0):
    d = (f"M{f(cx - 1.3 * u)},{f(cy - 0.45 * u)} H{f(cx + 0.5 * u)} Q{f(cx + 1.4 * u)},{f(cy)} "
         f"{f(cx + 0.5 * u)},{f(cy + 0.45 * u)} H{f(cx - 1.3 * u)} Z")
    s = path(d, BRONZE["base"], sw=0.8)
    s += rect(cx - 1.3 * u, cy - 0.45 * u, 0.45 * u, 0.9 * u, BRONZE["dark"], sw=0.6)
    s += path(f"M{f(cx - 0.8 * u)},{f(cy - 0.25 * u)} H{f(cx + 0.5 * u)}", "none", sw=0.35 * u * 0.6,
              stroke=BRONZE["light"])
    return g(s, f"rotate({rot} {f(cx)} {f(cy)})")


def _burst(cx, cy, u, colour=FIRE):
    s = poly(burst(cx, cy, 1.5 * u, 0.8 * u, 9, 10), colour["base"], sw=0.8)
    s += poly(burst(cx, cy, 0.9 * u, 0.5 * u, 7, 30), colour["light"], sw=0)
    return s


def _flake(cx, cy, u, colour="#ffffff"):
    s = ""
    for k in range(3):
        a = math.radians(90 + k * 60)
        dx, dy = math.cos(a) * 1.4 * u, math.sin(a) * 1.4 * u
        s += line(cx - dx, cy - dy, cx + dx, cy + dy, OUT, 0.55 * u)
    for k in range(3):
        a = math.radians(90 + k * 60)
        dx, dy = math.cos(a) * 1.4 * u, math.sin(a) * 1.4 * u
        s += line(cx - dx, cy - dy, cx + dx, cy + dy, colour, 0.28 * u)
        for sgn in (1, -1):
            px, py = cx + sgn * dx * 0.6, cy + sgn * dy * 0.6
            for side in (-1, 1):
                b = a + (math.pi if sgn < 0 else 0) + side * math.radians(40)
                s += line(px, py, px + math.cos(b) * 0.5 * u, py + math.sin(b) * 0.5 * u, colour, 0.2 * u)
    s += circle(cx, cy, 0.28 * u, CYAN["light"], sw=0.4)
    return s


def _shield(cx, cy, u, colour=CYAN):
    d = (f"M{f(cx)},{f(cy - 1.6 * u)} L{f(cx + 1.3 * u)},{f(cy - 1.1 * u)} "
         f"Q{f(cx + 1.3 * u)},{f(cy + 0.9 * u)} {f(cx)},{f(cy + 1.7 * u)} "
         f"Q{f(cx - 1.3 * u)},{f(cy + 0.9 * u)} {f(cx - 1.3 * u)},{f(cy - 1.1 * u)} Z")
    s = path(d, colour["dark"], sw=0.8)
    d2 = (f"M{f(cx)},{f(cy - 1.15 * u)} L{f(cx + 0.9 * u)},{f(cy - 0.8 * u)} "
          f"Q{f(cx + 0.9 * u)},{f(cy + 0.7 * u)} {f(cx)},{f(cy + 1.25 * u)} Z")
    s += path(d2, colour["base"], sw=0)
    s += path(f"M{f(cx - 0.15 * u)},{f(cy - 1.1 * u)} L{f(cx - 0.9 * u)},{f(cy - 0.8 * u)}", "none",
              sw=0.25 * u, stroke=colour["light"])
    return s


def _orb(cx, cy, u):
    s = circle(cx, cy, 1.35 * u, CYAN["dark"], sw=0.8)
    s += circle(cx + 0.1 * u, cy + 0.1 * u, 1.0 * u, CYAN["base"], sw=0)
    s += circle(cx - 0.45 * u, cy - 0.45 * u, 0.35 * u, CYAN["light"], sw=0)
    return s


def _crystal(cx, cy, u):
    pts = [(cx, cy - 1.7 * u), (cx + 0.9 * u, cy - 0.4 * u), (cx + 0.55 * u, cy + 1.5 * u),
           (cx - 0.55 * u, cy + 1.5 * u), (cx - 0.9 * u, cy - 0.4 * u)]
    s = poly(pts, CYAN["base"], sw=0.8)
    s += poly([(cx, cy - 1.7 * u), (cx + 0.9 * u, cy - 0.4 * u), (cx, cy - 0.1 * u)], CYAN["light"], sw=0)
    s += poly([(cx - 0.55 * u, cy + 1.5 * u), (cx, cy - 0.1 * u), (cx + 0.55 * u, cy + 1.5 * u)],
              CYAN["dark"], sw=0)
    s += poly(pts, "none", sw=0.8)
    return s


def _clock(cx, cy, u):
    s = circle(cx, cy, 0.75 * u, "#f4efe0", sw=0.6)
    s += line(cx, cy, cx, cy - 0.5 * u, OUT, 0.16 * u)
    s += line(cx, cy, cx + 0.38 * u, cy + 0.1 * u, OUT, 0.16 * u)
    return s


def _hourglass(cx, cy, u):
    s = poly([(cx - 0.55 * u, cy - 0.8 * u), (cx + 0.55 * u, cy - 0.8 * u), (cx, cy),
              (cx + 0.55 * u, cy + 0.8 * u), (cx - 0.55 * u, cy + 0.8 * u), (cx, cy)], "#f4efe0", sw=0.5)
    s += poly([(cx - 0.3 * u, cy + 0.7 * u), (cx + 0.3 * u, cy + 0.7 * u), (cx, cy + 0.3 * u)], GOLD["base"], sw=0)
    s += rect(cx - 0.7 * u, cy - 0.95 * u, 1.4 * u, 0.2 * u, BRONZE["base"], sw=0.4)
    s += rect(cx - 0.7 * u, cy + 0.75 * u, 1.4 * u, 0.2 * u, BRONZE["base"], sw=0.4)
    return s


def _arrows_out(cx, cy, u, colour="#ffffff"):
    s = ""
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        x0, y0 = cx + math.cos(r) * 1.35 * u, cy + math.sin(r) * 1.35 * u
        x1, y1 = cx + math.cos(r) * 1.9 * u, cy + math.sin(r) * 1.9 * u
        s += line(x0, y0, x1, y1, OUT, 0.45 * u) + line(x0, y0, x1, y1, colour, 0.22 * u)
    return s


def _plus(cx, cy, u):
    return (rect(cx - 0.2 * u, cy - 0.65 * u, 0.4 * u, 1.3 * u, "#7be05a", sw=0.4) +
            rect(cx - 0.65 * u, cy - 0.2 * u, 1.3 * u, 0.4 * u, "#7be05a", sw=0) +
            path(f"M{f(cx - 0.2 * u)},{f(cy - 0.2 * u)}", "none"))


def _speed_lines(cx, cy, u):
    return "".join(line(cx - 1.9 * u, cy + k * 0.5 * u, cx - 1.2 * u, cy + k * 0.5 * u, "#ffffff", 0.2 * u)
                   for k in (-1, 0, 1))


def _refill(cx, cy, u):
    r = 1.65 * u
    s = path(f"M{f(cx + r)},{f(cy)} A{f(r)},{f(r)} 0 1 1 {f(cx)},{f(cy - r)}", "none", sw=0.5 * u, stroke=OUT)
    s += path(f"M{f(cx + r)},{f(cy)} A{f(r)},{f(r)} 0 1 1 {f(cx)},{f(cy - r)}", "none", sw=0.25 * u,
              stroke=GOLD["light"])
    s += poly([(cx - 0.1 * u, cy - r - 0.45 * u), (cx + 0.55 * u, cy - r), (cx - 0.1 * u, cy - r + 0.45 * u)],
              GOLD["light"], sw=0.3)
    return s


def _icon(kind):
    def draw(cx, cy, u):
        corner = (cx + 1.05 * u, cy + 1.05 * u)
        if kind == "wall":
            return _wall_icon(cx, cy, u)
        if kind == "turret_damage":
            return _burst(cx + 0.7 * u, cy, u * 0.65) + _shell(cx - 0.2 * u, cy, u)
        if kind == "turret_speed":
            return _shell(cx + 0.3 * u, cy, u) + _speed_lines(cx, cy, u)
        if kind == "magic_energy":
            return _crystal(cx, cy, u)
        if kind == "magic_refill":
            return _refill(cx, cy, u) + _orb(cx, cy, u * 0.75)
        if kind == "strike_radius":
            return _burst(cx, cy, u * 0.85) + _arrows_out(cx, cy, u)
        if kind == "strike_delay":
            return _burst(cx - 0.2 * u, cy - 0.2 * u, u * 0.9) + _clock(*corner, u)
        if kind == "strike_damage":
            return _burst(cx - 0.2 * u, cy - 0.2 * u, u * 0.9) + _plus(*corner, u)
        if kind == "stop_radius":
            return _flake(cx, cy, u * 0.85) + _arrows_out(cx, cy, u, CYAN["light"])
        if kind == "stop_delay":
            return _flake(cx - 0.2 * u, cy - 0.2 * u, u * 0.95) + _clock(*corner, u)
        if kind == "stop_time":
            return _flake(cx - 0.2 * u, cy - 0.2 * u, u * 0.95) + _hourglass(*corner, u)
        if kind == "shield_delay":
            return _shield(cx - 0.2 * u, cy - 0.1 * u, u) + _clock(*corner, u)
        if kind == "shield_time":
            return _shield(cx - 0.2 * u, cy - 0.1 * u, u) + _hourglass(*corner, u)
        raise KeyError(kind)
    return draw


SKILLS = ["wall", "turret_damage", "turret_speed", "magic_energy", "magic_refill", "strike_radius",
          "strike_delay", "strike_damage", "stop_radius", "stop_delay", "stop_time", "shield_delay",
          "shield_time"]


# The skills scene writes each skill's level over the button's bottom-left corner; the frame
# steps round that corner so the number sits in the open instead of across the frame's lines.
LEVEL_NOTCH = (14, 14.5)


def _notched(x0, y0, x1, y1, r, notch):
    """Path of a rounded rectangle whose bottom-left corner is stepped in by notch (w, h)."""
    nx, ny = x0 + notch[0], y1 - notch[1]
    q = min(r, notch[0] / 2, notch[1] / 2)
    return (f"M{f(x0 + r)},{f(y0)} H{f(x1 - r)} A{f(r)},{f(r)} 0 0 1 {f(x1)},{f(y0 + r)} "
            f"V{f(y1 - r)} A{f(r)},{f(r)} 0 0 1 {f(x1 - r)},{f(y1)} H{f(nx + q)} "
            f"A{f(q)},{f(q)} 0 0 1 {f(nx)},{f(y1 - q)} V{f(ny + q)} A{f(q)},{f(q)} 0 0 0 {f(nx - q)},{f(ny)} "
            f"H{f(x0 + q)} A{f(q)},{f(q)} 0 0 1 {f(x0)},{f(ny - q)} V{f(y0 + r)} "
            f"A{f(r)},{f(r)} 0 0 1 {f(x0 + r)},{f(y0)} Z")


def skill_tiles(kind):
    """Skill button: two tiles, normal and selected (gold ring)."""
    icon = _icon(kind)
    magic = kind not in ("wall", "turret_damage", "turret_speed")

    def tile(selected):
        def draw(w, h):
            notch = LEVEL_NOTCH
            inner = (notch[0] - 2.1, notch[1] - 2.1)
            s = path(_notched(1.5, 2.5, w - 1.5, h - 0.5, 7, notch), PANEL["dark"], sw=0)
            ring = GOLD["light"] if selected else (CYAN["dark"] if magic else PANEL["trim"])
            s += path(_notched(1.5, 1.5, w - 1.5, h - 2, 7, notch), "#3b4250" if not selected else "#5a4c28",
                      sw=1.4)
            s += rect(3, 3, w - 6, (h - 6) * 0.45, "#ffffff", rx=5, sw=0, extra='opacity="0.08"')
            s += path(_notched(3.6, 3.6, w - 3.6, h - 4.6, 5, inner), "none", sw=1.5 if selected else 0.9,
                      stroke=ring)
            s += icon(w / 2 + 1.2, h / 2 - 1.8, min(w, h) * 0.19)   # up and right, clear of the notch
            return s
        return draw
    return [tile(False), tile(True)]


# ---- magic buttons -----------------------------------------------------------------------

def _magic_icon(kind, cx, cy, u):
    if kind == "strike":
        s = poly(burst(cx, cy, 1.8 * u, 0.95 * u, 10, 8), FIRE["red"], sw=0.9)
        s += poly(burst(cx, cy, 1.3 * u, 0.7 * u, 8, 28), FIRE["base"], sw=0)
        s += poly(burst(cx, cy, 0.7 * u, 0.4 * u, 6, 0), FIRE["light"], sw=0)
        return s
    if kind == "stop":
        return _flake(cx, cy, u * 1.15)
    return _shield(cx, cy, u * 1.05)


def magic_button(kind):
    """Spell button: normal, pressed and disabled. The disabled tile is see-through in the
    middle, so the refill sweep behind the button shows the recharge."""
    def tile(state):
        def draw(w, h):
            cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 1.5
            u = r * 0.42
            if state == DISABLED:
                s = circle(cx, cy, r - 2.2, "none", sw=4.4, stroke=PANEL["dark"], extra='opacity="0.9"')
                s += circle(cx, cy, r, "none", sw=1.3)
                s += circle(cx, cy, r - 4.4, "none", sw=1.0)
                s += circle(cx, cy, r - 4.4, "#10131a", sw=0, extra='opacity="0.35"')
                s += g(_magic_icon(kind, cx, cy, u), extra='opacity="0.5"')
                return s
            face_c = "#5a4c28" if state == SELECTED else PANEL["base"]
            s = circle(cx, cy + 0.8, r, PANEL["dark"], sw=0)
            s += circle(cx, cy, r, face_c, sw=1.3)
            s += circle(cx, cy, r - 2.2, "none", sw=2.2,
                        stroke=GOLD["light"] if state == SELECTED else PANEL["trim"])
            glow_defs, glow = radial([(0, CYAN["light"] if kind != "strike" else FIRE["light"], 0.55),
                                      (1, CYAN["base"] if kind != "strike" else FIRE["base"], 0)])
            s = f"<defs>{glow_defs}</defs>" + s + circle(cx, cy, r - 3.5, glow, sw=0)
            s += _magic_icon(kind, cx, cy, u)
            return s
        return draw
    return [tile(NORMAL), tile(SELECTED), tile(DISABLED)]


def magic_energy(w, h):
    """What the refill sweep reveals behind a dark spell button: a bright cyan charge, round like
    the button and clear in the corners, so the sweep never shows past the button's rim."""
    d, fill = radial([(0, "#ffffff", 1), (0.35, CYAN["light"], 1), (0.8, CYAN["base"], 1), (1, CYAN["dark"], 1)])
    return f"<defs>{d}</defs>" + circle(w / 2, h / 2, min(w, h) / 2 - 1.5, fill, sw=0)

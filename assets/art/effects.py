"""Animated effects: explosions, the shield barrier, spell aims and the frozen overlay."""
import math

from .style import CYAN, FIRE, OUT, burst, circle, ellipse, f, g, line, path, poly, radial, rng


def _jit(seed):
    r = rng(seed)
    vals = [0.75 + r() * 0.5 for _ in range(64)]
    return lambda i: vals[i % 64]


def fire_explosion(frame, count=9, palette=FIRE, smoke="#4a4450"):
    """Nine frames: flash, fireball growing, breaking into smoke and embers."""
    def draw(w, h):
        t = frame / (count - 1)
        cx, cy, R = w / 2, h / 2, min(w, h) / 2
        s = ""
        grow = min(1.0, 0.35 + t * 1.6)
        if t > 0.25:   # smoke puffs rise and fade
            a = max(0.0, 1.0 - (t - 0.25) / 0.8)
            r = rng(3)
            puffs = []
            for k in range(7):
                ang = k * 2 * math.pi / 7 + r()
                d = R * (0.25 + 0.45 * t)
                puffs.append((cx + math.cos(ang) * d, cy + math.sin(ang) * d - R * 0.1 * t, R * (0.18 + 0.16 * t)))
            # outlines first, fills over them: the puffs merge into one cloud
            cloud = "".join(circle(x, y, pr + R * 0.03, OUT, sw=0) for x, y, pr in puffs)
            cloud += "".join(circle(x, y, pr, smoke, sw=0) for x, y, pr in puffs)
            cloud += "".join(circle(x - pr * 0.3, y - pr * 0.3, pr * 0.35, "#6a6272", sw=0) for x, y, pr in puffs)
            s += g(cloud, extra=f'opacity="{f(a * 0.85)}"')
        if t < 0.8:
            fire_a = 1.0 if t < 0.55 else (0.8 - t) / 0.25
            rr = R * 0.76 * grow
            s += g(poly(burst(cx, cy, rr, rr * 0.72, 11, frame * 13, _jit(frame + 1)), palette["red"], sw=R * 0.04) +
                   poly(burst(cx, cy, rr * 0.8, rr * 0.55, 9, frame * 29, _jit(frame + 7)), palette["base"], sw=0) +
                   poly(burst(cx, cy, rr * 0.5 * (1.2 - t), rr * 0.3, 7, frame * 41, _jit(frame + 3)),
                        palette["light"], sw=0), extra=f'opacity="{f(fire_a)}"')
        if frame == 0:   # the flash of the impact: a hot glow and sharp rays
            d, hot = radial([(0, "#ffffff", 1), (0.45, palette["light"], 0.9), (1, palette["base"], 0)])
            s += f"<defs>{d}</defs>" + circle(cx, cy, R * 0.75, hot, sw=0)
            s += poly(burst(cx, cy, R * 0.7, R * 0.16, 8, 22.5), "#ffffff", sw=0, extra='opacity="0.9"')
            s += circle(cx, cy, R * 0.24, "#ffffff", sw=0)
        if 0.2 < t < 0.9:   # embers
            r = rng(frame + 50)
            for k in range(8):
                ang = r() * 2 * math.pi
                d = R * (0.5 + 0.45 * t) * (0.7 + 0.3 * r())
                s += circle(cx + math.cos(ang) * d, cy + math.sin(ang) * d, R * 0.035, palette["light"],
                            sw=R * 0.015)
        return s
    return draw


STRIKE = dict(red="#a3215f", base="#ff6a2a", light="#ffe8a0")


def strike_explosion(frame):
    """The strike spell: a shock ring and a violet-orange blast."""
    base = fire_explosion(frame, palette=STRIKE, smoke="#3d3358")

    def draw(w, h):
        t = frame / 8
        cx, cy, R = w / 2, h / 2, min(w, h) / 2
        ring = R * (0.3 + 0.66 * t)
        a = max(0.0, 1 - t)
        s = circle(cx, cy, ring, "none", sw=R * 0.09 * a + 0.5, stroke="#ffd27a", extra=f'opacity="{f(a)}"')
        s += circle(cx, cy, ring, "none", sw=R * 0.03, stroke=OUT, extra=f'opacity="{f(a * 0.6)}"')
        return s + base(w, h)
    return draw


def ice_explosion(frame, count=10):
    """The stop spell: ice shards burst from the centre and glitter away."""
    def draw(w, h):
        t = frame / (count - 1)
        cx, cy, R = w / 2, h / 2, min(w, h) / 2
        a = 1.0 if t < 0.6 else max(0.0, (1 - t) / 0.4)
        d, glow = radial([(0, "#ffffff", 0.9), (0.5, CYAN["base"], 0.5), (1, CYAN["base"], 0)])
        s = f"<defs>{d}</defs>"
        s += circle(cx, cy, R * (0.35 + 0.6 * t), glow, sw=0, extra=f'opacity="{f(a)}"')
        s += circle(cx, cy, R * (0.3 + 0.65 * t), "none", sw=R * 0.04, stroke=CYAN["light"], extra=f'opacity="{f(a)}"')
        r = rng(17)
        for k in range(10):
            ang = k * 2 * math.pi / 10 + r() * 0.3
            d0 = R * (0.05 + 0.55 * t)
            length = R * (0.35 + 0.2 * r()) * (1 - 0.5 * t)
            wdt = R * 0.09
            x0, y0 = cx + math.cos(ang) * d0, cy + math.sin(ang) * d0
            x1, y1 = cx + math.cos(ang) * (d0 + length), cy + math.sin(ang) * (d0 + length)
            nx, ny = -math.sin(ang) * wdt, math.cos(ang) * wdt
            s += poly([(x0, y0), ((x0 + x1) / 2 + nx, (y0 + y1) / 2 + ny), (x1, y1), ((x0 + x1) / 2 - nx, (y0 + y1) / 2 - ny)],
                      CYAN["light"] if k % 2 else CYAN["base"], sw=R * 0.025, extra=f'opacity="{f(a)}"')
        if t > 0.3:
            r = rng(frame + 5)
            for k in range(10):
                x, y = cx + (r() - 0.5) * 1.7 * R, cy + (r() - 0.5) * 1.7 * R
                s += poly([(x, y - R * 0.05), (x + R * 0.015, y), (x, y + R * 0.05), (x - R * 0.015, y)], "#ffffff",
                          sw=0, extra=f'opacity="{f(a)}"')
        if frame == 0:
            s += circle(cx, cy, R * 0.3, "#ffffff", sw=0)
        return s
    return draw


def shield_spark(frame):
    """An enemy shot stopped by the shield: a small cyan splash."""
    def draw(w, h):
        t = frame / 8
        cx, cy, R = w / 2, h / 2, min(w, h) / 2
        a = max(0.0, 1 - t * 0.9)
        s = circle(cx, cy, R * (0.2 + 0.7 * t), "none", sw=R * 0.1 * a + 0.2, stroke=CYAN["light"],
                   extra=f'opacity="{f(a)}"')
        s += poly(burst(cx, cy, R * (0.7 - 0.4 * t), R * 0.25 * (1 - t) + 0.3, 6, frame * 20), CYAN["base"],
                  sw=R * 0.05, extra=f'opacity="{f(a)}"')
        if frame < 3:
            s += circle(cx, cy, R * 0.25, "#ffffff", sw=0)
        return s
    return draw


def shield_barrier(frame, count=9):
    """The shield: a translucent energy curtain before the wall, its pattern flowing upward."""
    def draw(w, h):
        phase = frame / count
        d, fill = radial([(0, CYAN["light"], 0.35), (0.7, CYAN["base"], 0.28), (1, CYAN["base"], 0)],
                         cx=0.6, cy=0.5, r=0.6)
        s = f"<defs>{d}</defs>"
        s += path(f"M{f(w * 0.25)},0 C{f(w * 0.55)},{f(h * 0.2)} {f(w * 0.55)},{f(h * 0.8)} {f(w * 0.25)},{f(h)} "
                  f"H{f(w * 0.95)} C{f(w * 1.05)},{f(h * 0.7)} {f(w * 1.05)},{f(h * 0.3)} {f(w * 0.95)},0 Z",
                  fill, sw=0)
        # hexagon cells, flowing up one cell per nine frames
        cell = w * 0.16
        rows = int(h / (cell * 1.5)) + 3
        for rrow in range(-1, rows):
            y = (rrow - phase) * cell * 1.5
            for c in range(4):
                x = w * 0.42 + c * cell * 1.73 * 0.5 + (rrow % 2) * cell * 0.43
                if x > w * 0.95:
                    continue
                pts = [(x + cell * 0.5 * math.cos(math.radians(60 * k + 30)),
                        y + cell * 0.5 * math.sin(math.radians(60 * k + 30))) for k in range(6)]
                glow = 0.25 + 0.35 * (0.5 + 0.5 * math.sin(rrow * 1.7 + c * 2.1 + phase * 2 * math.pi))
                s += poly(pts, "none", sw=w * 0.012, stroke=CYAN["light"], extra=f'opacity="{f(glow)}"')
        # bright front edge that ripples
        pts = []
        for k in range(41):
            y = h * k / 40
            x = w * 0.9 + w * 0.04 * math.sin(k * 0.7 + phase * 2 * math.pi)
            pts.append((x, y))
        d_edge = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts)
        s += path(d_edge, "none", sw=w * 0.06, stroke=CYAN["base"], extra='opacity="0.6"')
        s += path(d_edge, "none", sw=w * 0.02, stroke="#ffffff", extra='opacity="0.85"')
        return s
    return draw


def aim(colour, dark, ice=False):
    """Spell aim marker: a ring with ticks and a centre mark."""
    def draw(w, h):
        cx, cy, R = w / 2, h / 2, min(w, h) / 2 - 2
        s = circle(cx, cy, R, colour, sw=0, extra='opacity="0.14"')
        s += circle(cx, cy, R, "none", sw=4.5, stroke=OUT, extra='opacity="0.7"')
        s += circle(cx, cy, R, "none", sw=2.4, stroke=colour)
        s += circle(cx, cy, R * 0.62, "none", sw=1.2, stroke=colour, extra='stroke-dasharray="6 5" opacity="0.9"')
        for k in range(4):
            a = math.radians(45 + 90 * k) if ice else math.radians(90 * k)
            x0, y0 = cx + math.cos(a) * R * 0.78, cy + math.sin(a) * R * 0.78
            x1, y1 = cx + math.cos(a) * R * 1.0, cy + math.sin(a) * R * 1.0
            s += line(x0, y0, x1, y1, OUT, 5.5) + line(x0, y0, x1, y1, colour, 3)
        s += circle(cx, cy, 4, colour, sw=1.5)
        s += line(cx - 12, cy, cx - 6, cy, dark, 2) + line(cx + 6, cy, cx + 12, cy, dark, 2)
        s += line(cx, cy - 12, cx, cy - 6, dark, 2) + line(cx, cy + 6, cx, cy + 12, dark, 2)
        return s
    return draw


def frozen(frame):
    """Frozen-enemy overlay, four frames: an ice block with a glint running round it."""
    def draw(w, h):
        s = poly([(w * 0.12, h * 0.98), (w * 0.05, h * 0.45), (w * 0.22, h * 0.12), (w * 0.55, h * 0.04),
                  (w * 0.86, h * 0.18), (w * 0.95, h * 0.6), (w * 0.88, h * 0.98)], CYAN["base"], sw=1.2,
                 stroke=CYAN["dark"], extra='fill-opacity="0.38"')
        s += poly([(w * 0.2, h * 0.2), (w * 0.5, h * 0.1), (w * 0.4, h * 0.5)], "#ffffff", sw=0,
                  extra='opacity="0.35"')
        s += line(w * 0.3, h * 0.9, w * 0.45, h * 0.55, CYAN["light"], 1.0, 'opacity="0.8"')
        s += line(w * 0.7, h * 0.85, w * 0.78, h * 0.45, CYAN["light"], 1.0, 'opacity="0.8"')
        spots = [(0.25, 0.25), (0.78, 0.3), (0.7, 0.8), (0.2, 0.7)]
        x, y = spots[frame]
        sx, sy, r = w * x, h * y, w * 0.08
        s += poly([(sx, sy - r), (sx + r * 0.25, sy - r * 0.25), (sx + r, sy), (sx + r * 0.25, sy + r * 0.25),
                   (sx, sy + r), (sx - r * 0.25, sy + r * 0.25), (sx - r, sy), (sx - r * 0.25, sy - r * 0.25)],
                  "#ffffff", sw=0)
        return s
    return draw

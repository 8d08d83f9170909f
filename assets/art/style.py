"""House style: palette and drawing helpers shared by every picture.

Bold dark outlines, flat fills with one highlight, text in DejaVu Sans Bold (the game's font).
Every helper returns an SVG fragment in design units.
"""
import hashlib
import math

OUT = "#1b1c28"          # outline ink
FONT = 'font-family="DejaVu Sans" font-weight="bold"'

STONE = dict(base="#6f7f96", dark="#4b576a", light="#9aa9bd", deep="#343c4b")
PANEL = dict(base="#2c313d", dark="#1f232c", light="#3d4453", trim="#d9ab3c", trim_dark="#8c6a1c")
BRONZE = dict(base="#b8742f", dark="#7f4c1c", light="#e6a45e")
STEEL = dict(base="#8b98a8", dark="#566170", light="#d0dae4")
GOLD = dict(base="#f2c12e", dark="#b27f0c", light="#fff0a0")
CYAN = dict(base="#3ed6ff", dark="#0b7ea8", light="#c8f6ff")
FIRE = dict(base="#ff8a1f", dark="#c2410c", light="#ffe26b", red="#e0301e")
SKY = ("#241f48", "#4a3770", "#9c4f6e", "#e07a5f", "#f4b26b")
EARTH = dict(base="#7a5c3e", dark="#5a422c", light="#9a7752", grass="#5a7d3a", grass_dark="#3f5c28",
             grass_light="#7da04f")


def f(v):
    """Short number formatting keeps the SVG small and stable."""
    return f"{v:.2f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def _attrs(fill, stroke, sw, extra):
    s = f'fill="{fill}"'
    if stroke and sw:
        s += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"'
    return s + (" " + extra if extra else "")


def path(d, fill, sw=1.2, stroke=OUT, extra=""):
    return f'<path d="{d}" {_attrs(fill, stroke, sw, extra)}/>'


def rect(x, y, w, h, fill, rx=0, sw=1.2, stroke=OUT, extra=""):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" '
            f'{_attrs(fill, stroke, sw, extra)}/>')


def circle(cx, cy, r, fill, sw=1.2, stroke=OUT, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {_attrs(fill, stroke, sw, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, sw=1.2, stroke=OUT, extra=""):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" '
            f'{_attrs(fill, stroke, sw, extra)}/>')


def poly(points, fill, sw=1.2, stroke=OUT, extra=""):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" {_attrs(fill, stroke, sw, extra)}/>'


def line(x1, y1, x2, y2, stroke=OUT, sw=1.2, extra=""):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{stroke}" '
            f'stroke-width="{f(sw)}" stroke-linecap="round" {extra}/>')


def polyline(points, stroke=OUT, sw=1.2, extra=""):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return (f'<polyline points="{pts}" fill="none" stroke="{stroke}" stroke-width="{f(sw)}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def g(content, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f'<g{t} {extra}>{content}</g>'


def text(x, y, s, size, fill="#ffffff", anchor="middle", outline=OUT, ow=None, extra=""):
    """Text in the game's font with a dark outline painted under the fill."""
    ow = size * 0.18 if ow is None else ow
    stroke = (f' stroke="{outline}" stroke-width="{f(ow)}" stroke-linejoin="round" paint-order="stroke"'
              if outline else "")
    return (f'<text x="{f(x)}" y="{f(y)}" {FONT} font-size="{f(size)}" fill="{fill}" '
            f'text-anchor="{anchor}"{stroke} {extra}>{s}</text>')


def uid(*parts):
    return "u" + hashlib.sha1(repr(parts).encode()).hexdigest()[:10]


def linear(stops, x1=0, y1=0, x2=0, y2=1):
    """A gradient defined inline; returns (defs, url). Used for skies and glows only."""
    gid = uid("lin", stops, x1, y1, x2, y2)
    st = "".join(f'<stop offset="{f(o)}" stop-color="{c}" stop-opacity="{f(a)}"/>' for o, c, a in stops)
    return (f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{st}'
            f'</linearGradient>', f"url(#{gid})")


def radial(stops, cx=0.5, cy=0.5, r=0.5):
    gid = uid("rad", stops, cx, cy, r)
    st = "".join(f'<stop offset="{f(o)}" stop-color="{c}" stop-opacity="{f(a)}"/>' for o, c, a in stops)
    return (f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}">{st}</radialGradient>',
            f"url(#{gid})")


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def burst(cx, cy, r_out, r_in, n, rot=0.0, jitter=None):
    """Spiky explosion outline; jitter(i) scales each spike for a hand-drawn look."""
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        if jitter:
            r *= jitter(i)
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rng(seed):
    """A tiny deterministic generator (no global random state, same output every run)."""
    state = [seed * 2654435761 % 2 ** 32 or 1]

    def next_float():
        x = state[0]
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        state[0] = x
        return x / 2 ** 32
    return next_float


def stone_panel(x, y, w, h, rx=None, trim=True, sw=1.2):
    """Dark stone panel with a thin gold trim, the look of every menu surface."""
    rx = min(w, h) * 0.12 if rx is None else rx
    t = min(w, h) * 0.06
    s = rect(x, y, w, h, PANEL["base"], rx=rx, sw=sw)
    s += rect(x + t * 0.6, y + t * 0.6, w - 1.2 * t, h * 0.42, PANEL["light"], rx=rx * 0.8, sw=0,
              extra='opacity="0.55"')
    if trim:
        s += rect(x + t, y + t, w - 2 * t, h - 2 * t, "none", rx=max(rx - t, 0), sw=max(t * 0.45, 0.4),
                  stroke=PANEL["trim"])
    return s

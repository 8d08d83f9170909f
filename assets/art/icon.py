"""The program's icon for the desktop: the stone tower with the starting turret under the dusk
sky, drawn on a 64 by 64 design canvas and written as SVG and as PNGs of the hicolor sizes."""
from . import turrets
from .style import OUT, SKY, STONE, f, g, linear, rect

SIZES = (48, 64, 128, 256)


def draw(w, h):
    sky_defs, sky = linear([(0, SKY[0], 1), (0.55, SKY[2], 1), (1, SKY[4], 1)])
    s = f"<defs>{sky_defs}</defs>"
    s += rect(2, 2, w - 4, h - 4, sky, rx=12, sw=2.2)
    # the tower: courses of grey-blue stone with battlements, standing on the lower edge
    left, right, top = 14, 42, 30
    s += rect(left, top, right - left, h - 3 - top, STONE["dark"], sw=1.8)
    for row, y in enumerate(range(top, h - 4, 7)):
        x = left - (row % 2) * 5
        while x < right:
            x0, x1 = max(x, left), min(x + 10, right)
            if x1 - x0 > 2:
                tone = (STONE["base"], "#7b8aa0", STONE["light"])[(row + int(x)) % 3]
                s += rect(x0 + 0.7, y + 0.7, x1 - x0 - 1.4, 5.6, tone, rx=1, sw=0.9)
            x += 10
    for bx in (left, left + 10, left + 20):
        s += rect(bx, top - 6, 8, 7, STONE["base"], rx=1, sw=1.4)
    # the bronze cannon on top, raised toward the field
    s += g(turrets.turret_frame(0, 1)(80, 40), f"translate({f(30)},{f(top - 8)}) rotate(-28) scale(0.42) translate(-20,-20)")
    s += rect(2, 2, w - 4, h - 4, "none", rx=12, sw=2.2, stroke=OUT)
    return s

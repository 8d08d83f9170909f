"""The contact sheet: every picture and sheet frame at its design size, named."""
import base64
import html
from dataclasses import dataclass
from typing import List, Tuple

from .picture import document, render

LABEL = 9.0
GAP = 14.0


@dataclass
class Item:
    name: str
    png: str
    crop: Tuple[int, int, int, int]  # x, y, w, h in the PNG's pixels
    size: Tuple[float, float]        # shown size in design units
    note: str = ""


def _data_uri(path, cache={}):
    if path not in cache:
        with open(path, "rb") as f:
            cache[path] = "data:image/png;base64," + base64.b64encode(f.read()).decode()
    return cache[path]


def build(items: List[Item], out_png: str, width: float = 1100.0, zoom: float = 1.5) -> None:
    x, y, row_h, body = GAP, GAP + 24, 0.0, []
    body.append(f'<text x="{GAP}" y="{GAP + 12}" font-family="DejaVu Sans" font-weight="bold" font-size="16" '
                f'fill="#f2c12e">Stonewatch assets at design size (480 by 320 screen), each with its name</text>')
    for it in items:
        w, h = it.size
        label_w = max(len(it.name), len(it.note)) * LABEL * 0.62
        cell_w = max(w, label_w)
        if x + cell_w > width and x > GAP:
            x, y, row_h = GAP, y + row_h + GAP, 0.0
        cx, cy, cw, ch = it.crop
        body.append(f'<rect x="{x - 1}" y="{y - 1}" width="{w + 2}" height="{h + 2}" fill="#3a3f4c" '
                    f'stroke="#5b6272" stroke-width="0.5"/>')
        body.append(f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{cx} {cy} {cw} {ch}" '
                    f'preserveAspectRatio="none"><image x="0" y="0" width="{_png_w(it.png)}" '
                    f'height="{_png_h(it.png)}" xlink:href="{_data_uri(it.png)}"/></svg>')
        ty = y + h + LABEL + 1
        body.append(f'<text x="{x}" y="{ty}" font-family="DejaVu Sans" font-size="{LABEL}" '
                    f'fill="#e8e8f0">{html.escape(it.name)}</text>')
        if it.note:
            body.append(f'<text x="{x}" y="{ty + LABEL + 1}" font-family="DejaVu Sans" font-size="{LABEL * 0.85}" '
                        f'fill="#9aa3b5">{html.escape(it.note)}</text>')
        x += cell_w + GAP
        row_h = max(row_h, h + 2 * LABEL + 6)
    total_h = y + row_h + GAP
    svg = document(int(width * zoom), int(total_h * zoom),
                   f'<rect width="100%" height="100%" fill="#23262e"/>'
                   f'<g transform="scale({zoom})">{"".join(body)}</g>')
    render(svg, out_png)


def _png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def _png_w(path):
    return _png_size(path)[0]


def _png_h(path):
    return _png_size(path)[1]

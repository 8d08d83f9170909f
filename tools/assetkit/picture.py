"""Pictures made of tiles: the grid builder and the SVG renderer.

A tile is a function (w, h) -> SVG fragment drawn in design units on a w by h canvas.
A picture lays its tiles row by row from the top-left, left to right, with no gap, so
the engine can cut it back into equal cells.
"""
import os
import subprocess
import tempfile
from dataclasses import dataclass, field
from typing import Callable, List, Tuple

Tile = Callable[[float, float], str]

SVG_NS = 'xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'


@dataclass
class Picture:
    """One image: columns x rows tiles of design size `tile`, drawn at `scale` px per unit."""
    tile: Tuple[float, float]
    tiles: List[Tile]
    grid: Tuple[int, int] = (1, 1)
    scale: float = 3.0
    defs: str = ""

    def __post_init__(self):
        cols, rows = self.grid
        if len(self.tiles) != cols * rows:
            raise ValueError(f"grid {cols}x{rows} needs {cols * rows} tiles, got {len(self.tiles)}")

    @property
    def tile_px(self) -> Tuple[int, int]:
        w, h = self.tile
        pw, ph = w * self.scale, h * self.scale
        if abs(pw - round(pw)) > 1e-6 or abs(ph - round(ph)) > 1e-6:
            raise ValueError(f"tile {w}x{h} at scale {self.scale} is not a whole pixel size")
        return int(round(pw)), int(round(ph))

    @property
    def size_px(self) -> Tuple[int, int]:
        tw, th = self.tile_px
        return tw * self.grid[0], th * self.grid[1]

    def body(self, x0: int = 0, y0: int = 0) -> str:
        """The picture's tiles as nested SVG viewports, its top-left at (x0, y0) px."""
        cols, _ = self.grid
        tw, th = self.tile_px
        w, h = self.tile
        parts = []
        for i, tile in enumerate(self.tiles):
            x, y = x0 + (i % cols) * tw, y0 + (i // cols) * th
            parts.append(f'<svg x="{x}" y="{y}" width="{tw}" height="{th}" '
                         f'viewBox="0 0 {w} {h}" overflow="hidden">{tile(w, h)}</svg>')
        return "".join(parts)


def document(width: int, height: int, body: str, defs: str = "") -> str:
    return (f'<svg {SVG_NS} width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
            f'<defs>{defs}</defs>{body}</svg>')


def render(svg: str, out_png: str, keep_svg_dir: str = "") -> None:
    """Renders an SVG document to PNG with rsvg-convert (byte-for-byte repeatable)."""
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    if keep_svg_dir:
        os.makedirs(keep_svg_dir, exist_ok=True)
        src = os.path.join(keep_svg_dir, out_png.replace(os.sep, "_") + ".svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg)
        subprocess.run(["rsvg-convert", src, "-o", out_png], check=True)
        return
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg)
        src = f.name
    try:
        subprocess.run(["rsvg-convert", src, "-o", out_png], check=True)
    finally:
        os.unlink(src)


def render_picture(pic: Picture, out_png: str, keep_svg_dir: str = "") -> None:
    w, h = pic.size_px
    render(document(w, h, pic.body(), pic.defs), out_png, keep_svg_dir)

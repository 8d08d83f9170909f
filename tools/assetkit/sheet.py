"""Our sprite sheet packer: frames (each a Picture) packed on shelves into one PNG + plist."""
from dataclasses import dataclass
from typing import Dict, List, Tuple

from .picture import Picture, document, render

PADDING = 2  # transparent pixels between frames, so smoothing never bleeds a neighbour in


@dataclass
class Sheet:
    frames: Dict[str, Picture]  # frame name -> picture


def _shelves(sizes: List[Tuple[str, int, int]], width: int):
    """Places frames tallest first on shelves; returns (positions, used height)."""
    pos, x, y, shelf = {}, PADDING, PADDING, 0
    for name, w, h in sizes:
        if x + w + PADDING > width and x > PADDING:
            x, y, shelf = PADDING, y + shelf + PADDING, 0
        pos[name] = (x, y)
        x += w + PADDING
        shelf = max(shelf, h)
    return pos, y + shelf + PADDING


def layout(sheet: Sheet):
    """Picks the sheet width (among a few candidates) that gives the smallest area."""
    sizes = sorted(((n, *p.size_px) for n, p in sheet.frames.items()),
                   key=lambda s: (-s[2], -s[1], s[0]))
    widest = max(w for _, w, _ in sizes) + 2 * PADDING
    best = None
    for width in sorted({widest, 256, 512, 1024, 1536, 2048, 3072, 4096}):
        if width < widest:
            continue
        pos, height = _shelves(sizes, width)
        used_w = max(x + sheet.frames[n].size_px[0] for n, (x, _) in pos.items()) + PADDING
        area = used_w * height
        if best is None or area < best[0]:
            best = (area, used_w, height, pos)
    _, w, h, pos = best
    return w, h, pos


def plist(texture: str, size: Tuple[int, int], rects: Dict[str, Tuple[int, int, int, int]]) -> str:
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<plist version="1.0"><dict>',
             '  <key>frames</key><dict>']
    for name in sorted(rects):
        x, y, w, h = rects[name]
        lines.append(f'    <key>{name}</key><dict><key>frame</key>'
                     f'<string>{{{{{x},{y}}},{{{w},{h}}}}}</string></dict>')
    lines += ['  </dict>',
              f'  <key>metadata</key><dict><key>textureFileName</key><string>{texture}</string>'
              f'<key>size</key><string>{{{size[0]},{size[1]}}}</string></dict>',
              '</dict></plist>', '']
    return "\n".join(lines)


def render_sheet(sheet: Sheet, out_plist: str, keep_svg_dir: str = "") -> Dict[str, Tuple[int, int, int, int]]:
    """Writes <name>.png and <name>.plist; returns the frame rectangles."""
    w, h, pos = layout(sheet)
    body, rects = [], {}
    for name, (x, y) in pos.items():
        pic = sheet.frames[name]
        body.append(pic.body(x, y))
        rects[name] = (x, y, *pic.size_px)
    defs = "".join(sorted({p.defs for p in sheet.frames.values()}))
    out_png = out_plist[:-len(".plist")] + ".png"
    render(document(w, h, "".join(body), defs), out_png, keep_svg_dir)
    with open(out_plist, "w", encoding="utf-8", newline="\n") as f:
        f.write(plist(out_png.rsplit("/", 1)[-1], (w, h), rects))
    return rects

"""Builds every file of Resources/ from assets/ (run by tools/make-assets)."""
import argparse
import os
import shutil
import subprocess
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

from assetkit import contact, sheet
from assetkit.picture import render_picture

RES = os.path.join(ROOT, "Resources")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_LICENCE = "/usr/share/doc/fonts-dejavu-core/copyright"
LANGUAGES = ("en", "de", "fr", "es")


def copy(src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(src, dst)


def write_font_licence(path):
    """The font's licence, headed by a plain statement of which font the file is."""
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "fonts-dejavu-core"],
                             capture_output=True, text=True, check=True).stdout
    with open(FONT_LICENCE, encoding="utf-8") as source:
        licence = source.read()
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("The game's font file, font/helveticaneueltstdbd.ttf, is DejaVu Sans Bold\n"
                  f"(DejaVuSans-Bold.ttf of Debian's fonts-dejavu-core {version}), kept under the\n"
                  "name the game's files use. Its licence follows.\n\n" + licence)


def build_pictures(jobs, keep_svg):
    from art import catalog
    pics, sheets = catalog.pictures(), catalog.sheets()
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(render_picture, pic, os.path.join(RES, name), keep_svg) for name, pic in pics.items()]
        rects = {name: pool.submit(sheet.render_sheet, sh, os.path.join(RES, name), keep_svg)
                 for name, sh in sheets.items()}
        for fut in futures:
            fut.result()
        rects = {name: fut.result() for name, fut in rects.items()}
    plist_name, texture, frame = catalog.PANEL_SHEET
    w, h = pics[texture].size_px
    with open(os.path.join(RES, plist_name), "w", encoding="utf-8", newline="\n") as f:
        f.write(sheet.plist(texture, (w, h), {frame: (0, 0, w, h)}))
    rects[plist_name] = {frame: (0, 0, w, h)}
    return pics, sheets, rects


def build_icon():
    """The desktop icon: one SVG for every size, rendered to the hicolor PNG sizes."""
    from art import icon
    from assetkit.picture import document, render
    folder = os.path.join(ROOT, "packaging", "icons")
    os.makedirs(folder, exist_ok=True)
    svg = document(64, 64, f'<svg width="64" height="64" viewBox="0 0 64 64">{icon.draw(64, 64)}</svg>')
    scalable = os.path.join(folder, "stonewatch.svg")
    with open(scalable, "w", encoding="utf-8", newline="\n") as out:
        out.write(svg + "\n")
    for size in icon.SIZES:
        render(document(size, size, f'<svg width="{size}" height="{size}" viewBox="0 0 64 64">{icon.draw(64, 64)}</svg>'),
               os.path.join(folder, f"stonewatch-{size}.png"))


def contact_items(pics, sheets, rects):
    items = []
    order = sorted(pics, key=lambda n: (n.count("/"), n))
    for name in order:
        pic = pics[name]
        w, h = pic.size_px
        cols, rows = pic.grid
        note = f"{cols} by {rows} tiles of {pic.tile[0]:g}x{pic.tile[1]:g}" if cols * rows > 1 else \
            f"{pic.tile[0]:g}x{pic.tile[1]:g}"
        if name.startswith("enemy/"):
            note += " (flipped in game)"
        items.append(contact.Item(name, os.path.join(RES, name), (0, 0, w, h),
                                  (w / pic.scale, h / pic.scale), note))
    for plist_name in sorted(sheets):
        png = os.path.join(RES, plist_name[:-6] + ".png")
        for frame in sorted(sheets[plist_name].frames):
            pic = sheets[plist_name].frames[frame]
            x, y, w, h = rects[plist_name][frame]
            cols, rows = pic.grid
            note = plist_name + (f", {cols} by {rows} tiles" if cols * rows > 1 else "")
            if plist_name == "bars.plist":
                note += ", nine-slice, px"
            items.append(contact.Item(frame, png, (x, y, w, h), (w / pic.scale, h / pic.scale), note))
    return items


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 2))
    ap.add_argument("--keep-svg", default="", help="also write each rendered SVG into this folder")
    ap.add_argument("--only", choices=["pictures", "icon", "sounds", "data"], help="build one part only")
    args = ap.parse_args()

    if args.only in (None, "data"):
        copy(os.path.join(ROOT, "assets", "enemy", "config.xml"), os.path.join(RES, "enemy", "config.xml"))
        for language in LANGUAGES:
            folder = language + ".lproj"
            copy(os.path.join(ROOT, "assets", "text", folder, "Localizable.strings"),
                 os.path.join(RES, folder, "Localizable.strings"))
        copy(FONT, os.path.join(RES, "font", "helveticaneueltstdbd.ttf"))
        write_font_licence(os.path.join(RES, "font", "LICENSE-DejaVu.txt"))
    if args.only in (None, "pictures"):
        pics, sheets, rects = build_pictures(args.jobs, args.keep_svg)
        contact.build(contact_items(pics, sheets, rects), os.path.join(ROOT, "docs", "assets.png"))
        build_icon()
    if args.only == "icon":
        build_icon()
    if args.only in (None, "sounds"):
        from sound import recipes
        recipes.build_all(os.path.join(RES, "mfx"), args.jobs)


if __name__ == "__main__":
    main()

"""Every picture and sheet of the game: file name, design size, tiling and drawing.

Design sizes follow how the game shows each picture (the registry's sizes and the sizes the
battle, menus and upgrade scenes pass); pictures are drawn at 3 px per design unit unless a
note says otherwise.
"""
import os
import xml.etree.ElementTree as ET

from assetkit.picture import Picture
from assetkit.sheet import Sheet

from . import effects, enemies, scenes, turrets, ui
from .style import CYAN, FIRE, GOLD

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

S = 3.0  # px per design unit


def one(size, draw, scale=S):
    return Picture(tile=size, tiles=[draw], scale=scale)


def grid(size, tiles, cols, rows, scale=S):
    return Picture(tile=size, tiles=tiles, grid=(cols, rows), scale=scale)


def enemy_kinds():
    """(name, width, height, bullet width, bullet height) of every kind in config.xml."""
    tree = ET.parse(os.path.join(ROOT, "assets", "enemy", "config.xml"))
    kinds, last = [], None
    for el in tree.iter():
        if el.tag == "enemy":
            last = [el.get("name"), float(el.get("width")), float(el.get("height")), 0.0, 0.0]
            kinds.append(last)
        elif el.tag == "bullet" and last is not None:
            last[3], last[4] = float(el.get("width")), float(el.get("height"))
    return kinds


# Button frames; their words are the strings "button.<name>", written by the game.
BUTTONS = ("btn_continue.png", "btn_replay.png", "btn_menu.png", "btn_play.png", "btn_turrets.png",
           "btn_upgrade.png", "btn_buy.png", "btn_equip.png", "btn_skills.png")
MAIN_MENU = ("menu_start", "menu_rate", "menu_more_games")


def pictures():
    """Single pictures: relative path -> Picture."""
    kinds = enemy_kinds()
    sizes = {name: (w, h) for name, w, h, _, _ in kinds}
    p = {
        # Full-screen pictures are stretched to the window; drawn for 16:9 at 1920 by 1080.
        "game_background.png": one((640, 360), scenes.battle_background),
        "main_menu_background.png": one((640, 360), lambda w, h: scenes.title_screen(w, h, sizes)),
        "skills_menu_background.png": one((640, 360), scenes.skills_screen),
        # The panel keeps its proportions inside the free area (about 245 design units high).
        "menu_background.png": one((350, 245), ui.menu_background),
        "wall.png": one((85, 480), scenes.wall),
        "sound.png": grid((75, 40), [ui.sound_tile(True), ui.sound_tile(False)], 2, 1),
        "pause.png": grid((45, 45), [ui.round_button(ui.pause_icon, False), ui.round_button(ui.pause_icon, True)], 2, 1),
        # The speed button beside pause: the same round stone, its "1x" to "3x" written by the game.
        "speed.png": grid((45, 45), [ui.round_button(ui.no_icon, False), ui.round_button(ui.no_icon, True)], 2, 1),
        "facebook.png": one((30, 30), ui.round_button(ui.share_letter("f"), False)),
        "twitter.png": one((30, 30), ui.round_button(ui.share_letter("t"), False)),
        "leaderboard.png": one((30, 30), ui.round_button(ui.leaderboard_icon, False)),
        "coin.png": one((20, 20), ui.coin),
        "skills_line.png": one((107, 7), ui.skills_line),
        "status_bar_tank.png": one((40, 20), ui.status_tank),
        "magic_energy.png": one((50, 50), ui.magic_energy),
        "magic_aim_strike.png": one((120, 120), effects.aim(FIRE["base"], FIRE["light"])),
        "magic_aim_stop.png": one((120, 120), effects.aim(CYAN["base"], CYAN["light"], ice=True)),
        # Effects are sized by the game; frames are square (the game draws them square).
        "magic_effect_stop.png": grid((50, 50), [effects.frozen(i) for i in range(4)], 4, 1),
        "magic_shield.png": grid((100, 400), [effects.shield_barrier(i) for i in range(9)], 9, 1, scale=2.5),
        "explosion.png": grid((80, 80), [effects.fire_explosion(i) for i in range(9)], 3, 3),
        "explosion_2.png": grid((100, 100), [effects.strike_explosion(i) for i in range(9)], 3, 3),
        "explosion_ice.png": grid((100, 100), [effects.ice_explosion(i) for i in range(10)], 5, 2),
        "explosion_shield.png": grid((32, 32), [effects.shield_spark(i) for i in range(9)], 3, 3),
    }
    for k in range(6):
        base = f"turrets/turret_{k}/"
        p[base + "turret.png"] = grid((80, 40), [turrets.turret_frame(k, i) for i in range(4)], 1, 4)
        p[base + "bullet.png"] = one((16, 8), turrets.bullet(k))
        p[base + "icon.png"] = grid((100, 100), turrets.icon(k), 2, 1)
    for name, w, h, bw, bh in kinds:
        body, shot = enemies.KINDS[name]
        base = f"enemy/{name}/"
        p[base + "body.png"] = grid((w, h), [body(0), body(1)], 1, 2)
        p[base + "shadow.png"] = one((w, h), enemies.shadow)
        p[base + "bullet.png"] = one((bw, bh), enemies.bullet(shot))
    return p


def sheets():
    """Sprite sheets: plist path -> Sheet."""
    bars = {f"bar_{c}.png": one((24, 24), ui.bar_frame(col, dark), scale=1.0)
            for c, col, dark in (("blue", "#2f9fe0", "#12344a"), ("green", "#3fb45a", "#123a1e"),
                                 ("red", "#e0503a", "#4a1812"), ("yellow", GOLD["base"], "#4a3a08"))}
    main = {}
    for key in MAIN_MENU:
        main[key + ".png"] = one((200, 50), ui.menu_button(False))
        main[key + "_selected.png"] = one((200, 50), ui.menu_button(True))
    return {
        "main_menu.plist": Sheet(main),
        "buttons.plist": Sheet({n: grid((70, 31), ui.button(), 3, 1) for n in BUTTONS}),
        "magic_buttons.plist": Sheet({f"btn_magic_{k}.png": grid((50, 50), ui.magic_button(k), 3, 1)
                                      for k in ("strike", "stop", "shield")}),
        "bars.plist": Sheet(bars),
        "upgrade_menu_items.plist": Sheet({f"skill_{k}.png": grid((45, 45), ui.skill_tiles(k), 2, 1)
                                           for k in ui.SKILLS}),
        "upgrade_menu_lines.plist": Sheet({"one.png": one((25, 21), ui.line_one),
                                           "triple.png": one((21, 75), ui.line_triple)}),
    }


# The panel sheet holds the panel picture as its one frame, so both names resolve to one image.
PANEL_SHEET = ("menu_background.plist", "menu_background.png", "menu_background.png")

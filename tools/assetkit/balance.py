"""Balance check of the enemy kinds: plays a model player through the stages on paper.

Reads assets/enemy/config.xml (or --config) and the packaged database, rebuilds each stage the way the
battle does (kinds, waves, groups, energy and coins per kill) and lets a model turret fire at
the enemies in the order they come, with a share of its shots missing. Enemies that reach
their line shoot the wall. After each stage the model player spends its coins on the turret
and the wall skills (cheapest first) and on the next turret when it can. A lost stage is
replayed (its coins are kept, as in the game). Spells are left out, so real play is easier.

    python3 tools/assetkit/balance.py [--stages 30] [--accuracy 0.7]
"""
import argparse
import math
import os
import sqlite3
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCREEN = 569.0          # design width of a 16:9 screen (height 320)
WALL_RIGHT = 95.0       # the wall's right edge, where the battle area starts
DT = 0.05


def load_kinds(path):
    tree = ET.parse(path)
    kinds, boss = [], None
    for el in tree.iter():
        a = {k: float(v) for k, v in el.attrib.items() if k != "name"}
        if el.tag == "enemy":
            kinds.append(dict(a, name=el.get("name")))
        elif el.tag == "bullet":
            kinds[-1]["bullet"] = a
        elif el.tag == "boss":
            boss = a
        elif el.tag == "bossbullet":
            boss["bullet"] = a
    return kinds, boss


def load_player():
    db = sqlite3.connect(os.path.join(ROOT, "Resources", "db", "stonewatch.db"))
    skills = {row[0]: dict(value=row[1], limit=row[2], step=row[3], coins=row[4])
              for row in db.execute("SELECT ts_id, ts_value, ts_limit_value, ts_step_value, ts_coins "
                                    "FROM tbl_skills WHERE ts_id < 3")}
    turrets = [dict(delay=row[0], factor=row[1], coins=row[2])
               for row in db.execute("SELECT tt_delay, tt_ability_factor, tt_coins FROM tbl_turrets ORDER BY tt_id")]
    return skills, turrets


def move_delta(v):
    return 0.55 if v > 99 else 0.45 if v >= 80 else 0.1


class Player:
    def __init__(self, skills, turrets):
        self.skills, self.turrets = skills, turrets
        self.turret, self.owned, self.coins = 0, 1, 0

    @property
    def factor(self):
        return self.turrets[self.turret]["factor"]

    def damage(self):
        return self.skills[1]["value"] * self.factor

    def speed_value(self):
        return min(self.skills[2]["value"] * self.factor, self.skills[2]["limit"])

    def cycle(self):
        sp = self.skills[2]
        pause = (sp["limit"] - self.speed_value() + sp["step"]) * 0.004
        return 4 * self.turrets[self.turret]["delay"] / 1000 + pause

    def shop(self):
        if self.owned < len(self.turrets) and self.coins >= self.turrets[self.owned]["coins"]:
            self.coins -= self.turrets[self.owned]["coins"]
            self.owned += 1
        while True:
            open_skills = [s for s in self.skills.values() if s["value"] + s["step"] <= s["limit"]]
            if not open_skills:
                return
            cheapest = min(open_skills, key=lambda s: s["coins"])
            if cheapest["coins"] > self.coins:
                return
            self.coins -= cheapest["coins"]
            cheapest["value"] += cheapest["step"]
            if cheapest["coins"] <= 100000:
                cheapest["coins"] *= 2


def build_stage(stage, kinds, boss, player):
    """Enemies of the stage as (release time, walk time, energy, coins, fire delay, shot damage)."""
    n = min(stage + 6, len(kinds))
    per_wave = max(1, min(30, (stage + 4) // 2))
    v = player.speed_value()
    walk_factor = 1 - move_delta(v) * v / 100
    raw = player.skills[2]["value"]   # the wave delay reads the skill without the turret's factor
    wave_factor = 1 - move_delta(raw) * raw / 100
    wall_bonus = player.skills[0]["value"] * 0.01
    waves = [([kinds[i]] * per_wave, 5) for i in range(n)]
    if stage % 3 == 0:
        big = dict(kinds[n - 1], **{k: boss[k] for k in ("energy", "moveTime", "distance", "fireDelay", "coins")})
        big["width"] *= 1.5
        big["bullet"] = dict(kinds[n - 1]["bullet"], **boss["bullet"])
        waves.append(([big] * max(1, min(3, int(stage * 0.12))), 3))
    enemies, t = [], 0.0
    area = SCREEN - WALL_RIGHT
    for wave, lanes in waves:
        for g in range(0, len(wave), lanes):
            for k in wave[g:g + lanes]:
                target = WALL_RIGHT + area * k["distance"]
                walk = (SCREEN - target) / (SCREEN / k["moveTime"]) * walk_factor
                energy = (k["energy"] + stage) * 3
                if energy <= player.damage():
                    energy = player.damage() * 1.05
                coins = int(energy / k["energy"] * k["coins"] * 0.5)
                enemies.append([t, walk, energy, coins, k["fireDelay"], k["bullet"]["damage"] + wall_bonus])
            speed = (SCREEN - target) / walk
            t += k["width"] / speed * 1.2
        t += 5 * wave_factor - wave[-1]["width"] / speed * 1.2
    return enemies


def play(stage, kinds, boss, player, accuracy):
    enemies = build_stage(stage, kinds, boss, player)
    wall = player.skills[0]["value"]
    shot_every, damage = player.cycle() / accuracy, player.damage()
    t, next_shot, earned = 0.0, 0.0, 0
    alive = [dict(release=e[0], arrive=e[0] + e[1], energy=e[2], coins=e[3], delay=e[4], hit=e[5],
                  next_fire=e[0] + e[1]) for e in enemies]
    while alive:
        on_field = [e for e in alive if e["release"] <= t]
        if on_field and t >= next_shot:
            target = on_field[0]
            target["energy"] -= damage
            next_shot = t + shot_every
            if target["energy"] <= 0:
                earned += target["coins"]
                alive.remove(target)
                continue
        for e in on_field:
            if t >= e["next_fire"]:
                wall -= e["hit"]
                e["next_fire"] += e["delay"]
        if wall <= 0:
            return False, earned, t, 0
        t += DT
    return True, earned, t, wall / player.skills[0]["value"]


def pick_turret(stage, kinds, boss, player, accuracy):
    """Equips the owned turret that fares best: a stronger turret also hurries the enemies."""
    best = None
    for turret in range(player.owned):
        player.turret = turret
        won, _, seconds, left = play(stage, kinds, boss, player, accuracy)
        score = (won, left if won else seconds)
        if best is None or score > best[0]:
            best = (score, turret)
    player.turret = best[1]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--stages", type=int, default=30)
    ap.add_argument("--accuracy", type=float, default=0.7, help="share of shots that hit")
    ap.add_argument("--config", default=os.path.join(ROOT, "assets", "enemy", "config.xml"))
    args = ap.parse_args()
    kinds, boss = load_kinds(args.config)
    player = Player(*load_player())
    print("stage  tries  enemies  energy  damage  cycle  turret  wall left  coins  seconds")
    stage = 1
    while stage <= args.stages:
        tries = 0
        while True:
            tries += 1
            pick_turret(stage, kinds, boss, player, args.accuracy)
            won, earned, seconds, left = play(stage, kinds, boss, player, args.accuracy)
            player.coins += earned
            if won or tries >= 20:
                break
            player.shop()
        total = sum(e[2] for e in build_stage(stage, kinds, boss, player))
        print(f"{stage:5d}  {tries:5d}  {len(build_stage(stage, kinds, boss, player)):7d}  {total:6.0f}  "
              f"{player.damage():6.0f}  {player.cycle():5.2f}  {player.turret:6d}  {left:8.0%}  "
              f"{earned:5d}  {seconds:7.0f}")
        if not won:
            print("stuck: the model player cannot win this stage")
            return
        player.shop()
        stage += 1


if __name__ == "__main__":
    main()

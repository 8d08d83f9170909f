-- The progress database as shipped: schema version 0, stage 1, no coins.
-- Built into Resources/db/stonewatch.db by tools/build-db. The balance is explained in README.md.

CREATE TABLE tbl_status (
    ts_version INTEGER NOT NULL DEFAULT 0,
    ts_level   INTEGER NOT NULL DEFAULT 1,
    ts_coins   INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE tbl_skills (
    ts_id           INTEGER PRIMARY KEY,
    ts_name         TEXT    NOT NULL,
    ts_description  TEXT    NOT NULL,
    ts_sprite_name  TEXT    NOT NULL,
    ts_value        INTEGER NOT NULL,
    ts_limit_value  INTEGER NOT NULL,
    ts_step_value   INTEGER NOT NULL,
    ts_coins        INTEGER NOT NULL,
    ts_level        INTEGER NOT NULL DEFAULT 0,
    ts_level_limit  INTEGER NOT NULL DEFAULT 0,
    ts_depend_id    INTEGER NOT NULL DEFAULT -1,
    ts_depend_level INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE tbl_turrets (
    tt_id             INTEGER PRIMARY KEY,
    tt_name           TEXT    NOT NULL,
    tt_description    TEXT    NOT NULL,
    tt_count_frames   INTEGER NOT NULL,
    tt_anchor_point   INTEGER NOT NULL,
    tt_delay          INTEGER NOT NULL,
    tt_turret_width   INTEGER NOT NULL,
    tt_turret_height  INTEGER NOT NULL,
    tt_bullet_width   INTEGER NOT NULL,
    tt_bullet_height  INTEGER NOT NULL,
    tt_active         INTEGER NOT NULL DEFAULT 0,
    tt_equipped       INTEGER NOT NULL DEFAULT 0,
    tt_ability_factor INTEGER NOT NULL,
    tt_coins          INTEGER NOT NULL
);

INSERT INTO tbl_status (ts_version, ts_level, ts_coins) VALUES (0, 1, 0);

-- id, name, description, sprite, value, limit, step, price, level, level limit, depends on, at level
INSERT INTO tbl_skills VALUES
    (0,  'Stone Wall',      'The wall takes more hits.',   'skill_wall.png',           400, 1900, 300,  60, 0, 0, -1, 0),
    (1,  'Turret Damage',   'More damage in every bolt.',    'skill_turret_damage.png',   20,  120,  10,  50, 0, 3,  0, 2),
    (2,  'Turret Speed',    'Faster shots, but foes hurry.', 'skill_turret_speed.png', 10, 100, 10, 60, 0, 0, 1, 1),
    (3,  'Magic Energy',    'More energy for your spells.',  'skill_magic_energy.png',    60,  180,  30, 100, 0, 0, -1, 0),
    (4,  'Magic Refill',    'Magic energy refills faster.',         'skill_magic_refill.png',    10,   60,  10, 150, 0, 0,  3, 1),
    (5,  'Strike Radius',   'The strike hits a wider circle.',         'skill_strike_radius.png',   40,   90,  10, 120, 0, 0,  4, 1),
    (6,  'Strike Recharge', 'The strike is ready sooner.',       'skill_strike_delay.png',     0,  160,  40, 150, 0, 0,  5, 1),
    (7,  'Strike Power',    'The strike hits harder.',     'skill_strike_damage.png',   50,  200,  25, 120, 0, 0,  6, 1),
    (8,  'Stop Radius',     'Freezes a wider circle.',        'skill_stop_radius.png',     40,   90,  10, 120, 0, 0,  4, 2),
    (9,  'Stop Recharge',   'The stop is ready sooner.',         'skill_stop_delay.png',       0,  240,  60, 200, 0, 0,  8, 1),
    (10, 'Freeze Time',     'Freezes last longer.',      'skill_stop_time.png',        2,    5,   1, 250, 0, 0,  9, 1),
    (11, 'Shield Recharge', 'The shield is ready sooner.',       'skill_shield_delay.png',     0,  240,  60, 200, 0, 0,  4, 3),
    (12, 'Shield Time',     'The shield stands longer.',               'skill_shield_time.png',      3,    6,   1, 300, 0, 0, 11, 1);

-- id, name, description, frames, anchor %, frame ms, turret w, h, bullet w, h, bought, equipped, factor, price
INSERT INTO tbl_turrets VALUES
    (0, 'Bronze Bolter',  'Quick, light and soft.', 4, 25, 30, 80, 40, 16, 8, 1, 1, 1,     0),
    (1, 'Iron Ballista',  'Iron bolts hit twice as hard.',        4, 25, 36, 80, 40, 16, 8, 0, 0, 2,  1500),
    (2, 'Steel Arbalest', 'Hits three times as hard.',    4, 25, 42, 80, 40, 16, 8, 0, 0, 3,  5000),
    (3, 'Storm Cannon',   'Four times the damage.',       4, 25, 48, 80, 40, 16, 8, 0, 0, 4, 12000);

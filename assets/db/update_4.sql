-- Version 4: figures tuned with the human built-in player (tools/balance).
-- Run by the game split at every semicolon, so no text or comment may hold one.
-- From the middle stages on every enemy takes two bolts whatever their damage, so a
-- stronger turret must also fire faster: the firing frames grow shorter up the row.
UPDATE tbl_turrets SET tt_delay = 30 WHERE tt_id = 0;
UPDATE tbl_turrets SET tt_delay = 26, tt_coins = 1200 WHERE tt_id = 1;
UPDATE tbl_turrets SET tt_delay = 22 WHERE tt_id = 2;
UPDATE tbl_turrets SET tt_delay = 18 WHERE tt_id = 3;
UPDATE tbl_turrets SET tt_delay = 14 WHERE tt_id = 4;
UPDATE tbl_turrets SET tt_delay = 10 WHERE tt_id = 5;
-- Turret speed ends at 99 instead of 100, the same nine upgrades one point lower, so the
-- shortest pause stays 0.04 s but the enemies never take their longest stride: at 100
-- they would walk at 2.2 times their pace instead of 1.8 times.
-- Each player keeps the upgrades bought: the value follows from the level.
UPDATE tbl_skills SET ts_value = 9 + 10 * ts_level, ts_limit_value = 99 WHERE ts_id = 2;

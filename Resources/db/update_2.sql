-- Version 2: the strike kept up with late stages badly, so it gains four more upgrades,
-- and the cannon costs less so that the step from the arbalest is not a wall of its own.
-- Run by the game split at every semicolon, so no text or comment may hold one.
UPDATE tbl_skills SET ts_limit_value = 300,
                      ts_description = 'Harder hits, now up to 300.'
    WHERE ts_id = 7;
UPDATE tbl_turrets SET tt_coins = 10000 WHERE tt_id = 3;

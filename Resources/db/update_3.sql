-- Version 3: the sixth and last turret.
-- Run by the game split at every semicolon, so no text or comment may hold one.
INSERT INTO tbl_turrets VALUES
    (5, 'Dragon Lance', 'Six times the damage.', 4, 25, 60, 80, 40, 16, 8, 0, 0, 6, 50000);

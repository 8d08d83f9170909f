-- Version 1: a fifth turret for players who outgrew the cannon, and a clearer refill text.
-- Run by the game split at every semicolon, so no text or comment may hold one.
INSERT INTO tbl_turrets VALUES
    (4, 'Thunder Mortar', 'Five times the damage.', 4, 25, 54, 80, 40, 16, 8, 0, 0, 5, 25000);
UPDATE tbl_skills SET ts_description = 'Energy points return sooner.' WHERE ts_id = 4;

-- Version 5: the player's local records, one row per kind (and per stage for the fastest
-- wins), each with the day it was set. The progress already stored is left as it is.
-- Run by the game split at every semicolon, so no text or comment may hold one.
CREATE TABLE tbl_records (
  tr_kind TEXT NOT NULL,
  tr_stage INTEGER NOT NULL,
  tr_value INTEGER NOT NULL,
  tr_date TEXT NOT NULL,
  PRIMARY KEY (tr_kind, tr_stage)
);

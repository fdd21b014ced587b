-- The receipt line's margin list names a margin as rush orders know it (empty: its usual
-- name).
ALTER TABLE margin ADD COLUMN rush_description VARCHAR2(60);

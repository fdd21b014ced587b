-- The diagnostic system's state of the repair order's work order: an archived one is no
-- longer sent in the background.
ALTER TABLE workform ADD COLUMN xentry_state VARCHAR2(20);

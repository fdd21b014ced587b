-- The report a screen's definition was loaded from (or saved as), so that the log of a
-- query run names the list by its title.
ALTER TABLE rip_screen ADD COLUMN riport_fej_id INTEGER;

-- A part's name taken over from a catalogue's shopping list is marked as the user's own,
-- so that a later catalogue price-list load does not overwrite it.
ALTER TABLE art_name ADD COLUMN user_modified VARCHAR2(1);

-- A work-order check-list name is live once: restoring a deleted name that a live row
-- already has, or writing a second live row of the same name, is refused as a doubled key.
-- Triggers rather than an index on UPPER(): the server's own UPPER folds accented letters,
-- the file's other readers would not, and an index built on one would look broken to the other.
CREATE TRIGGER wkf_checklist_name_live_insert BEFORE INSERT ON wkf_checklist_names
WHEN NEW.deleted IS NULL AND EXISTS (SELECT 1 FROM wkf_checklist_names o WHERE o.deleted IS NULL
    AND UPPER(o.description) = UPPER(NEW.description))
BEGIN
    SELECT RAISE(ABORT, 'UNIQUE constraint failed: wkf_checklist_names.description');
END;
CREATE TRIGGER wkf_checklist_name_live_update BEFORE UPDATE ON wkf_checklist_names
WHEN NEW.deleted IS NULL AND EXISTS (SELECT 1 FROM wkf_checklist_names o WHERE o.deleted IS NULL
    AND o.id <> NEW.id AND UPPER(o.description) = UPPER(NEW.description))
BEGIN
    SELECT RAISE(ABORT, 'UNIQUE constraint failed: wkf_checklist_names.description');
END;

-- Each change of a discount record counts up its version, whoever makes it (the
-- procedures, an import, a deletion in client SQL): a window that saves what it read
-- gives the version back, and a record changed since it was read is not written over.
ALTER TABLE discount ADD COLUMN row_version INTEGER NOT NULL DEFAULT 0;
CREATE TRIGGER discount_row_version_upd AFTER UPDATE ON discount
WHEN NEW.row_version = OLD.row_version
BEGIN
    UPDATE discount SET row_version = OLD.row_version + 1 WHERE discount_id = NEW.discount_id;
END;

-- The languages of the user interface, in the order of the language file's columns:
-- the client's language index is lang_id - 1. A file of its own, so that databases
-- made before it get it on their next start.
CREATE TABLE language (
    lang_id     INTEGER PRIMARY KEY,
    iso_code    VARCHAR2(2) NOT NULL,
    description VARCHAR2(50) NOT NULL,
    deleted     VARCHAR2(1)
);
INSERT INTO language (lang_id, iso_code, description) VALUES (1, 'HU', 'Magyar');
INSERT INTO language (lang_id, iso_code, description) VALUES (2, 'EN', 'English');
